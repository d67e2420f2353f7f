/*
 * Synthesises the three drum hits as mono float buffers of fixed duration at the given rate. Each
 * hit shapes a tone or filtered noise with exponential decays and a short linear onset. Snare and
 * hi-hat consume samples from the caller's Noise, so every call gives a different hit and advances
 * the shared sequence. The kick takes no noise, so it gives the same samples on each call at one
 * rate.
 */
#include "Drums.h"

#include "OnePole.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTwoPi = 6.2831853f;

std::vector<float> silence(int sampleRateHz, float seconds)
{
    // Zeroed samples whose length is truncated to whole frames, for example 0.4 s at 48000 Hz
    // gives 19200.
    return std::vector<float>(static_cast<std::size_t>(seconds * static_cast<float>(sampleRateHz)));
}

}  // namespace

std::vector<float> kick(int sampleRateHz)
{
    std::vector<float> sound = silence(sampleRateHz, 0.4f);
    const float dt = 1.0f / static_cast<float>(sampleRateHz);
    float phase = 0.0f;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const float t = static_cast<float>(i) * dt;
        // Starts at 150 Hz and falls toward 45 Hz with a 30 ms time constant. Because the phase is
        // accumulated rather than computed from t, the changing pitch stays continuous.
        const float frequencyHz = 45.0f + 105.0f * std::exp(-t / 0.03f);
        phase += kTwoPi * frequencyHz * dt;
        // A 2 ms onset instead of a step: the click stays out.
        const float envelope = std::min(1.0f, t / 0.002f) * std::exp(-t / 0.12f);
        // tanh keeps every sample strictly inside (-1, 1) however hard the 1.5 drive pushes the
        // peaks.
        sound[i] = std::tanh(1.5f * std::sin(phase) * envelope);
    }
    return sound;
}

std::vector<float> snare(int sampleRateHz, Noise& noise)
{
    std::vector<float> sound = silence(sampleRateHz, 0.25f);
    const float dt = 1.0f / static_cast<float>(sampleRateHz);
    OnePole filter(1500.0f, sampleRateHz);
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const float t = static_cast<float>(i) * dt;
        const float tone = 0.45f * std::sin(kTwoPi * 185.0f * t) * std::exp(-t / 0.04f);
        const float rattle = 0.6f * filter.highPass(noise.next()) * std::exp(-t / 0.06f);
        // A 1 ms linear ramp multiplies both parts. At 48000 Hz this reaches full level after 48
        // samples.
        sound[i] = std::min(1.0f, t / 0.001f) * (tone + rattle);
    }
    return sound;
}

std::vector<float> hiHat(int sampleRateHz, Noise& noise, float level)
{
    std::vector<float> sound = silence(sampleRateHz, 0.06f);
    const float dt = 1.0f / static_cast<float>(sampleRateHz);
    OnePole first(7000.0f, sampleRateHz);
    OnePole second(7000.0f, sampleRateHz);
    // The two high-passes leave about a third of the noise's peak.
    const float gain = 3.3f * level;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const float t = static_cast<float>(i) * dt;
        // Each sample draws a fresh noise value, so this consumes as many noise samples as the hit
        // has frames (2880 at 48000 Hz).
        sound[i] = gain * second.highPass(first.highPass(noise.next())) * std::exp(-t / 0.015f);
    }
    return sound;
}
