/*
 * Owns one zeroed block of floats split into input channels, then output channels, each maxFrames
 * long, plus the pointer arrays a process call takes. The fill functions write a constant or
 * seeded noise into the first frames of every channel on one side. copyInputsToOutputs prepares
 * in-place processing. After a call, nonFiniteOutput scans the outputs and formats the first bad
 * sample with sampleText.
 */
#include "AudioBuffers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// A maxFrames below 1 becomes 1, so every channel has room for at least one sample.
AudioBuffers::AudioBuffers(int inputs, int outputs, int maxFrames) : maxFrames_(std::max(maxFrames, 1))
{
    const int in = std::max(inputs, 2);
    const int out = std::max(outputs, 2);
    const auto frames = static_cast<std::size_t>(maxFrames_);
    // One allocation holds all channels: 2 inputs, 2 outputs and 512 frames make 2048 floats, with
    // inputs at offsets 0 and 512 and outputs at 1024 and 1536.
    samples_.assign(static_cast<std::size_t>(in + out) * frames, 0.0f);
    for (int c = 0; c < in; ++c)
        inputs_.push_back(samples_.data() + static_cast<std::size_t>(c) * frames);
    for (int c = 0; c < out; ++c)
        outputs_.push_back(samples_.data() + static_cast<std::size_t>(in + c) * frames);
    // Input c shares output c's memory where that output exists: 4 inputs and 2 outputs give
    // output 0, output 1, input 2, input 3.
    for (int c = 0; c < in; ++c)
        inPlace_.push_back(c < out ? outputs_[static_cast<std::size_t>(c)] : inputs_[static_cast<std::size_t>(c)]);
}

void AudioBuffers::copyInputsToOutputs(int frames)
{
    // Only channels that exist on both sides are copied. frames is not clamped, so it must not
    // exceed maxFrames().
    const int shared = std::min(inputCount(), outputCount());
    for (int c = 0; c < shared; ++c)
        std::copy(input(c), input(c) + frames, output(c));
}

void AudioBuffers::fillInputs(float value, int frames)
{
    for (float* channel : inputs_)
        std::fill(channel, channel + frames, value);
}

void AudioBuffers::fillInputsWithNoise(ValidationRandom& random, float amplitude, int frames)
{
    for (float* channel : inputs_) {
        for (int i = 0; i < frames; ++i)
            channel[i] = random.signedUnit() * amplitude;
    }
}

void AudioBuffers::fillOutputs(float value, int frames)
{
    for (float* channel : outputs_)
        std::fill(channel, channel + frames, value);
}

void AudioBuffers::fillOutputsWithNoise(ValidationRandom& random, float amplitude, int frames)
{
    for (float* channel : outputs_) {
        for (int i = 0; i < frames; ++i)
            channel[i] = random.signedUnit() * amplitude;
    }
}

std::string AudioBuffers::nonFiniteOutput(int outputs, int frames) const
{
    // Negative counts scan nothing, and counts above outputCount() are cut to it. frames is used
    // as given.
    const int channels = std::min(std::max(outputs, 0), outputCount());
    for (int c = 0; c < channels; ++c) {
        const float* samples = output(c);
        for (int i = 0; i < frames; ++i) {
            if (!std::isfinite(samples[i]))
                return sampleText(samples[i]) + " at output " + std::to_string(c + 1) + ", frame " + std::to_string(i);
        }
    }
    return "";
}

std::string sampleText(float value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "+Inf" : "-Inf";
    char text[32];
    // Nine significant digits are enough to tell any two floats apart.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}
