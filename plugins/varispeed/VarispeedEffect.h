// Wibbo: the left input is written into a ring buffer and read back at a speed that a
// sine swings around 1, forwards or backwards, with or without linear interpolation;
// the value read, times the level, goes to both outputs.
#pragma once

#include "FoldedSineOscillator.h"
#include "RecursiveSineOscillator.h"
#include "VarispeedParameters.h"

#include "host/SuiteEffect.h"
#include "host/ParameterBank.h"

#include "dsp/InterpolatingTable.h"

#include <atomic>
#include <cstdint>

// One frame on its way through the effect.
struct StereoFrame {
    float left;
    float right;
};

class VarispeedEffect final : public SuiteEffect {
public:
    using Parameters = ParameterBank<kVarispeedParameterCount, kVarispeedProgramCount>;
    using Program = Parameters::Program;
    static constexpr std::int32_t kUniqueId = fourCharCode("WBO1");
    static constexpr std::int32_t kVendorVersion = 100;

    explicit VarispeedEffect(audioMasterCallback host);
    ~VarispeedEffect() override;

    void setParameterValue(std::int32_t index, float value) override;
    float parameterValue(std::int32_t index) override;
    void processAdding(float** inputs, float** outputs, std::int32_t frames) override;
    void processOverwriting(float** inputs, float** outputs, std::int32_t frames) override;
    void selectProgram(std::int32_t program) override;
    void renameProgram(char* name) override;
    void copyProgramName(char* text) override;
    void copyParameterLabel(std::int32_t index, char* text) override;
    void copyParameterDisplay(std::int32_t index, char* text) override;
    void copyParameterName(std::int32_t index, char* text) override;
    void onSuspend() override;
    void onResume() override;
    std::int32_t handleEvents(VstEvents* events) override;
    bool copyProgramTo(std::int32_t destination) override;

    // "Forwards" from 0.5 up, else "Backwards" (the buffer needs 10 bytes).
    virtual void formatDirection(float value, char* text);
    // "   On   " from 0.5 up, else "   Off  ".
    virtual void formatOnOff(float value, char* text);

    // The sample rate at construction, which the oscillators and the frequency texts
    // keep for the effect's lifetime.
    std::int32_t nominalRate() const { return nominalRate_; }
    // The frame between blocks: (0, 0).
    const StereoFrame& frame() const { return frame_; }

private:
    float live(std::int32_t index) const { return parameters_.live(index); }
    // There is one program, so the current program is always program 0.
    Program& program() { return parameters_.program(0); }
    // Runs the frames, adding to the outputs or overwriting them.
    void processBlock(float** inputs, float** outputs, std::int32_t frames, bool adding);
    // Writes the frame's left value into the ring and replaces both values by the one
    // read. folded is the block's working copy of the folded oscillator.
    void processFrame(StereoFrame& frame, FoldedSineOscillator& folded);

    Parameters parameters_{kVarispeedDefaults};
    const std::int32_t nominalRate_;
    StereoFrame frame_{0.0f, 0.0f};
    RecursiveSineOscillator recursive_;
    FoldedSineOscillator folded_;
    InterpolatingTable ringBuffer_;
};
