#include "StepDelayEffect.h"

#include "NoteKeyTable.h"
#include "PitchDraw.h"
#include "StepRandomisation.h"

#include "host/ValueText.h"

namespace {

constexpr std::int32_t kMidiWantAll = 1;
constexpr std::int32_t kVolumeController = 7;
constexpr float kControllerScale = 1.0f / 127.0f;

// 1.0 or 0.0 from bit n, without a branch: the bits are random.
float bitValue(std::uint32_t bits, std::int32_t n)
{
    return static_cast<float>((bits >> n) & 1u);
}

}  // namespace

StepDelayEffect::StepDelayEffect(audioMasterCallback host)
    : SuiteEffect(host, kStepDelayProgramCount, kStepDelayParameterCount, "KZM", kUniqueId, kVendorVersion)
{
    selectProgram(0);
    for (std::int32_t i = 0; i < kStepDelayParameterCount; ++i)
        setParameterValue(i, kStepDelayDefaults[i]);
    char programName[] = "The Only Preset";
    renameProgram(programName);

    sampleRate_ = usableRate(currentSampleRate());
    tempoBpm_ = kDefaultTempo;
    buildEngine();

    // The step-delay editor is created here once it exists: last, so that the parameter
    // writes above reach no editor. Until then hosts show their own parameter view.
}

StepDelayEffect::~StepDelayEffect() = default;

float StepDelayEffect::usableRate(float rate)
{
    return rate > kLowestRate && rate <= kHighestRate ? rate : kFallbackRate;
}

void StepDelayEffect::buildEngine()
{
    clock_ = std::make_unique<StepClock>(sampleRate_, tempoBpm_);
    delayLine_ = std::make_unique<PitchedDelayLine>(sampleRate_);
}

float StepDelayEffect::queryTempo()
{
    const float tempo = static_cast<float>(hostTempoAt(0)) * 0.0001f;
    return tempo < kSlowestTempo ? kDefaultTempo : tempo;
}

void StepDelayEffect::queryBarStarts(std::int32_t frames, bool& first, bool& later)
{
    const VstTimeInfo* time = hostTimeInfo(kBarStartTimeFilter);
    first = isBarStartAt(time, firstBarLatch_);
    // A second test on the same record answers what every later sample would, and
    // leaves the latch as every later test would leave it.
    later = frames > 1 && isBarStartAt(time, firstBarLatch_);
}

void StepDelayEffect::processAdding(float** inputs, float** outputs, std::int32_t frames)
{
    processWith<true>(inputs, outputs, frames);
}

void StepDelayEffect::processOverwriting(float** inputs, float** outputs, std::int32_t frames)
{
    processWith<false>(inputs, outputs, frames);
}

void StepDelayEffect::startBar()
{
    clock_->reset();
    stepIndex_ = 0;
    if (modeOn(kRandomPattern))
        randomisePattern();
    if (modeOn(kRandomKeys))
        randomiseKeys();
}

void StepDelayEffect::beginStep()
{
    std::uint32_t keys = 0;
    for (std::int32_t i = 0; i < kKeyCount; ++i) {
        keyFlags_[i] = integerPart(kFirstKey + i);
        keys += static_cast<std::uint32_t>(keyFlags_[i]) << i;
    }
    keyMask_ = keys;
    std::uint32_t pattern = 0;
    for (std::int32_t k = 0; k < kStepCount; ++k)
        pattern += static_cast<std::uint32_t>(integerPart(kFirstStep + k)) << k;
    patternMask_ = pattern;

    // Advanced before use: after a bar start the first step played is step 2.
    stepIndex_ = (stepIndex_ + 1) & (kStepCount - 1);

    const bool midiPlaysAll = modeOn(kMidiPlaysAll);
    if (((patternMask_ >> stepIndex_) & 1u) != 0 || (keyMask_ != 0 && midiPlaysAll)) {
        gate_ = 1.0f;
        pitchValue_ = drawPitch(random_, keyFlags_, pitchValue_);
        stepSounding_ = true;
    } else {
        gate_ = 0.0f;
        if (stepSounding_) {
            fadeLevel_ = 1.0f;
            stepSounding_ = false;
        }
    }
    // With MIDI>All on and no key, every step restarts the release fade.
    if (keyMask_ == 0 && midiPlaysAll) {
        gate_ = 0.0f;
        fadeLevel_ = 1.0f;
        stepSounding_ = false;
    }
}

void StepDelayEffect::randomisePattern()
{
    const std::uint32_t bits = randomPatternBits(random_);
    for (std::int32_t k = 0; k < kStepCount; ++k)
        storeParameter(kFirstStep + k, bitValue(bits, k));
}

void StepDelayEffect::randomiseKeys()
{
    const std::uint32_t bits = randomKeyBits(random_);
    for (std::int32_t i = 0; i < kKeyCount; ++i)
        storeParameter(kFirstKey + i, bitValue(bits, i));
}

