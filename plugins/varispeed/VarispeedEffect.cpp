#include "VarispeedEffect.h"

#include "VarispeedEditor.h"

#include "host/IntegerConversion.h"
#include "host/ModuleState.h"
#include "host/ValueText.h"

#include "dsp/SampleRangeLimit.h"

#include <cmath>
#include <limits>
#include <new>

namespace {

// Controller number to parameter, for the control changes the effect follows.
std::int32_t parameterForController(int controller)
{
    switch (controller) {
    case 1:
        return kLevel;
    case 102:
        return kCoarseFrequency;
    case 103:
        return kFineFrequency;
    case 104:
        return kDirection;
    case 105:
        return kDepth;
    case 106:
        return kInterpolation;
    default:
        return -1;
    }
}

// A controller's data byte, 0..127, as a parameter value 0..1.
float controllerValue(std::int32_t data)
{
    return static_cast<float>(data * kControllerScale);
}

// The period in samples of a frequency term, as the frequency texts take it; a term
// of 0 gives an infinite period, shown as 0 Hz.
float periodOf(float rate, float frequency)
{
    return frequency != 0.0f ? rate / frequency : std::numeric_limits<float>::infinity();
}

}  // namespace

VarispeedEffect::VarispeedEffect(audioMasterCallback host)
    : ParameterEffect(host, kVarispeedDefaults, kVarispeedParameterNames, kVarispeedParameterLabels, "Wibbo", kUniqueId,
                      kVendorVersion),
      // Kept from construction on, when the rate is still the base's default: a later
      // rate only reaches the frequency texts, so the modulation scales with the host rate.
      nominalRate_(truncateToInt32(currentSampleRate())),
      // Both start at the coarse term alone, the default's 1 Hz; the fine term does not enter.
      recursive_(static_cast<float>(nominalRate_), kVarispeedDefaults[kCoarseFrequency] * kCoarseScaleHz),
      folded_(static_cast<float>(nominalRate_), kVarispeedDefaults[kCoarseFrequency] * kCoarseScaleHz),
      ringBuffer_(kRingEntries)
{
    fillProgram(0, kVarispeedDefaults, "Wibbo Warp");

    // The editor installs itself as the effect's; the effect deletes it.
    if (!new (std::nothrow) VarispeedEditor(this))
        outOfMemory = true;
}

VarispeedEffect::~VarispeedEffect() = default;

template <typename Output, bool Recursive, bool Interpolated>
void VarispeedEffect::runFrames(float** inputs, float** outputs, std::int32_t frames, const BlockSettings& settings)
{
    const float* inLeft = inputs[0];
    float* outLeft = outputs[0];
    float* outRight = outputs[1];
    // Frames and the folded oscillator's few fields stay in registers through the
    // block: as members every output store would send them through memory. So do the
    // ring's positions, which the ring's own loop keeps in locals.
    FoldedSineOscillator folded = folded_;
    // A local copy, which no output store can alias.
    const BlockSettings held = settings;
    // The recursive oscillator ticks the general way once, for frame 0, which takes a
    // new frequency; the other frames, at that frequency, skip the test, with the state
    // in a local that no call can reach. Above the folded range the frequency is above
    // 0, which setFrequency keeps as it is.
    static_assert(kFoldedLimitHz >= 0.0f, "the recursive range must lie above 0 Hz");
    const float first = Recursive ? recursive_.tick(held.frequency) : 0.0f;
    RecursiveSineOscillator recursive = recursive_;
    ringBuffer_.directedRun<Interpolated>(frames, held.direction, [&](std::int32_t i, auto& write, auto& read) __attribute__((always_inline)) {
        // A NaN or infinity in the ring would come back for a whole pass, at some speeds
        // more than once: it is stored as silence. Finite values are held to a quarter of
        // the float range, so that the interpolation between two entries stays finite. The
        // input is read before the outputs are written: the buffers may be the same.
        const float input = inLeft[i];
        write(storableSample(input));
        const float m = Recursive ? (i == 0 ? first : recursive.tickSteady()) : folded.tick(held.frequency);
        const float speed = 1.0f + held.swing * m;
        const float out = read(speed) * held.level;
        Output::put(outLeft[i], out);
        Output::put(outRight[i], out);
    });
    folded_ = folded;
    if (Recursive)
        recursive_ = recursive;
}

template <typename Output>
void VarispeedEffect::processBlock(float** inputs, float** outputs, std::int32_t frames)
{
    if (frames > 0) {
        // The parameters hold for the whole block, and with them the oscillator and
        // the kind of read.
        BlockSettings settings{};
        settings.frequency = live(kCoarseFrequency) * kCoarseScaleHz + (live(kFineFrequency) * 2.0f - 1.0f);
        settings.swing = kSpeedSwing * live(kDepth);
        settings.direction = live(kDirection);
        settings.level = live(kLevel);
        const bool recursive = settings.frequency > kFoldedLimitHz;
        const bool interpolated = live(kInterpolation) >= 0.5f;
        if (recursive && interpolated)
            runFrames<Output, true, true>(inputs, outputs, frames, settings);
        else if (recursive)
            runFrames<Output, true, false>(inputs, outputs, frames, settings);
        else if (interpolated)
            runFrames<Output, false, true>(inputs, outputs, frames, settings);
        else
            runFrames<Output, false, false>(inputs, outputs, frames, settings);
    }
    // Between blocks, and after a count of 0 or less, the frame holds silence.
    frame_ = {0.0f, 0.0f};
}

void VarispeedEffect::processAdding(float** inputs, float** outputs, std::int32_t frames)
{
    processBlock<AddToOutput>(inputs, outputs, frames);
}

void VarispeedEffect::processOverwriting(float** inputs, float** outputs, std::int32_t frames)
{
    processBlock<ReplaceOutput>(inputs, outputs, frames);
}

void VarispeedEffect::copyParameterDisplay(std::int32_t index, char* text)
{
    if (!Parameters::has(index))
        return;
    const float value = live(index);
    const float rate = static_cast<float>(nominalRate_);
    switch (index) {
    case kCoarseFrequency:
        formatHertz(periodOf(rate, value * kCoarseScaleHz), text);
        break;
    case kFineFrequency:
        formatHertz(periodOf(rate, value * 2.0f - 1.0f), text);
        break;
    case kDirection:
        formatDirection(value, text);
        break;
    case kDepth:
        formatFloat(value, text);
        break;
    case kLevel:
        formatDecibels(value, text);
        break;
    case kInterpolation:
        formatOnOff(value, text);
        break;
    default:
        break;
    }
}

// The ring, its positions and both oscillators run on through suspend and resume.
void VarispeedEffect::onResume()
{
    askForMidi();
}

void VarispeedEffect::handleMidi(const MidiMessage& message)
{
    if (message.status == 0xB0) {
        const std::int32_t parameter = parameterForController(message.data1);
        if (parameter >= 0)
            setParameterValue(parameter, controllerValue(message.data2));
        requestEditorUpdate();
    } else if (message.status == 0xE0) {
        requestEditorUpdate();
    }
}

void VarispeedEffect::formatDirection(float value, char* text)
{
    valuetext::copyText(text, value >= 0.5f ? "Forwards" : "Backwards", kFixedTextBytes);
}
