// Where fxhost's output goes, for every kind of target a user can name: the native
// fxhost and, when the win64 build exists, the Windows fxhost under wine64. Each case
// checks the exit status, the one line on standard error and the folder afterwards:
// all that was there is unchanged (but the file a render was asked for) and no
// temporary file is left.
#include "TestHost.h"

#include "io/AudioFile.h"
#include "platform/ChildProcess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kFrames = 4800;

enum class Program { native, windows };

enum class Outcome {
    unchanged,       // nothing in the folder changes
    rendered,        // the case's `changed` file holds the render, nothing else changes
    standardOutput,  // the render arrives on standard output, nothing changes
};

struct TargetCase {
    const char* name;
    std::function<void(const fs::path& folder)> prepare;  // beside in.wav
    // After "render": {plug-in}, {crasher}, {in}, {dir}, {null}, {full}; {nothing} names
    // what does not exist, so that a refusal shows it came before loading or reading.
    std::vector<std::string> arguments;
    int exitStatus;
    const char* message;  // in the one line on standard error; "" for none
    Outcome outcome;
    const char* changed = "out.wav";
    bool posixOnly = false;  // links, FIFOs, devices, signals, the crashing plug-in
    std::optional<ChildSession::Stop> stop = std::nullopt;  // sent once the render writes
    bool feedInput = false;  // in.wav on standard input
};

void PrintTo(const TargetCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string bytesOf(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void writeText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Every entry below the folder: its kind and, for a regular file, its permissions and a
// digest of its bytes.
std::map<std::string, std::string> snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        std::string description;
        switch (entry.symlink_status().type()) {
        case fs::file_type::regular: {
            const std::string bytes = bytesOf(entry.path());
            description = "file " + std::to_string(static_cast<int>(entry.symlink_status().permissions())) + " " +
                          std::to_string(bytes.size()) + " " + std::to_string(std::hash<std::string>{}(bytes));
            break;
        }
        case fs::file_type::symlink:
            description = "link to " + fs::read_symlink(entry.path()).string();
            break;
        case fs::file_type::directory:
            description = "folder";
            break;
        case fs::file_type::fifo:
            description = "fifo";
            break;
        case fs::file_type::character:
            description = "character device";
            break;
        default:
            description = "other";
        }
        entries[fs::relative(entry.path(), folder).generic_string()] = description;
    }
    return entries;
}

std::string permissionsIn(const std::string& description)
{
    return description.substr(0, description.find(' ', 5));
}

// The device as a node of its own in the folder where this user may make one (root),
// so that a fault cannot replace the machine's /dev/null; the run then writes there.
void makeDevice(const fs::path& node, const char* major, const char* minor)
{
    runChild({"mknod", node.string(), "c", major, minor});
}

std::string deviceIn(const fs::path& folder, const std::string& name)
{
    return fs::exists(folder / name) ? (folder / name).string() : "/dev/" + name;
}

// The render is writing: a file that was not there before holds data.
bool renderWriting(const fs::path& folder, const std::map<std::string, std::string>& before)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::error_code error;
        const auto size = fs::file_size(entry.path(), error);
        if (!error && size > 0 && !before.count(entry.path().filename().string()))
            return true;
    }
    return false;
}

// Whether permission bits stop this process from writing; they do not stop root.
bool permissionBitsBind(const fs::path& readOnlyFolder)
{
    const fs::path probe = readOnlyFolder / "probe";
    if (!std::ofstream(probe))
        return true;
    fs::remove(probe);
    return false;
}

class FxhostOutput : public ::testing::TestWithParam<std::tuple<Program, TargetCase>> {
protected:
    void SetUp() override
    {
        program = std::get<0>(GetParam());
        const fs::path win64 = WIN64_BUILD;
        if (program == Program::windows) {
            if (!fs::exists(win64 / "wine-run") || !fs::exists(win64 / "bin" / "fxhost.exe"))
                GTEST_SKIP() << "no win64 build in " << win64 << ": build the win64 preset first";
            if (std::get<1>(GetParam()).posixOnly)
                GTEST_SKIP() << "a POSIX case: links, FIFOs, devices, signals or the crashing plug-in";
            command = {(win64 / "wine-run").string(), (win64 / "bin" / "fxhost.exe").string()};
        } else {
            command = {FXHOST_PROGRAM};
        }
        // Unique per run: several builds may run this test at the same time.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("fxhost-output-") + test->name() + "-" + std::to_string(std::random_device{}());
        for (char& c : name)
            if (c == '/')
                c = '-';
        folder = fs::temp_directory_path() / name;
        fs::create_directories(folder / "work");
        writeInput(folder / "work" / "in.wav");
    }

