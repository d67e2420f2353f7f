// What the tremolo and the auto-pan share: parameters, programs, the oscillator with
// its tempo and bar synchronisation, MIDI control and texts. A subclass names the
// effect and supplies the gain law through processWith.
#pragma once

#include "ModulationParameters.h"
#include "TremoloOscillator.h"

#include "host/BarStart.h"
#include "host/OutputMode.h"
#include "host/ParameterEffect.h"

#include "dsp/RandomSource.h"
#include "dsp/SampleRangeLimit.h"

#include <atomic>
#include <cstdint>
#include <memory>

struct StereoSample {
    float left;
    float right;
};

class ModulationEffect : public ParameterEffect<kModParameterCount, kModProgramCount> {
public:
    static constexpr std::int32_t kVendorVersion = 100;
    // Frames between two tempo queries to the host.
    static constexpr std::int32_t kTempoInterval = 1024;
    // Tempo until the host tells one, and after a resume without one.
    static constexpr float kDefaultTempo = 125.0f;
    // Tempo when the periodic query finds none.
    static constexpr float kRefreshDefaultTempo = 120.0f;

    ~ModulationEffect() override;

    void copyParameterDisplay(std::int32_t index, char* text) override;
    void onResume() override;

    // Asks the host for its time record: whether the current frame lies at a bar start.
    bool isBarStart();

    float hostTempo() const { return hostTempo_; }
    float effectRate() const { return effectRate_; }

protected:
    ModulationEffect(audioMasterCallback host, const char* effectName, std::int32_t uniqueId);

    // Runs the per-frame modulation over a block. Law::apply(left, right, m, depth) turns
    // one input frame into the output frame before the level, from the oscillator's
    // position m (0 at the wave's bottom, 1 at its top); Output puts it in the buffers.
    template <typename Law, typename Output>
    void processWith(float** inputs, float** outputs, std::int32_t frames);

private:
    void handleMidi(const MidiMessage& message) override;
    // The host's tempo in beats per minute, or fallback when it answers none (or nonsense).
    float queryTempo(float fallback);
    std::unique_ptr<TremoloOscillator> makeOscillator();
    // Steps of a frame before the gain law: tempo refresh, bar restart, oscillator.
    float nextModulation(const VstTimeInfo*& blockTime, bool& blockTimeAsked);

    float effectRate_;
    float hostTempo_ = kDefaultTempo;
    RandomSource random_;
    std::unique_ptr<TremoloOscillator> oscillator_;
    std::int32_t tempoCountdown_ = kTempoInterval;
    bool firstBarLatch_ = false;
};

template <typename Law, typename Output>
void ModulationEffect::processWith(float** inputs, float** outputs, std::int32_t frames)
{
    const float* inLeft = inputs[0];
    const float* inRight = inputs[1];
    float* outLeft = outputs[0];
    float* outRight = outputs[1];
    // The time record is asked for once per block: within one call it does not change.
    const VstTimeInfo* blockTime = nullptr;
    bool blockTimeAsked = false;
    for (std::int32_t i = 0; i < frames; ++i) {
        // Inputs are read before outputs are written: the buffers may be the same. The
        // gain may round a step above 1, which must not take the float range's edge past it.
        const float left = limitSampleRange(inLeft[i]);
        const float right = limitSampleRange(inRight[i]);
        const float v = nextModulation(blockTime, blockTimeAsked);
        const float m = (v + 1.0f) * 0.5f;
        const float level = live(kLevel);
        const StereoSample modulated = Law::apply(left, right, m, live(kDepth));
        Output::put(outLeft[i], modulated.left * level);
        Output::put(outRight[i], modulated.right * level);
    }
}

inline float ModulationEffect::nextModulation(const VstTimeInfo*& blockTime, bool& blockTimeAsked)
{
    if (--tempoCountdown_ <= 0) {
        hostTempo_ = queryTempo(kRefreshDefaultTempo);
        tempoCountdown_ = kTempoInterval;
    }
    if (live(kHostSync) > 0.5f) {
        if (!blockTimeAsked) {
            blockTime = hostTimeInfo(kBarStartTimeFilter);
            blockTimeAsked = true;
        }
        if (isBarStartAt(blockTime, firstBarLatch_))
            oscillator_->resetPhase();
    }
    const float rate = live(kFreqNote);
    if (live(kTempoSync) < 0.5f)
        return oscillator_->tick(rate * kMaxFrequencyHz, hostTempo_, live(kOscWave), false);
    return oscillator_->tick(rate, hostTempo_, live(kOscWave), true);
}
