// Wibbo: the left input is written into a ring buffer and read back at a speed that a
// sine swings around 1, forwards or backwards, with or without linear interpolation;
// the value read, times the level, goes to both outputs.
#pragma once

#include "FoldedSineOscillator.h"
#include "RecursiveSineOscillator.h"
#include "VarispeedParameters.h"

#include "host/OutputMode.h"
#include "host/ParameterEffect.h"

#include "dsp/InterpolatingTable.h"

#include <atomic>
#include <cstdint>

// One frame on its way through the effect.
struct StereoFrame {
    float left;
    float right;
};

class VarispeedEffect final : public ParameterEffect<kVarispeedParameterCount, kVarispeedProgramCount> {
public:    static constexpr std::int32_t kUniqueId = fourCharCode("WBO1");
    static constexpr std::int32_t kVendorVersion = 100;

    explicit VarispeedEffect(audioMasterCallback host);
    ~VarispeedEffect() override;

    void processAdding(float** inputs, float** outputs, std::int32_t frames) override;
    void processOverwriting(float** inputs, float** outputs, std::int32_t frames) override;
    void copyParameterDisplay(std::int32_t index, char* text) override;
    void onResume() override;

    // "Forwards" from 0.5 up, else "Backwards" (the buffer needs 10 bytes).
    void formatDirection(float value, char* text);

    // The sample rate at construction, which the oscillators and the frequency texts
    // keep for the effect's lifetime.
    std::int32_t nominalRate() const { return nominalRate_; }
    // The frame between blocks: (0, 0).
    const StereoFrame& frame() const { return frame_; }

private:
    void handleMidi(const MidiMessage& message) override;
    // The parameters as a block reads them, once at its start.
    struct BlockSettings {
        float frequency;
        float swing;
        float direction;
        float level;
    };
    // Runs the frames; Output adds them to the outputs or overwrites them.
    template <typename Output>
    void processBlock(float** inputs, float** outputs, std::int32_t frames);
    // The frame loop for one choice of oscillator and read.
    template <typename Output, bool Recursive, bool Interpolated>
    void runFrames(float** inputs, float** outputs, std::int32_t frames, const BlockSettings& settings);

    const std::int32_t nominalRate_;
    StereoFrame frame_{0.0f, 0.0f};
    RecursiveSineOscillator recursive_;
    FoldedSineOscillator folded_;
    InterpolatingTable ringBuffer_;
};