bool StepDelayEffect::anyKeyLatched() const
{
    for (std::int32_t flag : keyFlags_) {
        if (flag == 1)
            return true;
    }
    return false;
}

void StepDelayEffect::setParameterValue(std::int32_t index, float value)
{
    if (Parameters::has(index))
        storeParameter(index, value);
    else
        notifyEditor(index, value);
}

float StepDelayEffect::parameterValue(std::int32_t index)
{
    return parameters_.valueAt(index);
}

void StepDelayEffect::selectProgram(std::int32_t program)
{
    if (!Parameters::hasProgram(program))
        return;
    SuiteEffect::selectProgram(program);
    for (std::int32_t i = 0; i < kStepDelayParameterCount; ++i)
        setParameterValue(i, parameters_.program(program).value(static_cast<std::size_t>(i)));
}

void StepDelayEffect::renameProgram(char* name)
{
    current().rename(name);
}

void StepDelayEffect::copyProgramName(char* text)
{
    current().copyDisplayName(text, currentProgram());
}

void StepDelayEffect::copyParameterLabel(std::int32_t index, char* text)
{
    if (Parameters::has(index))
        valuetext::copyText(text, index == kLevel ? kLevelLabel : kPlainLabel, 9);
}

void StepDelayEffect::copyParameterName(std::int32_t index, char* text)
{
    if (Parameters::has(index))
        valuetext::copyText(text, kStepDelayParameterNames[index], 9);
}

void StepDelayEffect::copyParameterDisplay(std::int32_t index, char* text)
{
    if (!Parameters::has(index))
        return;
    const float value = live(index);
    if (index == kLevel)
        formatDecibels(value, text);
    else if (index == kFeedback)
        formatFloat(value, text);
    else
        formatOnOff(value, text);
}

void StepDelayEffect::formatOnOff(float value, char* text)
{
    valuetext::copyText(text, value >= 0.5f ? "   On   " : "   Off  ", 9);
}

void StepDelayEffect::onSuspend() {}

void StepDelayEffect::onResume()
{
    hostWantEvents(kMidiWantAll);
    tempoBpm_ = queryTempo();
    const float rate = currentSampleRate();
    // A NaN rate never equals the stored one: it is replaced, and rebuilt, every time.
    if (rate != sampleRate_) {
        sampleRate_ = usableRate(rate);
        buildEngine();
    }
}

std::int32_t StepDelayEffect::handleEvents(VstEvents* events)
{
    const std::int32_t count = events->numEvents;
    VstEvent* const* list = &events->events[0];
    for (std::int32_t e = 0; e < count; ++e) {
        const VstEvent* event = list[e];
        if (!event || event->type != kVstMidiType)
            continue;
        const auto* midi = reinterpret_cast<const VstMidiEvent*>(event);
        const std::int32_t status = static_cast<unsigned char>(midi->midiData[0]) & 0xF0;
        const std::int32_t data1 = static_cast<unsigned char>(midi->midiData[1]);
        const std::int32_t data2 = static_cast<unsigned char>(midi->midiData[2]);
        const std::int32_t key = kNoteKeys.key[data1 & 0x7F];
        const bool noteOn = status == 0x90 && data2 >= 1 && data2 <= 127;
        const bool noteOff = status == 0x80 || (status == 0x90 && data2 == 0);
        if (noteOn) {
            if (modeOn(kMidiPlaysAll)) {
                setParameterValue(kFirstKey + key, 1.0f);
                gate_ = 1.0f;
            } else if (modeOn(kMidiToggleKeys)) {
                setParameterValue(kFirstKey + key, 1.0f - live(kFirstKey + key));
                // The keys latched at the last step decide, not the one just toggled.
                gate_ = anyKeyLatched() ? 1.0f : 0.0f;
            }
        } else if (noteOff) {
            if (modeOn(kMidiPlaysAll)) {
                setParameterValue(kFirstKey + key, 0.0f);
                if (!anyKeyLatched())
                    gate_ = 0.0f;
            }
        } else if (status == 0xB0) {
            if (data1 == kVolumeController)
                setParameterValue(kLevel, static_cast<float>(static_cast<signed char>(data2)) * kControllerScale);
            requestEditorUpdate();
        } else if (status == 0xE0) {
            requestEditorUpdate();
        } else if (status == 0xC0) {
            if ((data1 & 0x7F) == 0)
                selectProgram(0);
        }
    }
    return 1;
}

bool StepDelayEffect::copyProgramTo(std::int32_t destination)
{
    if (destination != 0)
        return false;
    parameters_.program(destination).copyFrom(current());
    return true;
}

bool StepDelayEffect::isBarStart()
{
    return isBarStartAt(hostTimeInfo(kBarStartTimeFilter), firstBarLatch_);
}
