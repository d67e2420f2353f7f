// One check of the validator's battery: a name, and a run against a plug-in library that
// answers what it found. Checks are independent of the command line and of each other:
// each loads the plug-in afresh and draws its random numbers from a stream of its own,
// so that a unit test (or --check) runs one alone with the same result.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class EditorParentWindow;

// What a check is run with.
struct ValidationSettings {
    std::string plugin;      // the library's path
    std::uint64_t seed = 0;  // the run's seed
    int strictness = 5;      // 1 to 10: how much work each check does
    // The window an editor opens in, or null where there is none; the default is the
    // platform's (openEditorParentWindow).
    std::function<std::unique_ptr<EditorParentWindow>(int width, int height)> editorWindow;
    // Told where a check is now ("8000 Hz in blocks of 7 frames"), before each risky
    // step: an isolated run names the last place when the plug-in crashes or hangs.
    std::function<void(const std::string& where)> note;

    void noteWhere(const std::string& where) const
    {
        if (note)
            note(where);
    }

    // How much work a check does against strictness 5: twice as much for each step up.
    double work() const;
    // count x work(), at least minimum.
    std::int64_t scaled(double count, std::int64_t minimum = 1) const;
};

// The figures a run adds up over its checks.
struct CheckFigures {
    std::uint64_t callsFuzzed = 0;
    std::uint64_t blocksProcessed = 0;
    int combinations = 0;             // sample rate and block size pairs processed
    double worstSilenceRatio = -1.0;  // the slowest window of silence against the median; -1: not measured
};

struct CheckOutcome {
    enum class Verdict { pass, fail, skip };

    Verdict verdict = Verdict::pass;
    std::string figure;   // what the check did, e.g. "112 rate/block combinations, 18437 blocks"
    std::string problem;  // the first failure, or why the check was skipped
    CheckFigures figures;
    bool stopsRun = false;  // the plug-in could not be started: no later check can run
    double seconds = 0.0;   // the check's run time

    bool failed() const { return verdict == Verdict::fail; }
    // Records a failure; the first one found is the one reported.
    void fail(const std::string& what)
    {
        if (verdict != Verdict::fail) {
            verdict = Verdict::fail;
            problem = what;
        }
    }
    void skip(const std::string& why)
    {
        verdict = Verdict::skip;
        problem = why;
    }
};

class ValidationCheck {
public:
    virtual ~ValidationCheck() = default;
    // Lower case, a few words: "processing sweep".
    virtual std::string name() const = 0;
    virtual CheckOutcome run(const ValidationSettings& settings) = 0;
};
