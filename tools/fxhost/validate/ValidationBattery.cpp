/*
 * Builds the fixed list of checks, picks out those named on the command line, and runs one check
 * at a time with its time and block count recorded. selectedChecks builds the whole battery first
 * and moves the wanted checks out of it, so the chosen ones keep battery order whatever order the
 * names came in. runValidationCheck turns an exception thrown by a check into a failed outcome, so
 * the caller always gets an outcome back.
 */
#include "ValidationBattery.h"

#include "Checks.h"
#include "TestedPlugin.h"

#include <cctype>
#include <chrono>
#include <exception>

// The push order is the order a run takes the checks and the order selectedChecks keeps.
std::vector<std::unique_ptr<ValidationCheck>> validationBattery()
{
    std::vector<std::unique_ptr<ValidationCheck>> checks;
    checks.push_back(makeLoadCycleCheck());
    checks.push_back(makeTwoInstancesCheck());
    checks.push_back(makeProcessingSweepCheck());
    checks.push_back(makeInPlaceCheck());
    checks.push_back(makeAddingReplacingCheck());
    checks.push_back(makeNullBuffersCheck());
    checks.push_back(makeParameterFuzzCheck());
    checks.push_back(makeSubBlockAutomationCheck());
    checks.push_back(makeCallOrderFuzzCheck());
    checks.push_back(makeHostAnswersCheck());
    checks.push_back(makeTextBufferCheck());
    checks.push_back(makeEventsCheck());
    checks.push_back(makeEditorCheck());
    checks.push_back(makeDenormalCheck());
    checks.push_back(makeNonFiniteInputCheck());
    checks.push_back(makeParameterRoundTripCheck());
    checks.push_back(makeProgramsCheck());
    checks.push_back(makeChunksCheck());
    return checks;
}

namespace {

// The cast to unsigned char keeps tolower defined for bytes above 127 where char is signed.
std::string lowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::vector<std::unique_ptr<ValidationCheck>> selectedChecks(const std::vector<std::string>& names,
                                                             std::string& unknown)
{
    std::vector<std::unique_ptr<ValidationCheck>> battery = validationBattery();
    if (names.empty())
        return battery;
    std::vector<bool> wanted(battery.size(), false);
    for (const std::string& name : names) {
        bool found = false;
        // Case is ignored on both sides, so "Two Instances" selects "two instances"; naming a
        // check twice still selects it once.
        for (std::size_t i = 0; i < battery.size(); ++i) {
            if (lowerCase(battery[i]->name()) == lowerCase(name)) {
                wanted[i] = true;
                found = true;
            }
        }
        // Only the first name that matches nothing is kept, and none is kept if unknown already
        // held text on entry.
        if (!found && unknown.empty())
            unknown = name;
    }
    std::vector<std::unique_ptr<ValidationCheck>> chosen;
    for (std::size_t i = 0; i < battery.size(); ++i) {
        if (wanted[i])
            chosen.push_back(std::move(battery[i]));
    }
    return chosen;
}

CheckOutcome runValidationCheck(ValidationCheck& check, const ValidationSettings& settings)
{
    // Counts are reset before the run, so blocksProcessed below holds only this check's blocks.
    TestedPlugin::resetCounts();
    const auto start = std::chrono::steady_clock::now();
    CheckOutcome outcome;
    try {
        outcome = check.run(settings);
    } catch (const PluginStartError& error) {
        // Whatever the check had set before throwing is discarded; only the failure stays.
        outcome = CheckOutcome();
        outcome.fail(std::string("the plug-in did not start: ") + error.what());
    } catch (const std::exception& error) {
        outcome = CheckOutcome();
        outcome.fail(std::string("the check ended with an error: ") + error.what());
    }
    // Overwrites whatever the check put in blocksProcessed with the shared count, on success and
    // failure alike.
    outcome.figures.blocksProcessed = TestedPlugin::blocksProcessed();
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return outcome;
}
