/*
 * Holds every channel of one plug-in's audio in a single allocation and hands out the pointer
 * arrays its processing call takes. inputCount and outputCount check the counts in the plug-in's
 * record first. The constructor then lays the channels out one block apart, and inputsFrom and
 * outputsFrom shift the same arrays to a frame offset, so a block can be processed in parts
 * without copying. checkFits later compares the record with the buffers that were allocated.
 */
#include "PluginBuffers.h"

#include "FxError.h"

#include <algorithm>

namespace {

int checkedCount(std::int32_t count, const char* what)
{
    if (count < 0 || count > PluginBuffers::kMaxChannels)
        throw failure("the plug-in declares " + std::to_string(count) + " " + what + "; fxhost takes 0 to " +
                      std::to_string(PluginBuffers::kMaxChannels));
    return count;
}

std::vector<float*> starts(float* first, std::size_t count, std::size_t stride)
{
    std::vector<float*> pointers(count);
    for (std::size_t i = 0; i < count; ++i)
        pointers[i] = first + i * stride;
    return pointers;
}

}  // namespace

int PluginBuffers::inputCount(const AEffect& record)
{
    return checkedCount(record.numInputs, "inputs");
}

int PluginBuffers::outputCount(const AEffect& record)
{
    return checkedCount(record.numOutputs, "outputs");
}

PluginBuffers::PluginBuffers(int inputCount, int outputCount, std::size_t blockFrames) : blockFrames_(blockFrames)
{
    // At least two of each are allocated. With 1 input, 1 output and 512 frames, samples_ holds
    // (2+2)×512 = 2048 floats.
    const auto inputs = static_cast<std::size_t>(std::max(inputCount, 2));
    const auto outputs = static_cast<std::size_t>(std::max(outputCount, 2));
    samples_.assign((inputs + outputs) * blockFrames, 0.0f);
    // Input i starts at i×blockFrames, and the outputs follow the last input, so each channel is
    // one contiguous block. The pointers stay valid because samples_ is not resized after this.
    inputs_ = starts(samples_.data(), inputs, blockFrames);
    outputs_ = starts(samples_.data() + inputs * blockFrames, outputs, blockFrames);
    // These copies only give the offset arrays their size; each call to inputsFrom or outputsFrom
    // overwrites every entry.
    inputsFrom_ = inputs_;
    outputsFrom_ = outputs_;
}

float** PluginBuffers::inputsFrom(std::size_t offset)
{
    // Each call rewrites the same array, so a returned pointer serves only until the next call.
    // The offset plus the frames processed must stay within blockFrames.
    for (std::size_t i = 0; i < inputs_.size(); ++i)
        inputsFrom_[i] = inputs_[i] + offset;
    return inputsFrom_.data();
}

float** PluginBuffers::outputsFrom(std::size_t offset)
{
    for (std::size_t i = 0; i < outputs_.size(); ++i)
        outputsFrom_[i] = outputs_[i] + offset;
    return outputsFrom_.data();
}

void PluginBuffers::clearOutputs(std::size_t offset, std::size_t frames)
{
    // Clears every allocated output, including the extra ones beyond those the plug-in declared.
    for (float* output : outputs_)
        std::fill_n(output + offset, frames, 0.0f);
}

void PluginBuffers::checkFits(const AEffect& record) const
{
    // Only growth is refused; fewer channels than were allocated still fit.
    if (record.numInputs > static_cast<std::int32_t>(inputs_.size()) ||
        record.numOutputs > static_cast<std::int32_t>(outputs_.size()))
        throw failure("the plug-in changed its channel counts while processing (now " +
                      std::to_string(record.numInputs) + " inputs, " + std::to_string(record.numOutputs) + " outputs)");
}
