// Parameter round trip: every parameter set to values across 0..1 (the ends, the middle,
// random ones) and read back: the same value within float precision (1e-5, for
// plug-ins that convert to a unit and back). Several parameters that do not hold their
// values are one failure, naming the first and how many.
#include "CheckSupport.h"
#include "Checks.h"

#include <cmath>

namespace {

using namespace checksupport;

constexpr float kTolerance = 1e-5f;

class ParameterRoundTripCheck final : public ValidationCheck {
public:
    std::string name() const override { return "parameter round trip"; }
    CheckOutcome run(const ValidationSettings& settings) override;
};

CheckOutcome ParameterRoundTripCheck::run(const ValidationSettings& settings)
{
    CheckOutcome outcome;
    ValidationRandom random = ValidationRandom::forCheck(settings.seed, name());
    auto plugin = startedPlugin(settings);
    const int count = parametersToVisit(*plugin);
    if (count == 0) {
        outcome.skip("the plug-in has no parameters");
        return outcome;
    }
    std::uint64_t reads = 0;
    int wrong = 0;
    std::string first;
    const std::int64_t randomValues = settings.scaled(4, 2);
    for (std::int32_t i = 0; i < count; ++i) {
        std::vector<float> values = {0.0f, 1.0f, 0.5f, 0.25f, 0.75f};
        for (std::int64_t k = 0; k < randomValues; ++k)
            values.push_back(random.unit());
        settings.noteWhere("parameter " + std::to_string(i));
        for (const float value : values) {
            plugin->setParameter(i, value);
            const float read = plugin->parameter(i);
            ++reads;
            if (!(std::fabs(read - value) <= kTolerance)) {
                if (wrong++ == 0)
                    first = parameterLabel(*plugin, i) + " set to " + floatText(value) + " reads " + floatText(read);
                break;
            }
        }
    }
    if (wrong > 0)
        outcome.fail(first + (wrong > 1 ? " (and " + counted(static_cast<std::uint64_t>(wrong - 1), "other parameter") +
                                               " that do not read back)"
                                        : ""));
    outcome.figure = counted(static_cast<std::uint64_t>(count), "parameter") + ", " + counted(reads, "value") +
                     " read back";
    return outcome;
}

}  // namespace

std::unique_ptr<ValidationCheck> makeParameterRoundTripCheck()
{
    return std::make_unique<ParameterRoundTripCheck>();
}