    void TearDown() override
    {
        std::error_code ignored;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, ignored))
            if (entry.is_directory() && !entry.is_symlink())
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder, ignored);
    }

    static void writeInput(const fs::path& path)
    {
        std::vector<float> left(kFrames);
        std::vector<float> right(kFrames);
        for (std::size_t i = 0; i < kFrames; ++i) {
            left[i] = 0.5f * std::sin(0.01f * static_cast<float>(i));
            right[i] = 0.25f * std::cos(0.003f * static_cast<float>(i));
        }
        std::string error;
        auto writer = AudioWriter::create(path.string(), {48000, 2, AudioContainer::wav, SampleEncoding::pcm16}, error);
        ASSERT_TRUE(writer) << error;
        ASSERT_TRUE(writer->write(left.data(), right.data(), kFrames));
        ASSERT_TRUE(writer->close(error)) << error;
    }

    std::string plugin(const char* name) const
    {
        if (program == Program::windows)
            return (fs::path(WIN64_BUILD) / "bin" / (std::string(name) + ".dll")).string();
        return fs::absolute(TestHost::libraryFile(name)).string();
    }

    ChildResult run(const std::vector<std::string>& arguments, ChildSession session = {}) const
    {
        std::vector<std::string> line = prefix;
        line.insert(line.end(), command.begin(), command.end());
        line.push_back("render");
        const fs::path work = folder / "work";
        for (std::string argument : arguments) {
            for (const auto& [key, value] :
                 {std::pair<std::string, std::string>{"{plug-in}", plugin("VORTREM")}, {"{crasher}", plugin("SEGFAULT_IN_PROCESS")},
                  {"{in}", (work / "in.wav").string()}, {"{dir}", work.string()},
                  {"{null}", deviceIn(work, "null")}, {"{full}", deviceIn(work, "full")},
                  {"{nothing}", (work / "nothing").string()}}) {
                for (std::size_t at = argument.find(key); at != std::string::npos; at = argument.find(key))
                    argument.replace(at, key.size(), value);
            }
            line.push_back(argument);
        }
        // Temporary files for streams land in the folder watched. Wine keeps its server's
        // socket below TMPDIR and takes the Windows temporary folder from its prefix: the
        // Windows program's are not watched.
        if (program == Program::native)
            session.environment.push_back("TMPDIR=" + work.string());
        return runChild(line, session);
    }

    // What the same program writes for the same render to a file of its own.
    std::string reference() const
    {
        const fs::path file = folder / "reference.wav";
        const ChildResult result = run({"{plug-in}", "{in}", file.string()});
        EXPECT_EQ(result.exitStatus, 0) << result.errors;
        return bytesOf(file);
    }

    Program program = Program::native;
    std::vector<std::string> command;
    std::vector<std::string> prefix;  // runs the program as another user
    fs::path folder;
};

