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

#include <xmmintrin.h>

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
    void onTempoKnownAfterResume() override;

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
    // What holds through one block: its length, the oscillator settings, and the bar
    // restarts its time record asks for after the first frame.
    struct BlockState {
        std::int32_t frames;
        bool hostSync;
        bool freeRunning;
        float rate;
        float wave;
        bool restartLater;
    };
    // Frames per pass of the oscillator before the gain law.
    static constexpr std::int32_t kRunFrames = 256;

    // The oscillator's values for frames start to start + count of the block, with each
    // frame's steps before the gain law in order: tempo refresh every kTempoInterval
    // frames, bar restart, oscillator. Frames between those events run in one go.
    void modulate(BlockState& block, std::int32_t start, std::int32_t count, float* out);
    // The tempo refresh's countdown, one frame of it.
    void countTempoFrame();
    // count oscillator frames at the block's settings.
    void oscillate(const BlockState& block, float* out, std::int32_t count);
    // Whether every output either is an input (or the other output) or lies apart from it.
    static bool laneSafe(const float* inLeft, const float* inRight, const float* outLeft, const float* outRight,
                         std::int32_t frames);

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
    // The parameters hold for the whole block.
    BlockState block{};
    block.frames = frames;
    block.hostSync = live(kHostSync) > 0.5f;
    block.freeRunning = live(kTempoSync) < 0.5f;
    block.rate = live(kFreqNote);
    block.wave = live(kOscWave);
    const float depth = live(kDepth);
    const float level = live(kLevel);
    // Four frames at a time unless an output overlaps another buffer other than in place.
    const bool vector = laneSafe(inLeft, inRight, outLeft, outRight, frames);
    float modulation[kRunFrames];
    for (std::int32_t start = 0; start < frames; start += kRunFrames) {
        const std::int32_t count = frames - start < kRunFrames ? frames - start : kRunFrames;
        modulate(block, start, count, modulation);
        std::int32_t i = 0;
        if (vector) {
            const __m128 one = _mm_set1_ps(1.0f);
            const __m128 half = _mm_set1_ps(0.5f);
            const __m128 depths = _mm_set1_ps(depth);
            const __m128 rests = _mm_set1_ps(1.0f - depth);
            const __m128 levels = _mm_set1_ps(level);
            const __m128 lowest = _mm_set1_ps(-kLargestSample);
            const __m128 highest = _mm_set1_ps(kLargestSample);
            for (; i + 4 <= count; i += 4) {
                const std::int32_t f = start + i;
                // limitSampleRange four at a time; the operand order lets NaN through as it does.
                __m128 left = _mm_min_ps(highest, _mm_max_ps(lowest, _mm_loadu_ps(inLeft + f)));
                __m128 right = _mm_min_ps(highest, _mm_max_ps(lowest, _mm_loadu_ps(inRight + f)));
                const __m128 m = _mm_mul_ps(_mm_add_ps(_mm_loadu_ps(modulation + i), one), half);
                Law::apply4(left, right, m, depths, rests);
                Output::put4(outLeft + f, _mm_mul_ps(left, levels));
                Output::put4(outRight + f, _mm_mul_ps(right, levels));
            }
        }
        for (; i < count; ++i) {
            const std::int32_t f = start + i;
            // Inputs are read before outputs are written: the buffers may be the same. The
            // gain may round a step above 1, which must not take the float range's edge past it.
            const float left = limitSampleRange(inLeft[f]);
            const float right = limitSampleRange(inRight[f]);
            const float m = (modulation[i] + 1.0f) * 0.5f;
            const StereoSample modulated = Law::apply(left, right, m, depth);
            Output::put(outLeft[f], modulated.left * level);
            Output::put(outRight[f], modulated.right * level);
        }
    }
}
