// KZM: a feedback delay one note period long (a tuned comb), opened and muted at every
// sixteenth note by a 16-step pattern and retuned at every sounding step to a note drawn
// from twelve keys over two registers. Mono in (left), the same signal on both outputs.
#pragma once

#include "PitchedDelayLine.h"
#include "StepClock.h"
#include "StepDelayParameters.h"

#include "host/BarStart.h"
#include "host/IntegerConversion.h"
#include "host/OutputMode.h"
#include "host/ParameterEffect.h"

#include "dsp/RandomSource.h"

#include <atomic>
#include <cstdint>
#include <memory>

static_assert(kStepDelayProgramCount == 1, "the effect keeps exactly one program");

class StepDelayEffect final : public ParameterEffect<kStepDelayParameterCount, kStepDelayProgramCount> {
public:
    static constexpr std::int32_t kUniqueId = fourCharCode("KZM1");
    static constexpr std::int32_t kVendorVersion = 101;
    // Tempo until the host tells one, and whenever it tells one below kSlowestTempo.
    static constexpr float kDefaultTempo = 125.0f;
    static constexpr float kSlowestTempo = 25.0f;
    // Rates not above kLowestRate are taken as kFallbackRate. So are rates above
    // kHighestRate (and NaN): the delay table is sized by the rate.
    static constexpr float kLowestRate = 11025.0f;
    static constexpr float kHighestRate = 1536000.0f;
    static constexpr float kFallbackRate = 44100.0f;
    // The release fade runs from 1 to 0 in 1024 samples.
    static constexpr float kFadeStep = 1.0f / 1024.0f;

    explicit StepDelayEffect(audioMasterCallback host);
    ~StepDelayEffect() override;

    void processAdding(float** inputs, float** outputs, std::int32_t frames) override;
    void processOverwriting(float** inputs, float** outputs, std::int32_t frames) override;
    void copyParameterDisplay(std::int32_t index, char* text) override;
    void onResume() override;

    // Asks the host for its time record: whether the current block lies at a bar start.
    bool isBarStart();

    // The rate the engine runs at: the host's, or kFallbackRate when that is unusable.
    static float usableRate(float rate);

    // Engine and step state, as the next sample will find it.
    float engineSampleRate() const { return sampleRate_; }
    float tempoBpm() const { return tempoBpm_; }
    float gate() const { return gate_; }
    float fadeLevel() const { return fadeLevel_; }
    float pitchValue() const { return pitchValue_; }
    std::int32_t stepIndex() const { return stepIndex_; }
    std::uint32_t keyMask() const { return keyMask_; }
    std::uint32_t patternMask() const { return patternMask_; }
    std::int32_t keyFlag(std::int32_t key) const { return keyFlags_[key]; }
    bool stepSounding() const { return stepSounding_; }
    bool firstBarLatch() const { return firstBarLatch_; }
    const StepClock& clock() const { return *clock_; }
    const PitchedDelayLine& delayLine() const { return *delayLine_; }

private:
    void handleMidi(const MidiMessage& message) override;
    // The host's tempo, kDefaultTempo when it answers none or one below kSlowestTempo.
    float queryTempo();
    // The bar-start answers of a block's first sample and of every later one. The time
    // record describes the whole block, so asking once gives exactly what a test per
    // sample would answer, first-bar latch included.
    void queryBarStarts(std::int32_t frames, bool& first, bool& later);

    template <typename Output>
    void processWith(float** inputs, float** outputs, std::int32_t frames);
    struct BlockLevels {
        float feedback;
        float level;
    };
    // count frames of audio at the step's settings, the sequencer's share already done.
    template <typename Output>
    void runFrames(const float* in, float* outLeft, float* outRight, std::int32_t count, const BlockLevels& levels);
    // After a bar start's step: whether another bar-start frame would change nothing
    // (no randomisation, no note to draw, no fade to restart), so that it need not run.
    bool barFramesRepeat() const
    {
        return !modeOn(kRandomPattern) && !modeOn(kRandomKeys) && !stepSounding_ &&
               !(keyMask_ == 0 && modeOn(kMidiPlaysAll));
    }
    // The sequencer's share of a sample, before the audio path.
    void stepControl(bool barStart);
    void startBar();
    void beginStep();
    void randomisePattern();
    void randomiseKeys();
    // Keys and steps count as on only at exactly 1.0; the modes above 0.5.
    std::int32_t integerPart(std::int32_t index) const
    {
        // Values from 0 to 2 take the short way, without a branch on the value (after
        // a randomisation it is random); any other float is truncated safely.
        const float value = live(index);
        if (value >= 0.0f && value < 2.0f)
            return static_cast<std::int32_t>(value >= 1.0f);
        return truncateToInt32(value);
    }
    bool modeOn(std::int32_t index) const { return live(index) > 0.5f; }
    bool anyKeyLatched() const;
    void buildEngine();

