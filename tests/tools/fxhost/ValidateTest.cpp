// The validator's parts, and its checks run directly against plug-ins with one fault
// each (tests/crashing): the check meant for the fault fails, naming it, and the checks
// around it pass.
#include "GuardedText.h"
#include "ValidationBattery.h"
#include "ValidationRandom.h"
#include "ValidationReport.h"

#include "platform/EditorParentWindow.h"
#include "platform/SharedLibrary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// Settings for a library of the build folder by its bare name, with one fixed seed so that every
// run of a check makes the same random calls, and strictness 1 unless a test asks otherwise.
ValidationSettings settingsFor(const std::string& library, int strictness = 1)
{
    ValidationSettings settings;
    // The platform's library suffix is appended and the path made absolute against the working
    // directory, so "KZM" names the KZM library file there.
    settings.plugin = fs::absolute(library + SharedLibrary::fileSuffix()).string();
    settings.seed = 20240611;
    settings.strictness = strictness;
    // No window: the editor check is the Xvfb tests' business.
    settings.editorWindow = [](int, int) { return std::unique_ptr<EditorParentWindow>(); };
    return settings;
}

// Finds a check in the battery by exact name, case included, and runs it directly with these
// settings.
CheckOutcome runCheck(const std::string& name, const ValidationSettings& settings)
{
    for (const auto& check : validationBattery()) {
        if (check->name() == name)
            return runValidationCheck(*check, settings);
    }
    // An unknown name fails the test, and a default outcome is returned so that the caller goes on
    // instead of stopping.
    ADD_FAILURE() << "no check named " << name;
    return {};
}

TEST(GuardedText, SeesAWriteOneBytePastTheEnd)
{
    GuardedText text(24);
    // The 24 characters plus their terminating zero make 25 bytes, so exactly one byte lands past
    // the buffer's end.
    std::memcpy(text.data(), "Twenty-four characters!!", 25);
    EXPECT_EQ(text.bytesPastEnd(), 1u);
    EXPECT_EQ(text.bytesBeforeStart(), 0u);
    EXPECT_EQ(text.textProblem("effGetParamName(1)"), "effGetParamName(1) wrote 1 byte past its 24-byte buffer");
}

TEST(GuardedText, SeesWritesBeforeTheStartAndTextsWithoutTerminator)
{
    GuardedText before(24);
    // One byte written three places before the start counts as 3, so the figure is how far back
    // the writes reach, not how many bytes changed.
    before.data()[-3] = 'x';
    EXPECT_EQ(before.bytesBeforeStart(), 3u);
    EXPECT_EQ(before.textProblem("x"), "x wrote 3 bytes before its 24-byte buffer");

    GuardedText full(8);
    // Eight characters with no zero fill all 8 bytes: nothing spills over, yet no terminator is
    // left inside.
    std::memcpy(full.data(), "12345678", 8);
    EXPECT_EQ(full.bytesPastEnd(), 0u);
    EXPECT_FALSE(full.terminated());
    EXPECT_EQ(full.textProblem("y"), "y left its text unterminated within 8 bytes");

    GuardedText fits(8);
    // "1234567" and its zero are exactly 8 bytes, so the text fits and textProblem gives an empty
    // string.
    std::memcpy(fits.data(), "1234567", 8);
    EXPECT_EQ(fits.textProblem("z"), "");
    EXPECT_EQ(fits.text(), "1234567");
    // After reset the text reads empty again, so one buffer can serve call after call.
    fits.reset();
    EXPECT_EQ(fits.text(), "");
}

TEST(ValidationRandom, ReplaysItsSeedAndGivesEachCheckItsOwnStream)
{
    ValidationRandom a(7);
    ValidationRandom b(7);
    // a and b draw in the same order (next, unit, below), so their streams stay in step for all
    // 1000 rounds.
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(a.next(), b.next());
        const float u = a.unit();
        b.unit();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        ASSERT_LT(a.below(13), 13u);
        b.below(13);
    }
    // forCheck derives a stream from the seed and the check's name: different names start
    // differently, the same name starts the same.
    EXPECT_NE(ValidationRandom::forCheck(7, "events").next(), ValidationRandom::forCheck(7, "programs").next());
    EXPECT_EQ(ValidationRandom::forCheck(7, "events").next(), ValidationRandom::forCheck(7, "events").next());
    // The first numbers of a seed, the same on every target.
    EXPECT_EQ(ValidationRandom(0).next(), 11091344671253066420ull);
}

