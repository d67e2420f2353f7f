// fxhost validate: the battery of tools/fxhost/validate run against a plug-in library.
//
// Isolated (the default), each check runs in a child fxhost, one child running the
// checks in turn and writing a line to a report file as each starts and ends. The
// parent prints each check's line as its record arrives. When the child crashes or hangs
// (its watchdog ends it at the check's time limit), the check that had started is one
// failed line naming what happened, and a new child goes on from the next check; a
// crash in the first check, which starts the plug-in, ends the run, as does a plug-in
// that cannot be started. Plug-ins may print to standard output: while they run, that
// goes to standard error, so that standard output holds the report alone.
#include "Commands.h"
#include "FxError.h"
#include "IsolatedRun.h"
#include "TemporaryFile.h"

#include "validate/CheckWatchdog.h"
#include "validate/ValidationBattery.h"
#include "validate/ValidationReport.h"

#include "platform/ChildProcess.h"
#include "platform/StandardStreams.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

namespace {

constexpr const char* kStartTag = "start ";
constexpr const char* kDoneTag = "done ";
constexpr const char* kNoteTag = "note ";
// What a child gets beyond the time limits of its checks before it is killed.
constexpr double kChildGraceSeconds = 30.0;

using Clock = std::chrono::steady_clock;

std::uint64_t randomSeed()
{
    std::random_device device;
    const std::uint64_t high = device();
    const std::uint64_t low = device();
    const auto now = static_cast<std::uint64_t>(Clock::now().time_since_epoch().count());
    return ((high << 32) ^ low ^ now) % 1000000000000ull;
}

// Each check's time limit: --timeout, else a minute at strictness 5 and below, longer above.
// The checks the command line chose (--check), in battery order.
std::vector<std::unique_ptr<ValidationCheck>> chosenChecks(const Options& options)
{
    std::string unknown;
    std::vector<std::unique_ptr<ValidationCheck>> checks = selectedChecks(options.checks, unknown);
    if (!unknown.empty()) {
        std::string names;
        for (const auto& check : validationBattery())
            names += (names.empty() ? "" : ", ") + check->name();
        throw usageError("validate has no check '" + unknown + "' (checks: " + names + ")");
    }
    return checks;
}

double checkLimit(const Options& options, const ValidationSettings& settings)
{
    if (options.timeoutSeconds)
        return *options.timeoutSeconds;
    return 60.0 * (settings.work() > 1.0 ? settings.work() : 1.0);
}

void printLine(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

// The report file an isolated run's child writes: "start N" as check N starts, "done "
// and its record as it ends.
struct ChildReport {
    int lastStarted = -1;
    std::string lastNote;  // where the check that started last was, as it last said
    std::vector<std::pair<int, CheckRecord>> done;  // by check number
};

ChildReport readChildReport(const std::string& path)
{
    ChildReport report;
    std::ifstream file(path, std::ios::binary);
    std::string line;
    int current = -1;
    while (std::getline(file, line)) {
        // A line cut short by a crash has no end: it is no record.
        if (file.eof())
            break;
        if (line.rfind(kStartTag, 0) == 0) {
            current = std::atoi(line.c_str() + std::char_traits<char>::length(kStartTag));
            report.lastStarted = current;
            report.lastNote.clear();
        } else if (line.rfind(kNoteTag, 0) == 0) {
            report.lastNote = line.substr(std::char_traits<char>::length(kNoteTag));
        } else if (line.rfind(kDoneTag, 0) == 0) {
            CheckRecord record;
            if (ValidationReport::parseRecord(line.substr(std::char_traits<char>::length(kDoneTag)), record))
                report.done.emplace_back(current, record);
        }
    }
    return report;
}

// Prints the records of the report file as they arrive, from a thread of its own,
// while the parent waits for the child.
class ReportFollower {
public:
    ReportFollower(std::string path, bool print, int alreadyPrinted)
        : path_(std::move(path)), print_(print), printed_(alreadyPrinted), thread_([this] { follow(); })
    {
    }
    ~ReportFollower() { stop(); }

    void stop()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }
    // Checks whose line was printed, counted from the child's first.
    int printed() const { return printed_; }

private:
    void follow()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!stopping_) {
            wake_.wait_for(lock, std::chrono::milliseconds(200));
            if (!print_)
                continue;
            const ChildReport report = readChildReport(path_);
            for (std::size_t i = static_cast<std::size_t>(printed_ - firstPrinted_); i < report.done.size(); ++i) {
                printLine(ValidationReport::line(report.done[i].second));
                ++printed_;
            }
        }
    }

    std::string path_;
    bool print_;
    std::atomic<int> printed_;
    const int firstPrinted_ = printed_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

