// Host answers: the plug-in processes, resumes, takes events and parameters while the
// host answers its requests with nonsense: no time record, or one of NaN, infinite,
// negative and huge positions, tempos, rates and metres with any flags; tempos, sample
// rates and block sizes of 0, negative or huge; any version and capability answer.
// Requests that answer a pointer get a valid one or null. Every output sample and
// parameter must stay finite.
#include "CheckSupport.h"
#include "Checks.h"
#include "HostileEvents.h"
#include "HostileValues.h"

#include "host/EffectOpcodes.h"
#include "host/HostOpcodes.h"
#include "host/VstTimeInfo.h"

#include <cmath>
#include <limits>
#include <mutex>

namespace {

using namespace checksupport;

// Buffers are sized for this many frames, and each processed block takes from 1 up to it, so every
// block fits.
constexpr int kMaxBlock = 1024;

class HostAnswersCheck final : public ValidationCheck {
public:
    std::string name() const override { return "host answers"; }
    CheckOutcome run(const ValidationSettings& settings) override;
};

// One of the listed extremes per draw. Draws of 8 and 9 fall to the default, a value from unit()
// scaled by 1000; case 7 turns a 32-bit integer into a double.
double hostileDouble(ValidationRandom& random)
{
    switch (random.below(10)) {
    case 0: return std::numeric_limits<double>::quiet_NaN();
    case 1: return std::numeric_limits<double>::infinity();
    case 2: return -std::numeric_limits<double>::infinity();
    case 3: return -1.0;
    case 4: return 0.0;
    case 5: return 1e300;
    case 6: return -1e300;
    case 7: return static_cast<double>(random.anyInt32());
    default: return static_cast<double>(random.unit()) * 1000.0;
    }
}

// Answers every host request the plug-in makes, counts the answers, and keeps two time records so
// that the one handed out last stays readable.
class HostileAnswers final : public HostAnswers {
public:
    explicit HostileAnswers(std::uint64_t seed) : random_(seed) {}

    bool answer(const HostCall& call, VstIntPtr& result) override
    {
        // Every answer and answers() take mutex_, so calls from more than one thread are
        // serialised over random_, time_ and answers_.
        std::lock_guard<std::mutex> lock(mutex_);
        ++answers_;
        switch (call.opcode) {
        case audioMasterGetTime:
            // About 15% of time requests get null. Otherwise next() fills a slot and its address
            // is returned, so a record is drawn only when one is handed out.
            result = random_.chance(0.15) ? 0 : reinterpret_cast<VstIntPtr>(&time_[next()]);
            return true;
        case audioMasterVersion:
        case audioMasterTempoAt:
        case audioMasterGetSampleRate:
        case audioMasterGetBlockSize:
        case audioMasterCanDo:
        case audioMasterGetCurrentProcessLevel:
        case audioMasterGetAutomationState:
        case audioMasterGetInputLatency:
        case audioMasterGetOutputLatency:
        case audioMasterGetNumAutomatableParameters:
        case audioMasterGetParameterQuantization:
        case audioMasterGetLanguage:
        case audioMasterGetVendorVersion:
        case audioMasterWillReplaceOrAccumulate:
        case audioMasterCurrentId:
        case audioMasterWantMidi:
        case audioMasterAutomate:
        case audioMasterIdle:
        case audioMasterBeginEdit:
        case audioMasterEndEdit:
        case audioMasterIOChanged:
        case audioMasterSizeWindow:
        case audioMasterUpdateDisplay:
            // These requests share one draw from hostile::integer, cast to the pointer-sized
            // result whatever the request means.
            result = static_cast<VstIntPtr>(hostile::integer(random_));
            return true;
        default:
            // Requests that answer a pointer, and those no plug-in should rely on: null.
            result = 0;
            return true;
        }
    }

    std::uint64_t answers() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return answers_;
    }

private:
    // A fresh record in one of two slots, so that the one answered last stays as it was
    // while the plug-in reads it.
    int next()
    {
        // slot_ starts at 0, so the first record goes to slot 1, the second to slot 0, and the
        // third overwrites the first.
        slot_ = 1 - slot_;
        VstTimeInfo& t = time_[slot_];
        t.samplePos = hostileDouble(random_);
        // About half the records carry 44100 as rate and about three in ten carry 120 as tempo, so
        // sane and hostile fields meet in one record.
        t.sampleRate = random_.chance(0.5) ? 44100.0 : hostileDouble(random_);
        t.nanoSeconds = hostileDouble(random_);
        t.ppqPos = hostileDouble(random_);
        t.tempo = random_.chance(0.3) ? 120.0 : hostileDouble(random_);
        t.barStartPos = hostileDouble(random_);
        t.cycleStartPos = hostileDouble(random_);
        t.cycleEndPos = hostileDouble(random_);
        static constexpr std::int32_t kSignatures[] = {0, -1, 1, 4, 7, 64, std::numeric_limits<std::int32_t>::min()};
        t.timeSigNumerator = random_.pick(kSignatures);
        t.timeSigDenominator = random_.pick(kSignatures);
        t.smpteOffset = random_.anyInt32();
        t.smpteFrameRate = random_.anyInt32();
        t.samplesToNextClock = random_.anyInt32();
        // Half the records set every flag bit.
        t.flags = random_.chance(0.5) ? -1 : random_.anyInt32();
        return slot_;
    }