// Records travel as JSON between the isolated child and fxhost; each must print the same line
// after the trip, and the parsed copy is what the report keeps.
TEST(ValidationReport, CountsAndRecordsSurviveTheTripThroughTheChild)
{
    // Seed 42 and strictness 5 reappear in the seed line checked below.
    ValidationReport report("X.so", 42, 5, true);
    CheckRecord passed{"events", {}};
    passed.outcome.figure = "3 lists";
    passed.outcome.figures.callsFuzzed = 10;
    passed.outcome.figures.blocksProcessed = 4;
    CheckRecord failed{"text buffers", {}};
    failed.outcome.fail("effGetParamName(1) wrote 1 byte past its 24-byte buffer");
    CheckRecord skipped{"chunks", {}};
    skipped.outcome.skip("the plug-in keeps no chunks");
    for (const CheckRecord& record : {passed, failed, skipped}) {
        CheckRecord back;
        ASSERT_TRUE(ValidationReport::parseRecord(ValidationReport::recordJson(record), back));
        EXPECT_EQ(ValidationReport::line(back), ValidationReport::line(record));
        report.add(back);
    }
    EXPECT_EQ(ValidationReport::line(report.records()[1]),
              "fail  text buffers: effGetParamName(1) wrote 1 byte past its 24-byte buffer");
    // One pass, one fail and one skip give the three counts; the skipped part is shown because its
    // count is above zero.
    EXPECT_EQ(report.summaryLine(), "1 passed, 1 failed, 1 skipped");
    // The seed line repeats the command with its seed and strictness, so the run can be replayed.
    EXPECT_EQ(report.seedLine(), "seed 42 (fxhost validate X.so --seed 42 --strictness 5 replays this run)");
    const nlohmann::json document = nlohmann::json::parse(report.json());
    EXPECT_EQ(document["failed"], 1);
    EXPECT_EQ(document["figures"]["callsFuzzed"], 10);
    EXPECT_EQ(document["checks"][2]["result"], "skip");
    CheckRecord junk;
    // A JSON text cut off mid-object is refused rather than read into the record.
    EXPECT_FALSE(ValidationReport::parseRecord("{\"name\": 3", junk));
}

TEST(ValidationBattery, HasEveryCheckOnceInItsOrder)
{
    std::vector<std::string> names;
    for (const auto& check : validationBattery())
        names.push_back(check->name());
    // The 18 names in the order the battery runs them, which is also the order the report lists
    // them; a first check that stops the run keeps all the others from running.
    EXPECT_EQ(names, (std::vector<std::string>{"load and unload", "two instances", "processing sweep",
                                                "in-place buffers", "adding and replacing", "null buffers",
                                                "parameter fuzz", "sub-block automation", "call-order fuzz",
                                                "host answers", "text buffers", "events",
                                                "editor", "denormals on silence", "non-finite input",
                                                "parameter round trip", "programs", "chunks"}));
}

// Each faulty plug-in fails the check meant for it, which names the fault, and passes
// the checks named beside it.
struct FaultCase {
    const char* library;
    const char* failingCheck;
    const char* problem;  // a part of the failure's text
    // Checks that must not fail on this plug-in; a skip is allowed, since the loop below tests
    // only against fail.
    std::vector<const char*> passingChecks;
};

void PrintTo(const FaultCase& fault, std::ostream* os)
{
    *os << fault.library;
}

