// fxhost outlives the plug-ins it runs: a crash or a hang ends its isolated child, and
// fxhost says so in one line, ends with status 1 and leaves no file behind; a plug-in
// that works gives the same bytes isolated or not.
#include "platform/ChildProcess.h"
#include "platform/SharedLibrary.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
constexpr const char* kSegfault = "exception 0xC0000005, access violation";
constexpr const char* kAbort = "exception 0x40000015, abort";
#else
constexpr const char* kSegfault = "SIGSEGV, segmentation fault";
constexpr const char* kAbort = "SIGABRT, aborted";
#endif

std::string readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Text with its line ends as "\n": Windows programs end lines on standard error with "\r\n".
std::string unixLines(std::string text)
{
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    return text;
}

// A stereo 16-bit WAV file of a ramp, written byte by byte.
void writeWav(const fs::path& path, std::uint32_t frames)
{
    std::string bytes;
    const auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    const std::uint32_t dataBytes = frames * 4;
    bytes += "RIFF";
    put(36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2);           // PCM
    put(2, 2);           // channels
    put(48000, 4);       // frames per second
    put(48000 * 4, 4);   // bytes per second
    put(4, 2);           // bytes per frame
    put(16, 2);          // bits per sample
    bytes += "data";
    put(dataBytes, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        put(i * 7 % 20000, 2);
        put(i * 3 % 10000, 2);
    }
    std::ofstream(path, std::ios::binary) << bytes;
}

class Isolation : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Unique per run: several builds may run this test at the same time.
        std::string name = std::string("fxhost-isolation-") + test->name() + "-" +
                           std::to_string(std::random_device{}());
        for (char& c : name)
            c = c == '/' ? '-' : c;
        folder = fs::temp_directory_path() / name;
        fs::remove_all(folder);
        fs::create_directories(folder);
        writeWav(input(), 4800);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string input() const { return (folder / "in.wav").string(); }
    std::string output() const { return (folder / "out.wav").string(); }
    static std::string plugin(const std::string& name)
    {
        return fs::absolute(name + SharedLibrary::fileSuffix()).string();
    }
    static std::string program() { return (fs::current_path() / FXHOST_FILE).string(); }

    ChildResult fxhost(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(), program());
        return runChild(arguments);
    }

    std::vector<std::string> filesLeft() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path folder;
};

struct Fault {
    const char* what;
    const char* library;
    std::vector<std::string> command;  // the plug-in follows the command's name; "{in}", "{out}" are replaced
    std::string ending;                // what follows "the plug-in 'PATH' "; empty: no failure
};

std::string crashed(const char* cause)
{
    return std::string("crashed (") + cause + ")";
}

void PrintTo(const Fault& fault, std::ostream* os)
{
    *os << fault.what;
}

class IsolatedFault : public Isolation, public ::testing::WithParamInterface<Fault> {};

