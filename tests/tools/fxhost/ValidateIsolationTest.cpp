// fxhost validate as a user runs it: a line per check, the seed first and the count
// last; a plug-in that crashes or hangs fails the check it was in, in one line, and the
// run goes on (or, when the plug-in cannot even start, stops cleanly); fxhost itself
// ends with status 0 or 1, never by a signal.
#include "platform/ChildProcess.h"
#include "platform/SharedLibrary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
constexpr const char* kSegfault = "exception 0xC0000005, access violation";
#else
constexpr const char* kSegfault = "SIGSEGV, segmentation fault";
#endif
constexpr int kChecks = 18;
// The checks a probe-based plug-in skips besides the editor: chunks, which it keeps none
// of. The editor check runs where there is a window system (on Windows, but for a wine
// prefix between graphics drivers) and is skipped elsewhere.
constexpr int kUsualSkips = 1;

std::string plugin(const std::string& name)
{
    return fs::absolute(name + SharedLibrary::fileSuffix()).string();
}

ChildResult fxhost(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), (fs::current_path() / FXHOST_FILE).string());
    ChildSession session;
    session.environment = {"DISPLAY="};
    return runChild(arguments, session);
}

// The lines of a text, "\r\n" or "\n" ended.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::string line;
    for (const char c : text) {
        if (c == '\n') {
            result.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    if (!line.empty())
        result.push_back(line);
    return result;
}

// The closing count a report with these lines has.
std::string countLine(const std::vector<std::string>& all)
{
    int counts[3] = {};
    for (const std::string& line : all) {
        const char* verdicts[] = {"pass  ", "fail  ", "skip  "};
        for (int v = 0; v < 3; ++v)
            counts[v] += line.rfind(verdicts[v], 0) == 0 ? 1 : 0;
    }
    return std::to_string(counts[0]) + " passed, " + std::to_string(counts[1]) + " failed" +
           (counts[2] > 0 ? ", " + std::to_string(counts[2]) + " skipped" : "");
}

std::vector<std::string> startingWith(const std::vector<std::string>& all, const std::string& start)
{
    std::vector<std::string> found;
    for (const std::string& line : all) {
        if (line.rfind(start, 0) == 0)
            found.push_back(line);
    }
    return found;
}

struct Verdict {
    const char* what;
    const char* library;
    std::vector<std::string> options;
    std::string failLine;  // the one line that fails, up to where the check last was
    int skipped;           // checks skipped, the editor aside
};

void PrintTo(const Verdict& verdict, std::ostream* os)
{
    *os << verdict.what;
}

class ValidateFault : public ::testing::TestWithParam<Verdict> {};

TEST_P(ValidateFault, OneFailingLineStatusOne)
{
    const Verdict& v = GetParam();
    std::vector<std::string> arguments = {"validate", plugin(v.library), "--seed", "77", "--strictness", "1"};
    arguments.insert(arguments.end(), v.options.begin(), v.options.end());
    const ChildResult result = fxhost(arguments);
    EXPECT_EQ(result.exitStatus, 1) << result.output << result.errors;
    const std::vector<std::string> out = lines(result.output);
    ASSERT_EQ(out.size(), static_cast<std::size_t>(kChecks + 3)) << result.output;
    EXPECT_EQ(out.front().rfind("seed 77 (fxhost validate ", 0), 0u) << out.front();
    // The line, and where the check last was for a crash or a hang.
    const std::vector<std::string> failing = startingWith(out, "fail  ");
    ASSERT_EQ(failing.size(), 1u) << result.output;
    EXPECT_EQ(failing[0].substr(0, failing[0].find("; last step: ")), v.failLine) << result.output;
    const int editorSkipped = static_cast<int>(startingWith(out, "skip  editor: ").size());
    EXPECT_EQ(static_cast<int>(startingWith(out, "skip  ").size()) - editorSkipped,
              v.skipped - (v.skipped == kChecks - 1 ? editorSkipped : 0))
        << result.output;
    EXPECT_EQ(out.back(), countLine(out));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValidateFault,
    ::testing::Values(
        Verdict{"a crash on a null pointer, in the call-order fuzz: the run goes on",
                "NULL_POINTER_CRASH",
                {},
                std::string("fail  call-order fuzz: the plug-in crashed (") + kSegfault + ")",
                kUsualSkips},
        Verdict{"a text one byte too long", "TEXT_OVERFLOW", {},
                "fail  text buffers: effGetParamName(1) wrote 1 byte past its 24-byte buffer", kUsualSkips},
        Verdict{"a NaN that never leaves", "STICKY_NAN", {},
                "fail  non-finite input: NaN at output 1, frame 0 still, 1.24 s after NaN input gave way to normal input",
                kUsualSkips},
        Verdict{"a crash in every block: nothing after the first check can run", "SEGFAULT_IN_PROCESS", {},
                std::string("fail  load and unload: the plug-in crashed (") + kSegfault + ")", kChecks - 1},
        Verdict{"a hang in the first block", "HANG_IN_PROCESS", {"--timeout", "2"},
                "fail  load and unload: the plug-in did not finish the check within 2 s and was stopped",
                kChecks - 1}),
    [](const auto& info) { return std::string(info.param.library); });

TEST(Validate, OurPlugInPassesAndTheJsonDocumentSaysSo)
{
    const ChildResult result = fxhost({"validate", plugin("VORTREM"), "--seed", "5", "--strictness", "1", "--json"});
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    const nlohmann::json document = nlohmann::json::parse(result.output);
    EXPECT_EQ(document["seed"], 5);
    EXPECT_EQ(document["failed"], 0);
    EXPECT_EQ(document["passed"].get<int>() + document["skipped"].get<int>(), kChecks);
    EXPECT_EQ(document["checks"].size(), static_cast<std::size_t>(kChecks));
    EXPECT_GT(document["figures"]["callsFuzzed"].get<long long>(), 1000);
    EXPECT_EQ(document["figures"]["rateBlockCombinations"], 112);
    EXPECT_EQ(lines(result.errors), std::vector<std::string>{"fxhost: validating with seed 5"});
}

TEST(Validate, InProcessTheSameChecksPass)
{
    const ChildResult result = fxhost({"validate", plugin("KZM"), "--seed", "9", "--strictness", "1", "--no-isolate"});
    EXPECT_EQ(result.exitStatus, 0) << result.output << result.errors;
    const std::vector<std::string> out = lines(result.output);
    EXPECT_EQ(startingWith(out, "fail  ").size(), 0u) << result.output;
    EXPECT_EQ(out.back(), countLine(out));
}

TEST(Validate, ChosenChecksRunAloneInBatteryOrder)
{
    // A crash in a chosen check fails it, and the next chosen check still runs; the seed
    // line replays the same choice.
    const ChildResult result = fxhost({"validate", plugin("NULL_POINTER_CRASH"), "--seed", "3", "--strictness", "1",
                                       "--check", "TEXT buffers", "--check", "call-order fuzz"});
    EXPECT_EQ(result.exitStatus, 1) << result.output << result.errors;
    const std::vector<std::string> out = lines(result.output);
    ASSERT_EQ(out.size(), 5u) << result.output;
    const std::string replay = "--check 'TEXT buffers' --check 'call-order fuzz' replays this run)";
    EXPECT_EQ(out[0].substr(out[0].size() - std::min(out[0].size(), replay.size())), replay);
    EXPECT_EQ(out[1].rfind("fail  call-order fuzz: the plug-in crashed (", 0), 0u) << out[1];
    EXPECT_EQ(out[2].rfind("pass  text buffers: ", 0), 0u) << out[2];
    EXPECT_EQ(out[4], "1 passed, 1 failed");

    const ChildResult inProcess = fxhost({"validate", plugin("KZM"), "--seed", "3", "--no-isolate", "--check", "chunks"});
    EXPECT_EQ(inProcess.exitStatus, 0) << inProcess.output << inProcess.errors;
    const std::vector<std::string> alone = lines(inProcess.output);
    ASSERT_EQ(alone.size(), 4u) << inProcess.output;
    EXPECT_EQ(alone[1].rfind("skip  chunks: ", 0), 0u) << alone[1];
}

TEST(Validate, WrongCommandLinesAreUsageErrors)
{
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"validate"}, {"validate", plugin("VORTREM"), "--strictness", "11"},
          {"validate", plugin("VORTREM"), "--strictness", "0"}, {"validate", plugin("VORTREM"), "--seed", "-3"},
          {"validate", plugin("VORTREM"), "--seed", "x"}, {"validate", plugin("VORTREM"), "--no-isolate", "--timeout", "3"},
          {"validate", plugin("VORTREM"), "--rate", "48000"}, {"validate", plugin("VORTREM"), "--check", "nothing"}}) {
        const ChildResult result = fxhost(arguments);
        EXPECT_EQ(result.exitStatus, 2) << arguments.back() << ": " << result.errors;
        EXPECT_EQ(lines(result.errors).size(), 1u) << result.errors;
        EXPECT_EQ(result.output, "");
    }
}

}  // namespace
