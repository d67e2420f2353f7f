/*
 * Runs the step delay's engine and sequencer around the block processing in the header.
 * Construction and resume fix a usable rate and tempo and build the clock and the delay line. Bar
 * starts reset the clock and may randomise the pattern and keys. Each step latches the key and
 * step parameters into masks, advances the step index, and then either opens the gate with a drawn
 * pitch or starts a release fade. MIDI notes set or toggle key parameters and open or close the
 * gate, and controller 7 sets Level.
 */
#include "StepDelayEffect.h"

#include "NoteKeyTable.h"
#include "PitchDraw.h"
#include "StepDelayEditor.h"
#include "StepRandomisation.h"

#include "host/ModuleState.h"
#include "host/ValueText.h"

#include <new>

namespace {

constexpr std::int32_t kVolumeController = 7;
constexpr float kControllerScale = 1.0f / 127.0f;

// 1.0 or 0.0 from bit n, without a branch: the bits are random.
float bitValue(std::uint32_t bits, std::int32_t n)
{
    return static_cast<float>((bits >> n) & 1u);
}

}  // namespace

StepDelayEffect::StepDelayEffect(audioMasterCallback host)
    : ParameterEffect(host, kStepDelayDefaults, kStepDelayParameterNames, kStepDelayParameterLabels, "KZM", kUniqueId,
                      kVendorVersion)
{
    fillProgram(0, kStepDelayDefaults, "The Only Preset");

    // An unusable host rate falls back to kFallbackRate before the engine is sized by it.
    sampleRate_ = usableRate(currentSampleRate());
    tempoBpm_ = kDefaultTempo;
    buildEngine();

    // Last, so that the parameter writes above reach no editor. An effect without its
    // editor is refused by the entry point.
    if (!new (std::nothrow) StepDelayEditor(this))
        outOfMemory = true;
}

StepDelayEffect::~StepDelayEffect() = default;

float StepDelayEffect::usableRate(float rate)
{
    // Only rates above kLowestRate pass, so 11025 itself gives 44100; NaN fails both tests and
    // falls back too.
    return rate > kLowestRate && rate <= kHighestRate ? rate : kFallbackRate;
}

void StepDelayEffect::buildEngine()
{
    // Both engine parts are rebuilt from scratch, so a rate change loses the clock's phase and the
    // line's contents.
    clock_ = std::make_unique<StepClock>(sampleRate_, tempoBpm_);
    delayLine_ = std::make_unique<PitchedDelayLine>(sampleRate_);
}

float StepDelayEffect::queryTempo()
{
    // The host's answer is scaled by 0.0001, so 1200000 gives 120 bpm; anything under 25 bpm, 0
    // included, becomes 125.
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
    processWith<AddToOutput>(inputs, outputs, frames);
}

void StepDelayEffect::processOverwriting(float** inputs, float** outputs, std::int32_t frames)
{
    processWith<ReplaceOutput>(inputs, outputs, frames);
}

void StepDelayEffect::startBar()
{
    // reset leaves a restart pending, so the clock's next tick begins a step.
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
        // A flag is 1 only for a parameter of exactly 1.0 within 0..2, and bit i of keyMask_ holds
        // key i.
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
    // A step sounds when its pattern bit is set, or, with MIDI>All on, whenever any key is
    // latched; the first silent step after a sounding one starts the release fade.
    if (((patternMask_ >> stepIndex_) & 1u) != 0 || (keyMask_ != 0 && midiPlaysAll)) {
        gate_ = 1.0f;
        // The previous pitch is passed in so that it rings on when the draw finds no enabled key
        // above its threshold.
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
        setParameterValue(kFirstStep + k, bitValue(bits, k));
}

void StepDelayEffect::randomiseKeys()
{
    const std::uint32_t bits = randomKeyBits(random_);
    for (std::int32_t i = 0; i < kKeyCount; ++i)
        setParameterValue(kFirstKey + i, bitValue(bits, i));
}

bool StepDelayEffect::anyKeyLatched() const
{
    for (std::int32_t flag : keyFlags_) {
        if (flag == 1)
            return true;
    }
    return false;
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

void StepDelayEffect::onResume()
{
    askForMidi();
    tempoBpm_ = queryTempo();
    const float rate = currentSampleRate();
    // A NaN rate never equals the stored one: it is replaced, and rebuilt, every time.
    if (rate != sampleRate_) {
        sampleRate_ = usableRate(rate);
        buildEngine();
    }
}

void StepDelayEffect::handleMidi(const MidiMessage& message)
{
    // Only the note's key, data1 modulo 12, is used, so every octave of a note addresses the same
    // key parameter.
    const std::int32_t key = kNoteKeys.key[message.data1];
    // A note-on with velocity 0 counts as a note-off, as MIDI allows.
    const bool noteOn = message.status == 0x90 && message.data2 >= 1;
    const bool noteOff = message.status == 0x80 || (message.status == 0x90 && message.data2 == 0);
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
            // The gate closes only when no key stays latched from the last step, since keyFlags_
            // are not refreshed by the write above.
            if (!anyKeyLatched())
                gate_ = 0.0f;
        }
    } else if (message.status == 0xB0) {
        if (message.data1 == kVolumeController)
            setParameterValue(kLevel, static_cast<float>(message.data2) * kControllerScale);
        // Every controller message, volume or not, asks for an editor update.
        requestEditorUpdate();
    } else if (message.status == 0xE0) {
        requestEditorUpdate();
    } else if (message.status == 0xC0) {
        // Only program change 0 selects a program, the single one kept.
        if (message.data1 == 0)
            selectProgram(0);
    }
}

bool StepDelayEffect::isBarStart()
{
    return isBarStartAt(hostTimeInfo(kBarStartTimeFilter), firstBarLatch_);
}