TEST_P(FxhostOutput, LeavesEverythingElseAsItWas)
{
    const TargetCase& c = std::get<1>(GetParam());
    const fs::path work = folder / "work";
    if (c.prepare)
        c.prepare(work);
    if (fs::exists(work / "read-only") && !permissionBitsBind(work / "read-only")) {
        if (program == Program::windows || !fs::exists("/usr/bin/setpriv"))
            GTEST_SKIP() << "permission bits do not stop this user (root) from writing, and the program cannot "
                            "run as another user here";
        // Root writes anywhere: the program runs as the unprivileged user nobody.
        prefix = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    }
    const std::map<std::string, std::string> before = snapshot(work);

    ChildSession session;
    if (c.feedInput)
        session.standardInput = bytesOf(work / "in.wav");
    if (c.stop) {
        session.stop = *c.stop;
        session.stopWhen = [&work, &before] { return renderWriting(work, before); };
    }
    const ChildResult result = run(c.arguments, session);

    EXPECT_EQ(result.exitStatus, c.exitStatus) << result.errors;
    if (*c.message == '\0') {
        EXPECT_EQ(result.errors, "");
    } else {
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
        if (c.exitStatus != 0) {
            EXPECT_EQ(result.errors.rfind("fxhost: ", 0), 0u) << result.errors;
        }
        EXPECT_NE(result.errors.find(c.message), std::string::npos) << result.errors;
    }
    if (c.exitStatus == 0 && c.outcome != Outcome::standardOutput) {
        EXPECT_NE(result.output.find(std::to_string(kFrames) + " frames"), std::string::npos) << result.output;
    }
    for (const char* device : {"/dev/null", "/dev/full"}) {
        if (fs::exists(device)) {
            EXPECT_TRUE(fs::is_character_file(device)) << device;
        }
    }

    std::map<std::string, std::string> after = snapshot(work);
    std::map<std::string, std::string> expected = before;
    if (c.outcome == Outcome::rendered) {
        ASSERT_EQ(after.count(c.changed), 1u) << c.changed;
        EXPECT_EQ(bytesOf(work / c.changed), reference());
        // A file replaced keeps its permissions.
        if (expected.count(c.changed) && program == Program::native) {
            EXPECT_EQ(permissionsIn(after[c.changed]), permissionsIn(expected[c.changed]));
        }
        after.erase(c.changed);
        expected.erase(c.changed);
    }
    if (c.outcome == Outcome::standardOutput) {
        EXPECT_TRUE(result.output == reference()) << "standard output differs from the render to a file";
    }
    EXPECT_EQ(after, expected);
}