    // mutable so that the const answers() can lock it.
    mutable std::mutex mutex_;
    ValidationRandom random_;
    VstTimeInfo time_[2] = {};
    int slot_ = 0;
    std::uint64_t answers_ = 0;
};

CheckOutcome HostAnswersCheck::run(const ValidationSettings& settings)
{
    CheckOutcome outcome;
    ValidationRandom random = ValidationRandom::forCheck(settings.seed, name());
    // answers is built before the block that owns the plug-in, so it outlives the plug-in that
    // holds its address.
    HostileAnswers answers(random.next());
    HostileEvents events;
    {
        auto plugin = std::make_unique<TestedPlugin>(settings.plugin);
        // Attached before start(), so any request made while the plug-in starts is answered with
        // nonsense too.
        plugin->answerWith(&answers);
        plugin->start(44100.0f, kMaxBlock);
        AudioBuffers buffers = buffersFor(*plugin, kMaxBlock);
        const int count = plugin->parameterCount();
        const std::int64_t steps = settings.scaled(6000, 100);
        // outcome.fail() records a failure without leaving run(), so this condition ends the loop
        // at the first one.
        for (std::int64_t step = 0; step < steps && !outcome.failed(); ++step) {
            if (step % 500 == 0)
                settings.noteWhere("step " + std::to_string(step) + " of " + std::to_string(steps));
            // A choice under 55 processes a block, 55 to 59 suspends and resumes, 60 to 79 sets a
            // parameter (half the values from unit(), the rest exactly 1 or 0), 80 to 87 sends a
            // list of events and 88 to 99 dispatches one opcode from kAsking.
            const std::uint32_t choice = random.below(100);
            if (choice < 55) {
                const int frames = static_cast<int>(random.between(1, kMaxBlock));
                buffers.fillInputsWithNoise(random, 0.5f, frames);
                plugin->process(buffers.inputs(), buffers.outputs(), frames);
                const std::string bad = buffers.nonFiniteOutput(plugin->outputCount(), frames);
                if (!bad.empty())
                    outcome.fail(bad + " while the host answered nonsense");
            } else if (choice < 60) {
                plugin->suspend();
                plugin->resume();
            } else if (choice < 80) {
                // Parameters across their range: tempo sync and the like ask the host more.
                if (count > 0)
                    plugin->setParameter(static_cast<std::int32_t>(random.below(static_cast<std::uint32_t>(count))),
                                         random.chance(0.5) ? random.unit() : (random.chance(0.5) ? 1.0f : 0.0f));
            } else if (choice < 88) {
                plugin->sendEvents(events.make(random, static_cast<int>(random.between(0, 16)), kMaxBlock));
            } else {
                static constexpr std::int32_t kAsking[] = {effEditIdle, effIdle, effGetTailSize, effGetVstVersion,
                                                           effGetPlugCategory, effStartProcess, effStopProcess};
                plugin->dispatch(random.pick(kAsking));
            }
        }
        // Parameters are read only when processing has not already failed, and the first one that
        // is not finite ends the reading.
        for (std::int32_t i = 0; !outcome.failed() && i < parametersToVisit(*plugin); ++i) {
            const float value = plugin->parameter(i);
            if (!std::isfinite(value))
                outcome.fail(parameterLabel(*plugin, i) + " reads " + floatText(value) +
                             " after the host answered nonsense");
        }
        // Detached before the plug-in is destroyed at the end of the block.
        plugin->answerWith(nullptr);
    }
    // The counts are read only after the block has destroyed the plug-in.
    outcome.figure = counted(TestedPlugin::blocksProcessed(), "block") + ", " +
                     counted(answers.answers(), "request") + " of the plug-in's answered with nonsense";
    return outcome;
}

}  // namespace

std::unique_ptr<ValidationCheck> makeHostAnswersCheck()
{
    return std::make_unique<HostAnswersCheck>();
}
