// The audio a plug-in processes: as many input and output buffers as its record
// declares, each a block long, allocated once. There are at least two of each: some
// plug-ins that declare one channel still touch a pair.
#pragma once

#include "host/AEffect.h"

#include <cstddef>
#include <vector>

class PluginBuffers {
public:
    static constexpr int kMaxChannels = 4096;

    // The record's counts; throw FxError for a count below 0 or above kMaxChannels.
    static int inputCount(const AEffect& record);
    static int outputCount(const AEffect& record);

    // Buffers for at least that many inputs and outputs.
    PluginBuffers(int inputs, int outputs, std::size_t blockFrames);

    std::size_t blockFrames() const { return blockFrames_; }
    int inputBuffers() const { return static_cast<int>(inputs_.size()); }
    float* input(int index) { return inputs_[static_cast<std::size_t>(index)]; }
    const float* output(int index) const { return outputs_[static_cast<std::size_t>(index)]; }

    // Pointer arrays for processing the part of the block that starts at offset.
    float** inputsFrom(std::size_t offset);
    float** outputsFrom(std::size_t offset);
    void clearOutputs(std::size_t offset, std::size_t frames);

    // Throws FxError when the record now declares more channels than there are buffers.
    void checkFits(const AEffect& record) const;

private:
    std::size_t blockFrames_;
    std::vector<float> samples_;  // every input, then every output, one after another
    std::vector<float*> inputs_;
    std::vector<float*> outputs_;
    std::vector<float*> inputsFrom_;
    std::vector<float*> outputsFrom_;
};