const std::vector<TargetCase>& cases()
{
    using Stop = ChildSession::Stop;
    static const std::vector<TargetCase> table = {
        {"TheInputItself", nullptr, {"{plug-in}", "{in}", "{in}"}, 2, "is the input file", Outcome::unchanged},
        {"ALinkToTheInput", [](const fs::path& dir) { fs::create_symlink("in.wav", dir / "link.wav"); },
         {"{plug-in}", "{in}", "{dir}/link.wav"}, 2, "is the input file", Outcome::unchanged, "", true},
        {"AHardLinkToTheInput", [](const fs::path& dir) { fs::create_hard_link(dir / "in.wav", dir / "hard.wav"); },
         {"{plug-in}", "{in}", "{dir}/hard.wav"}, 2, "is the input file", Outcome::unchanged, "", true},
        {"AnEmptyFolder", [](const fs::path& dir) { fs::create_directory(dir / "out.wav"); },
         {"{nothing}.so", "{nothing}.wav", "{dir}/out.wav"}, 2, "it is a folder", Outcome::unchanged},
        {"AFolderWithFiles",
         [](const fs::path& dir) {
             fs::create_directory(dir / "out.wav");
             writeText(dir / "out.wav" / "keep.txt", "kept");
         },
         {"{nothing}.so", "{nothing}.wav", "{dir}/out.wav"}, 2, "it is a folder", Outcome::unchanged},
        {"ALinkToAFolder",
         [](const fs::path& dir) {
             fs::create_directory(dir / "real");
             fs::create_directory_symlink("real", dir / "out.wav");
         },
         {"{nothing}.so", "{nothing}.wav", "{dir}/out.wav"}, 2, "it is a folder", Outcome::unchanged, "", true},
        {"ALinkToNothing", [](const fs::path& dir) { fs::create_symlink("none.wav", dir / "out.wav"); },
         {"{nothing}.so", "{nothing}.wav", "{dir}/out.wav"}, 2, "leads nowhere", Outcome::unchanged, "", true},
        {"AFifo",
         [](const fs::path& dir) {
             ASSERT_EQ(runChild({"mkfifo", (dir / "out.wav").string()}).exitStatus, 0);
         },
         {"{nothing}.so", "{nothing}.wav", "{dir}/out.wav"}, 2, "it is a FIFO", Outcome::unchanged, "", true},
        {"DevNull", [](const fs::path& dir) { makeDevice(dir / "null", "1", "3"); }, {"{plug-in}", "{in}", "{null}"}, 0,
         "", Outcome::unchanged, "", true},
        {"DevFull", [](const fs::path& dir) { makeDevice(dir / "full", "1", "7"); }, {"{plug-in}", "{in}", "{full}"}, 1,
         "No space left on device", Outcome::unchanged, "", true},
        {"AReadOnlyFolder",
         [](const fs::path& dir) {
             fs::create_directory(dir / "read-only");
             fs::permissions(dir / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
         },
         {"{nothing}.so", "{nothing}.wav", "{dir}/read-only/out.wav"}, 1, "cannot write", Outcome::unchanged},
        {"AMissingFolder", nullptr, {"{nothing}.so", "{nothing}.wav", "{dir}/none/out.wav"}, 1, "cannot write",
         Outcome::unchanged},
        {"NoClobberAndAFile", [](const fs::path& dir) { writeText(dir / "out.wav", "precious"); },
         {"{nothing}.so", "{nothing}.wav", "{dir}/out.wav", "--no-clobber"}, 2, "--no-clobber", Outcome::unchanged},
        {"NoClobberAndNoFile", nullptr, {"{plug-in}", "{in}", "{dir}/out.wav", "--no-clobber"}, 0, "",
         Outcome::rendered},
        // The hard link keeps the old bytes: the file was replaced, not written over.
        {"AFileReplacedInOneStep",
         [](const fs::path& dir) {
             writeText(dir / "out.wav", "old");
             fs::permissions(dir / "out.wav", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
             fs::create_hard_link(dir / "out.wav", dir / "old.wav");
         },
         {"{plug-in}", "{in}", "{dir}/out.wav"}, 0, "", Outcome::rendered},
        {"ALinkToAFile",
         [](const fs::path& dir) {
             writeText(dir / "real.wav", "old");
             fs::create_symlink("real.wav", dir / "out.wav");
         },
         {"{plug-in}", "{in}", "{dir}/out.wav"}, 0, "", Outcome::rendered, "real.wav", true},
        {"StandardOutput", nullptr, {"{plug-in}", "{in}", "-"}, 0, "standard output: 4800 frames",
         Outcome::standardOutput},
        {"StandardInput", nullptr, {"{plug-in}", "-", "{dir}/out.wav"}, 0, "", Outcome::rendered, "out.wav", false,
         std::nullopt, true},
        {"BothStandardStreams", nullptr, {"{plug-in}", "-", "-"}, 0, "standard output: 4800 frames",
         Outcome::standardOutput, "out.wav", false, std::nullopt, true},
        {"Interrupted", [](const fs::path& dir) { writeText(dir / "out.wav", "precious"); },
         {"{plug-in}", "{in}", "{dir}/out.wav", "--tail", "600", "--block", "1"}, 130, "stopped by SIGINT",
         Outcome::unchanged, "", true, Stop::interrupt},
        {"Terminated", nullptr, {"{plug-in}", "{in}", "{dir}/out.wav", "--tail", "600", "--block", "1"}, 143,
         "stopped by SIGTERM", Outcome::unchanged, "", true, Stop::terminate},
        {"APlugInCrash", [](const fs::path& dir) { writeText(dir / "out.wav", "precious"); },
         {"{crasher}", "{in}", "{dir}/out.wav"}, 1, "crashed (SIGSEGV, segmentation fault)", Outcome::unchanged, "",
         true},
        {"APlugInCrashInProcess", [](const fs::path& dir) { writeText(dir / "out.wav", "precious"); },
         {"{crasher}", "{in}", "{dir}/out.wav", "--no-isolate"}, -1, "crashed (SIGSEGV)", Outcome::unchanged, "",
         true},
    };
    return table;
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Program, TargetCase>>& info)
{
    return std::string(std::get<0>(info.param) == Program::native ? "Native" : "Windows") + "_" +
           std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Targets, FxhostOutput,
                         ::testing::Combine(::testing::Values(Program::native, Program::windows),
                                            ::testing::ValuesIn(cases())),
                         caseName);

}  // namespace
