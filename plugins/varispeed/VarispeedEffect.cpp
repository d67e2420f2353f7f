#include "VarispeedEffect.h"

#include "host/IntegerConversion.h"
#include "host/ValueText.h"

#include <cmath>
#include <limits>

namespace {

constexpr std::int32_t kMidiWantAll = 1;
// Room for the longest fixed text, "Backwards", and its terminator.
constexpr int kFixedTextBytes = 10;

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

// A controller's data byte as a parameter value 0..1. Data bytes carry 7 bits; a set
// top bit (no valid MIDI data) is dropped so that the value stays within 0..1.
float controllerValue(char data)
{
    const int value = static_cast<unsigned char>(data) & 0x7F;
    return static_cast<float>(value * kControllerScale);
}

// The period in samples of a frequency term, as the frequency texts take it; a term
// of 0 gives an infinite period, shown as 0 Hz.
float periodOf(float rate, float frequency)
{
    return frequency != 0.0f ? rate / frequency : std::numeric_limits<float>::infinity();
}

}  // namespace

VarispeedEffect::VarispeedEffect(audioMasterCallback host)
    : SuiteEffect(host, kVarispeedProgramCount, kVarispeedParameterCount, "Wibbo", kUniqueId, kVendorVersion),
      // Kept from construction on, when the rate is still the base's default: a later
      // rate only reaches the frequency texts, so the modulation scales with the host rate.
      nominalRate_(truncateToInt32(currentSampleRate())),
      // Both start at the coarse term alone, the default's 1 Hz; the fine term does not enter.
      recursive_(static_cast<float>(nominalRate_), kVarispeedDefaults[kCoarseFrequency] * kCoarseScaleHz),
      folded_(static_cast<float>(nominalRate_), kVarispeedDefaults[kCoarseFrequency] * kCoarseScaleHz),
      ringBuffer_(kRingEntries)
{
    selectProgram(0);
    for (std::int32_t i = 0; i < kVarispeedParameterCount; ++i)
        setParameterValue(i, kVarispeedDefaults[i]);
    program().rename("Wibbo Warp");

    // The editor is created here, once the varispeed editor exists; until then hosts
    // show their own parameter view.
}

VarispeedEffect::~VarispeedEffect() = default;

// Inlined into the frame loop: as a call it would cost a tenth of the frame's budget.
[[gnu::always_inline]] inline void VarispeedEffect::processFrame(StereoFrame& frame, FoldedSineOscillator& folded)
{
    // A NaN or infinity in the ring would come back for a whole pass, at some speeds
    // more than once: it is stored as silence.
    const float input = frame.left;
    ringBuffer_.write(std::isfinite(input) ? input : 0.0f);
    const float frequency = live(kCoarseFrequency) * kCoarseScaleHz + (live(kFineFrequency) * 2.0f - 1.0f);
    const float m = frequency > kFoldedLimitHz ? recursive_.tick(frequency) : folded.tick(frequency);
    const float speed = 1.0f + kSpeedSwing * live(kDepth) * m;
    const float direction = live(kDirection);
    const float y = live(kInterpolation) >= 0.5f ? ringBuffer_.readInterpolatedDirected(speed, direction)
                                                 : ringBuffer_.readDirected(speed, direction);
    const float out = y * live(kLevel);
    frame.left = out;
    frame.right = out;
}

void VarispeedEffect::processBlock(float** inputs, float** outputs, std::int32_t frames, bool adding)
{
    if (frames > 0) {
        const float* inLeft = inputs[0];
        const float* inRight = inputs[1];
        float* outLeft = outputs[0];
        float* outRight = outputs[1];
        // Frames and the folded oscillator's few fields stay in registers through the
        // block: as members every output store would send them through memory.
        FoldedSineOscillator folded = folded_;
        for (std::int32_t i = 0; i < frames; ++i) {
            // Inputs are read before outputs are written: the buffers may be the same.
            StereoFrame frame{inLeft[i], inRight[i]};
            processFrame(frame, folded);
            if (adding) {
                outLeft[i] += frame.left;
                outRight[i] += frame.right;
            } else {
                outLeft[i] = frame.left;
                outRight[i] = frame.right;
            }
        }
        folded_ = folded;
    }
    // Between blocks, and after a count of 0 or less, the frame holds silence.
    frame_ = {0.0f, 0.0f};
}

void VarispeedEffect::setParameterValue(std::int32_t index, float value)
{
    if (Parameters::has(index))
        parameters_.store(0, index, value);
    notifyEditor(index, value);
}

float VarispeedEffect::parameterValue(std::int32_t index)
{
    return parameters_.valueAt(index);
}

void VarispeedEffect::processAdding(float** inputs, float** outputs, std::int32_t frames)
{
    processBlock(inputs, outputs, frames, true);
}

void VarispeedEffect::processOverwriting(float** inputs, float** outputs, std::int32_t frames)
{
    processBlock(inputs, outputs, frames, false);
}

void VarispeedEffect::selectProgram(std::int32_t program)
{
    if (!Parameters::hasProgram(program))
        return;
    SuiteEffect::selectProgram(program);
    for (std::int32_t i = 0; i < kVarispeedParameterCount; ++i)
        setParameterValue(i, parameters_.program(program).value(static_cast<std::size_t>(i)));
}

void VarispeedEffect::renameProgram(char* name)
{
    program().rename(name);
}

void VarispeedEffect::copyProgramName(char* text)
{
    program().copyDisplayName(text, currentProgram());
}

void VarispeedEffect::copyParameterLabel(std::int32_t index, char* text)
{
    if (Parameters::has(index))
        valuetext::copyText(text, kVarispeedParameterLabels[index], kFixedTextBytes);
}

void VarispeedEffect::copyParameterName(std::int32_t index, char* text)
{
    if (Parameters::has(index))
        valuetext::copyText(text, kVarispeedParameterNames[index], kFixedTextBytes);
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
void VarispeedEffect::onSuspend() {}

void VarispeedEffect::onResume()
{
    hostWantEvents(kMidiWantAll);
}

std::int32_t VarispeedEffect::handleEvents(VstEvents* events)
{
    const std::int32_t count = events->numEvents;
    VstEvent* const* list = &events->events[0];
    for (std::int32_t i = 0; i < count; ++i) {
        const VstEvent* event = list[i];
        if (!event || event->type != kVstMidiType)
            continue;
        const auto* midi = reinterpret_cast<const VstMidiEvent*>(event);
        const int status = static_cast<unsigned char>(midi->midiData[0]) & 0xF0;
        if (status == 0xB0) {
            const std::int32_t parameter = parameterForController(static_cast<unsigned char>(midi->midiData[1]));
            if (parameter >= 0)
                setParameterValue(parameter, controllerValue(midi->midiData[2]));
            requestEditorUpdate();
        } else if (status == 0xE0) {
            requestEditorUpdate();
        }
    }
    return 1;
}

bool VarispeedEffect::copyProgramTo(std::int32_t destination)
{
    // One program: copying it onto itself is all there is.
    return destination == 0;
}

void VarispeedEffect::formatDirection(float value, char* text)
{
    valuetext::copyText(text, value >= 0.5f ? "Forwards" : "Backwards", kFixedTextBytes);
}

void VarispeedEffect::formatOnOff(float value, char* text)
{
    valuetext::copyText(text, value >= 0.5f ? "   On   " : "   Off  ", kFixedTextBytes);
}
