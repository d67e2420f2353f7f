// The audio a validation check processes: as many input and output channels as the
// plug-in declares (at least two of each: plug-ins that declare one may touch a pair),
// each maxFrames long, with the pointer arrays hosts pass, separate or in place.
#pragma once

#include "ValidationRandom.h"

#include <cstddef>
#include <string>
#include <vector>

class AudioBuffers {
public:
    AudioBuffers(int inputs, int outputs, int maxFrames);
    // Moved, the pointer arrays still point at the samples, which move with them.
    AudioBuffers(AudioBuffers&&) = default;
    AudioBuffers(const AudioBuffers&) = delete;
    AudioBuffers& operator=(const AudioBuffers&) = delete;

    int inputCount() const { return static_cast<int>(inputs_.size()); }
    int outputCount() const { return static_cast<int>(outputs_.size()); }
    int maxFrames() const { return maxFrames_; }

    float** inputs() { return inputs_.data(); }
    float** outputs() { return outputs_.data(); }
    // Inputs that are the output buffers where there is an output of the same number:
    // processing in place. copyInputsToOutputs() first gives them the input.
    float** inPlaceInputs() { return inPlace_.data(); }
    void copyInputsToOutputs(int frames);

    float* input(int channel) { return inputs_[static_cast<std::size_t>(channel)]; }
    float* output(int channel) { return outputs_[static_cast<std::size_t>(channel)]; }
    const float* output(int channel) const { return outputs_[static_cast<std::size_t>(channel)]; }

    // Every input channel the same kind of signal.
    void fillInputs(float value, int frames);
    void fillInputsWithNoise(ValidationRandom& random, float amplitude, int frames);
    void fillOutputs(float value, int frames);
    void fillOutputsWithNoise(ValidationRandom& random, float amplitude, int frames);

    // The first non-finite output sample among the first frames of the first outputs
    // channels, as "NaN at output 2, frame 17"; "" when all are finite.
    std::string nonFiniteOutput(int outputs, int frames) const;
    // Whether every output sample is finite.
    bool outputsFinite(int outputs, int frames) const { return nonFiniteOutput(outputs, frames).empty(); }

private:
    int maxFrames_;
    std::vector<float> samples_;
    std::vector<float*> inputs_;
    std::vector<float*> outputs_;
    std::vector<float*> inPlace_;
};

// "NaN", "+Inf", "-Inf" or the number.
std::string sampleText(float value);