    // Engine.
    float sampleRate_ = kFallbackRate;
    float tempoBpm_ = kDefaultTempo;
    float gate_ = 0.0f;
    float fadeLevel_ = 0.0f;
    float pitchValue_ = 0.0f;
    std::unique_ptr<StepClock> clock_;
    std::unique_ptr<PitchedDelayLine> delayLine_;

    // Steps.
    std::int32_t keyFlags_[kKeyCount] = {};
    std::uint32_t keyMask_ = 0;
    std::uint32_t patternMask_ = 0;
    std::int32_t stepIndex_ = 0;
    bool stepSounding_ = false;
    bool firstBarLatch_ = false;
    RandomSource random_;
};

inline void StepDelayEffect::stepControl(bool barStart)
{
    if (barStart)
        startBar();
    if (clock_->tick(tempoBpm_))
        beginStep();
}

template <typename Output>
void StepDelayEffect::runFrames(const float* in, float* outLeft, float* outRight, std::int32_t count,
                                const BlockLevels& levels)
{
    PitchedDelayLine& line = *delayLine_;
    const float feedback = levels.feedback;
    const float level = levels.level;
    const float gate = gate_;
    // The release fade, while it lasts, then the steady mix; the step's gate and note
    // hold through the run. The frames capture values only, which no output store can
    // alias, and the count of fading frames steps the fade exactly as they do.
    float fade = fadeLevel_;
    std::int32_t fading = 0;
    for (; fading < count && fadeLevel_ > 0.0f; ++fading)
        fadeLevel_ -= kFadeStep;
    line.processRun(in, fading, feedback, pitchValue_, [=](std::int32_t i, float x, float w) mutable {
        const float y = w + x;
        const float m = fade - kFadeStep;
        const float out = (1.0f - gate) * x * (1.0f - m) + m * y;
        fade = m;
        const float result = out * 0.5f * level;
        Output::put(outLeft[i], result);
        Output::put(outRight[i], result);
    });
    float* const steadyLeft = outLeft + fading;
    float* const steadyRight = outRight + fading;
    line.processRun(in + fading, count - fading, gate * feedback, pitchValue_, [=](std::int32_t i, float x, float w) {
        const float y = w + x;
        const float out = y * gate + x * (1.0f - gate);
        const float result = out * 0.5f * level;
        Output::put(steadyLeft[i], result);
        Output::put(steadyRight[i], result);
    });
}

template <typename Output>
void StepDelayEffect::processWith(float** inputs, float** outputs, std::int32_t frames)
{
    tempoBpm_ = queryTempo();
    bool barStart = false;
    bool laterBarStart = false;
    queryBarStarts(frames, barStart, laterBarStart);
    if (frames <= 0)
        return;

    const float* in = inputs[0];
    float* outLeft = outputs[0];
    float* outRight = outputs[1];
    // Feedback and level hold for the block: the steps write only keys and pattern.
    const BlockLevels levels{live(kFeedback), live(kLevel)};
    // The tempo holds for the block too: what every tick would check is settled here.
    clock_->setTempo(tempoBpm_);
    // Runs of frames whose sequencer does nothing, each taken by one audio loop.
    std::int32_t i = 0;
    while (i < frames) {
        const bool bar = i == 0 ? barStart : laterBarStart;
        // Frames from i on before the next bar start.
        const std::int32_t ahead = laterBarStart ? 1 : frames - i;
        std::int32_t length;
        if (bar) {
            stepControl(true);
            length = laterBarStart && barFramesRepeat() ? frames - i : 1;
        } else {
            length = clock_->ticksBeforeStep(ahead);
            if (length == 0) {
                stepControl(false);
                length = 1 + clock_->ticksBeforeStep(ahead - 1);
            }
        }
        // The input is read before the outputs are written: the buffers may be the same.
        runFrames<Output>(in + i, outLeft + i, outRight + i, length, levels);
        i += length;
    }
}