TEST_P(IsolatedFault, OneLineStatusOneAndNoFileLeft)
{
    const Fault& fault = GetParam();
    std::vector<std::string> arguments = {fault.command[0], plugin(fault.library)};
    for (std::size_t i = 1; i < fault.command.size(); ++i) {
        const std::string& argument = fault.command[i];
        arguments.push_back(argument == "{in}" ? input() : argument == "{out}" ? output() : argument);
    }
    const ChildResult result = fxhost(arguments);
    if (fault.ending.empty()) {
        EXPECT_EQ(result.exitStatus, 0) << result.errors;
        EXPECT_EQ(result.errors, "");
        EXPECT_NE(result.output, "");
    } else {
        EXPECT_EQ(result.exitStatus, 1);
        const std::string line = "fxhost: the plug-in '" + plugin(fault.library) + "' " + fault.ending + "\n";
        EXPECT_EQ(unixLines(result.errors), line);
        EXPECT_EQ(result.output, "");
    }
    EXPECT_EQ(filesLeft(), std::vector<std::string>{"in.wav"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IsolatedFault,
    ::testing::Values(
        Fault{"C main, render", "ORDINARY_MAIN", {"render", "{in}", "{out}"}, crashed(kSegfault)},
        Fault{"C main, info", "ORDINARY_MAIN", {"info"}, crashed(kSegfault)},
        Fault{"segfault in process, render", "SEGFAULT_IN_PROCESS", {"render", "{in}", "{out}"}, crashed(kSegfault)},
        Fault{"segfault in process, info (which never processes)", "SEGFAULT_IN_PROCESS", {"info"}, ""},
        Fault{"segfault in process, bench isolated", "SEGFAULT_IN_PROCESS", {"bench", "--isolate", "--seconds", "1"},
              crashed(kSegfault)},
        Fault{"abort in open, render", "ABORT_IN_OPEN", {"render", "{in}", "{out}"}, crashed(kAbort)},
        Fault{"abort in open, info", "ABORT_IN_OPEN", {"info", "--json"}, crashed(kAbort)},
        Fault{"hang in process, render", "HANG_IN_PROCESS", {"render", "{in}", "{out}", "--timeout", "1"},
              "did not finish within 1 s and was stopped"},
        Fault{"hang in process, info (which never processes)", "HANG_IN_PROCESS", {"info", "--timeout", "20"}, ""},
        Fault{"hang in process, bench with a time limit", "HANG_IN_PROCESS", {"bench", "--timeout", "0.5"},
              "did not finish within 0.5 s and was stopped"}));

// The child's own errors reach the user as they are, with their exit status.
TEST_F(Isolation, ChildsErrorAndStatusPassThrough)
{
    const ChildResult result = fxhost({"render", plugin("VORTREM"), input(), output(), "--set", "warmth=0.5"});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(unixLines(result.errors), "fxhost: unknown parameter 'warmth'\n");
    EXPECT_EQ(filesLeft(), std::vector<std::string>{"in.wav"});
}

TEST_F(Isolation, RenderIsTheSameInAChildAndInProcess)
{
    const std::string inProcess = (folder / "in-process.wav").string();
    const ChildResult isolated = fxhost({"render", plugin("VORTREM"), input(), output(), "--set", "depth=0.7"});
    ASSERT_EQ(isolated.exitStatus, 0) << isolated.errors;
    const ChildResult direct =
        fxhost({"render", plugin("VORTREM"), input(), inProcess, "--set", "depth=0.7", "--no-isolate"});
    ASSERT_EQ(direct.exitStatus, 0) << direct.errors;
    const std::string rendered = readFile(output());
    EXPECT_GT(rendered.size(), 4800u * 4);
    EXPECT_EQ(rendered, readFile(inProcess));
}

TEST_F(Isolation, InfoIsTheSameInAChildAndInProcess)
{
    for (const char* format : {"--json", "--trace"}) {
        const ChildResult isolated = fxhost({"info", plugin("VORTREM"), format});
        ASSERT_EQ(isolated.exitStatus, 0) << isolated.errors;
        const ChildResult direct = fxhost({"info", plugin("VORTREM"), format, "--no-isolate"});
        ASSERT_EQ(direct.exitStatus, 0) << direct.errors;
        EXPECT_NE(isolated.output, "");
        EXPECT_EQ(isolated.output, direct.output) << format;
        EXPECT_EQ(isolated.errors, direct.errors) << format;
    }
}

// A termination request sent to fxhost reaches the child: fxhost does not wait forever
// on a plug-in that hangs, and ends the way the child did (by the signal, or with the
// status 128 + 15 its stop handler gives), with no file left.
TEST_F(Isolation, TerminationRequestEndsTheChildToo)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no termination request that a console program can pass on";
#endif
    ChildProcess fxhost;
    std::string error;
    ASSERT_TRUE(fxhost.start({program(), "render", plugin("HANG_IN_PROCESS"), input(), output()}, error)) << error;
    // The output is begun before the first block goes to the plug-in.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (filesLeft().size() < 2 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(filesLeft().size(), 2u) << "the render never began its output";
    fxhost.requestEnd();
    const ChildEnd end = fxhost.wait(30.0);
    const bool bySignal = end.way == ChildEnd::Way::interrupted && end.cause == "SIGTERM, terminated";
    const bool byHandler = end.way == ChildEnd::Way::exited && end.exitStatus == 128 + 15;
    EXPECT_TRUE(bySignal || byHandler) << end.cause << " " << end.exitStatus;
    EXPECT_EQ(filesLeft(), std::vector<std::string>{"in.wav"});
}

}  // namespace