class FaultyPlugin : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultyPlugin, FailsItsCheckAndPassesTheOthers)
{
    const FaultCase& fault = GetParam();
    const ValidationSettings settings = settingsFor(fault.library);
    // The failing check's figure is printed on a mismatch to show what the check did measure.
    const CheckOutcome failing = runCheck(fault.failingCheck, settings);
    EXPECT_EQ(failing.verdict, CheckOutcome::Verdict::fail) << failing.figure;
    EXPECT_NE(failing.problem.find(fault.problem), std::string::npos) << failing.problem;
    // Each neighbour runs with the same settings and seed as the failing check.
    for (const char* name : fault.passingChecks) {
        const CheckOutcome outcome = runCheck(name, settings);
        EXPECT_NE(outcome.verdict, CheckOutcome::Verdict::fail) << name << ": " << outcome.problem;
    }
}

// Test names come from the library field, through the lambda at the end.
INSTANTIATE_TEST_SUITE_P(
    Faults, FaultyPlugin,
    ::testing::Values(
        FaultCase{"TEXT_OVERFLOW", "text buffers", "effGetParamName(1) wrote 1 byte past its 24-byte buffer",
                  {"load and unload", "processing sweep", "parameter fuzz", "programs"}},
        FaultCase{"STICKY_NAN", "non-finite input", "s after NaN input gave way to normal input",
                  {"processing sweep", "in-place buffers", "adding and replacing", "denormals on silence"}},
        FaultCase{"DENORMAL_TAIL", "denormals on silence", "the denormal 9.9999461e-41 at output 1 after 1.01 s of silence",
                  {"processing sweep", "non-finite input"}},
        FaultCase{"SLOW_ON_SILENCE", "denormals on silence", "the median window's time (measured twice)",
                  {"processing sweep", "non-finite input"}}),
    [](const auto& info) { return std::string(info.param.library); });

// The checks a plug-in without a window, programs or chunks cannot run are skipped, not failed.
TEST(ValidationChecks, SkipWhatThePlugInHasNot)
{
    const ValidationSettings settings = settingsFor("VORTREM");
    // The window factory in settingsFor gives no window, so the editor check is skipped with a
    // message about the display instead of failing.
    const CheckOutcome editor = runCheck("editor", settings);
    EXPECT_EQ(editor.verdict, CheckOutcome::Verdict::skip);
    EXPECT_EQ(editor.problem, "no window system to open the editor in (no X display)");
    // VORTREM keeps no chunks, so this check has nothing to compare and is skipped.
    const CheckOutcome chunks = runCheck("chunks", settings);
    EXPECT_EQ(chunks.verdict, CheckOutcome::Verdict::skip);
}

// A library that is no plug-in fails the first check and stops the run.
TEST(ValidationChecks, ALibraryThatIsNoPlugInStopsTheRun)
{
    ValidationSettings settings = settingsFor("VORTREM");
    // The whole path is replaced, so no library suffix is added and no such file is found.
    settings.plugin = (fs::current_path() / "no-such-library").string();
    const CheckOutcome outcome = runCheck("load and unload", settings);
    EXPECT_EQ(outcome.verdict, CheckOutcome::Verdict::fail);
    // stopsRun is the flag that ends the run after this check, since no later check could load the
    // plug-in either.
    EXPECT_TRUE(outcome.stopsRun);
    EXPECT_NE(outcome.problem.find("cannot load"), std::string::npos) << outcome.problem;
}

// The same seed gives the same work, check by check.
TEST(ValidationChecks, TheSameSeedReplaysTheSameCalls)
{
    const ValidationSettings settings = settingsFor("KZM");
    for (const char* name : {"call-order fuzz", "parameter fuzz", "events"}) {
        // Each check runs twice with the same seed; equal figure text and block counts show that
        // the random calls were replayed.
        const CheckOutcome first = runCheck(name, settings);
        const CheckOutcome second = runCheck(name, settings);
        // Only the first run has to pass, so the comparison is between two runs that did their
        // full work, not two early failures.
        EXPECT_EQ(first.verdict, CheckOutcome::Verdict::pass) << first.problem;
        EXPECT_EQ(first.figure, second.figure) << name;
        EXPECT_EQ(first.figures.blocksProcessed, second.figures.blocksProcessed) << name;
    }
}

}  // namespace
