// Events: lists of 0 to 1000 events, every status byte among them, sysex dumps of every
// length, byte sizes truncated and oversized, unknown types, delta frames anywhere, each
// followed by a block of processing. Every output sample must be finite, and so must
// every parameter afterwards (MIDI may set them).
#include "CheckSupport.h"
#include "Checks.h"
#include "HostileEvents.h"

#include <cmath>

namespace {

using namespace checksupport;

constexpr int kBlock = 512;

class EventsCheck final : public ValidationCheck {
public:
    std::string name() const override { return "events"; }
    CheckOutcome run(const ValidationSettings& settings) override;
};

int listLength(ValidationRandom& random)
{
    switch (random.below(8)) {
    case 0: return 0;
    case 1: return 1;
    case 2: return HostileEvents::kMaxEvents;
    case 3: return static_cast<int>(random.between(2, HostileEvents::kMaxEvents));
    default: return static_cast<int>(random.between(2, 32));
    }
}

CheckOutcome EventsCheck::run(const ValidationSettings& settings)
{
    CheckOutcome outcome;
    ValidationRandom random = ValidationRandom::forCheck(settings.seed, name());
    auto plugin = startedPlugin(settings, 44100.0f, kBlock);
    AudioBuffers buffers = buffersFor(*plugin, kBlock);
    HostileEvents events;
    const std::int64_t lists = settings.scaled(200, 8);
    std::uint64_t sent = 0;
    for (std::int64_t list = 0; list < lists; ++list) {
        // Every status byte in the first list, and again now and then.
        VstEvents* events_ = list % 50 == 0 ? events.everyStatus(random, kBlock)
                                            : events.make(random, listLength(random), kBlock);
        sent += static_cast<std::uint64_t>(events.count());
        settings.noteWhere("list " + std::to_string(list) + " of " + counted(static_cast<std::uint64_t>(events.count()), "event"));
        plugin->sendEvents(events_);
        buffers.fillInputsWithNoise(random, 0.5f, kBlock);
        plugin->process(buffers.inputs(), buffers.outputs(), kBlock);
        const std::string bad = buffers.nonFiniteOutput(plugin->outputCount(), kBlock);
        if (!bad.empty()) {
            outcome.fail(bad + " after a list of " + counted(static_cast<std::uint64_t>(events.count()), "event"));
            return outcome;
        }
    }
    for (std::int32_t i = 0; i < parametersToVisit(*plugin); ++i) {
        const float value = plugin->parameter(i);
        if (!std::isfinite(value)) {
            outcome.fail(parameterLabel(*plugin, i) + " reads " + floatText(value) + " after the events");
            return outcome;
        }
    }
    outcome.figure = counted(static_cast<std::uint64_t>(lists), "list") + ", " + counted(sent, "event");
    return outcome;
}

}  // namespace

std::unique_ptr<ValidationCheck> makeEventsCheck()
{
    return std::make_unique<EventsCheck>();
}