CheckRecord endedRecord(const std::string& name, const ChildEnd& end, double limit, const std::string& where)
{
    CheckRecord record;
    record.name = name;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g s", limit);
    switch (end.way) {
    case ChildEnd::Way::crashed:
        record.outcome.fail("the plug-in crashed (" + end.cause + ")");
        break;
    case ChildEnd::Way::timedOut:
        record.outcome.fail(std::string("the plug-in did not finish the check within ") + seconds +
                            " and was stopped");
        break;
    default:
        record.outcome.fail("the check's process ended with status " + std::to_string(end.exitStatus) +
                            " (a sanitizer's report or the plug-in's exit)");
        break;
    }
    if (!where.empty())
        record.outcome.problem += "; last step: " + where;
    return record;
}

int runIsolated(const Options& options, const ValidationSettings& settings, ValidationReport& report)
{
    const std::vector<std::unique_ptr<ValidationCheck>> battery = chosenChecks(options);
    const int total = static_cast<int>(battery.size());
    const std::string program = ChildProcess::ownExecutable();
    if (program.empty())
        throw failure("cannot find fxhost's own program file to validate isolated (try --no-isolate)");
    const std::unique_ptr<TemporaryFile> file = TemporaryFile::inSystemFolder(".fxhost-validate-");
    const double limit = checkLimit(options, settings);
    int next = 0;
    while (next < total) {
        // Each child starts with an empty report file.
        std::ofstream(file->path(), std::ios::binary | std::ios::trunc).close();
        std::vector<std::string> arguments = {program,
                                              IsolatedRun::childMarker(),
                                              "validate",
                                              settings.plugin,
                                              "--seed",
                                              std::to_string(settings.seed),
                                              "--strictness",
                                              std::to_string(settings.strictness),
                                              "--report-to",
                                              file->path(),
                                              "--first-check",
                                              std::to_string(next)};
        for (const std::string& check : options.checks) {
            arguments.push_back("--check");
            arguments.push_back(check);
        }
        if (options.timeoutSeconds) {
            arguments.push_back("--timeout");
            char text[32];
            std::snprintf(text, sizeof text, "%.17g", *options.timeoutSeconds);
            arguments.push_back(text);
        }
        ChildProcess child;
        std::string error;
        if (!child.start(arguments, error))
            throw failure("cannot start fxhost again to validate '" + settings.plugin + "' isolated: " + error +
                          " (try --no-isolate)");
        ReportFollower follower(file->path(), !options.json, next);
        const ChildEnd end = child.wait(limit * (total - next) + kChildGraceSeconds);
        follower.stop();
        if (end.way == ChildEnd::Way::interrupted)
            ChildProcess::endLike(end);

        const ChildReport childReport = readChildReport(file->path());
        int printed = follower.printed() - next;
        bool stop = false;
        for (const auto& [number, record] : childReport.done) {
            if (!options.json && printed-- <= 0)
                printLine(ValidationReport::line(record));
            report.add(record);
            next = number + 1;
            stop = stop || record.outcome.stopsRun;
        }
        const bool finished = end.way == ChildEnd::Way::exited && end.exitStatus == 0;
        if (!finished && !stop) {
            // The check that started and did not end is the one the plug-in failed in (the
            // last one, should the child end badly after it).
            int failed = childReport.lastStarted >= next ? childReport.lastStarted : next;
            if (failed >= total)
                failed = total - 1;
            const CheckRecord record = endedRecord(battery[static_cast<std::size_t>(failed)]->name(), end, limit,
                                                   failed == childReport.lastStarted ? childReport.lastNote : "");
            if (!options.json)
                printLine(ValidationReport::line(record));
            if (failed < static_cast<int>(report.records().size()))
                report.replace(static_cast<std::size_t>(failed), record);
            else
                report.add(record);
            // Without a plug-in that starts, no later check can run.
            stop = failed == 0 && options.checks.empty();
            next = failed + 1;
        }
        if (stop || finished)
            break;
    }
    // Checks a stopped run did not reach.
    for (int i = static_cast<int>(report.records().size()); i < total; ++i) {
        CheckRecord record;
        record.name = battery[static_cast<std::size_t>(i)]->name();
        record.outcome.skip("not run: the plug-in did not start");
        if (!options.json)
            printLine(ValidationReport::line(record));
        report.add(record);
    }
    return 0;
}

// In an isolated run's child: the checks from the first asked for, each record to the file.
int runChecksForParent(const Options& options, const ValidationSettings& settings)
{
    const StandardOutputDiversion diversion;
    std::FILE* file = std::fopen(options.reportFile.c_str(), "ab");
    if (!file)
        throw failure("cannot write the validation report to '" + options.reportFile + "'");
    const std::vector<std::unique_ptr<ValidationCheck>> battery = chosenChecks(options);
    CheckWatchdog watchdog(checkLimit(options, settings));
    // Each step a check notes goes to the parent at once: it survives a crash.
    ValidationSettings noted = settings;
    noted.note = [file](const std::string& where) {
        std::fprintf(file, "%s%s\n", kNoteTag, where.c_str());
        std::fflush(file);
    };
    for (std::size_t i = static_cast<std::size_t>(options.firstCheck); i < battery.size(); ++i) {
        std::fprintf(file, "%s%zu\n", kStartTag, i);
        std::fflush(file);
        watchdog.arm();
        const CheckOutcome outcome = runValidationCheck(*battery[i], noted);
        watchdog.disarm();
        const std::string record = ValidationReport::recordJson({battery[i]->name(), outcome});
        std::fprintf(file, "%s%s\n", kDoneTag, record.c_str());
        std::fflush(file);
        if (outcome.stopsRun)
            break;
    }
    std::fclose(file);
    // Every library was unloaded by its check: nothing of a plug-in's may run at exit.
    std::fflush(nullptr);
    std::_Exit(0);
}

void runInProcess(const Options& options, const ValidationSettings& settings, ValidationReport& report)
{
    const std::vector<std::unique_ptr<ValidationCheck>> battery = chosenChecks(options);
    for (const auto& check : battery) {
        CheckOutcome outcome;
        {
            const StandardOutputDiversion diversion;
            outcome = runValidationCheck(*check, settings);
        }
        const CheckRecord record{check->name(), outcome};
        if (!options.json)
            printLine(ValidationReport::line(record));
        report.add(record);
        if (outcome.stopsRun)
            break;
    }
    for (std::size_t i = report.records().size(); i < battery.size(); ++i) {
        CheckRecord record;
        record.name = battery[i]->name();
        record.outcome.skip("not run: the plug-in did not start");
        if (!options.json)
            printLine(ValidationReport::line(record));
        report.add(record);
    }
}

}  // namespace

int runValidate(const Options& options, bool isolatedChild)
{
    ValidationSettings settings;
    settings.plugin = options.plugin().plugin;
    settings.seed = options.seed ? *options.seed : randomSeed();
    settings.strictness = options.strictness;
    if (isolatedChild) {
        IsolatedRun::prepareChild(Options{});
        return runChecksForParent(options, settings);
    }
    if (!options.reportFile.empty())
        throw usageError("--report-to is for fxhost's own children (see: fxhost validate --help)");

    const bool isolated = options.isolate.value_or(true);
    // A check name no check has is a usage error before anything runs.
    chosenChecks(options);
    ValidationReport report(settings.plugin, settings.seed, settings.strictness, isolated);
    report.setChecks(options.checks);
    // The seed first, so that even a run that goes wrong can be replayed.
    if (options.json)
        std::fprintf(stderr, "fxhost: validating with seed %llu\n", static_cast<unsigned long long>(settings.seed));
    else
        printLine(report.seedLine());
    const auto start = Clock::now();
    if (isolated)
        runIsolated(options, settings, report);
    else
        runInProcess(options, settings, report);
    report.setSeconds(std::chrono::duration<double>(Clock::now() - start).count());
    if (options.json) {
        std::fputs(report.json().c_str(), stdout);
    } else {
        printLine(report.figuresLine());
        printLine(report.summaryLine());
    }
    std::fflush(stdout);
    return report.count(CheckOutcome::Verdict::fail) > 0 ? FxError::kFailure : 0;
}
