/*
 * Mixes mono sounds into a clip with constant-power panning and writes that wrap around the end.
 * It also rescales the whole clip to a peak level given in decibels below full scale.
 */
#include "Mix.h"

#include <algorithm>
#include <cmath>

void addSound(StereoClip& clip, std::int64_t startFrame, const std::vector<float>& sound, float pan)
{
    const std::size_t frames = clip.frames();
    if (frames == 0)
        return;
    // Maps pan -1..1 onto an angle of 0..π/2. At pan 0 the angle is π/4 and both gains are about
    // 0.707, so their squares always sum to 1.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
    const float leftGain = std::cos(angle);
    const float rightGain = std::sin(angle);
    // A start past the end wraps around, so frame 100 in a 96-frame clip begins at index 4.
    std::size_t index = static_cast<std::size_t>(startFrame % static_cast<std::int64_t>(frames));
    for (const float sample : sound) {
        clip.left[index] += sample * leftGain;
        clip.right[index] += sample * rightGain;
        if (++index == frames)
            index = 0;
    }
}

void normalizePeak(StereoClip& clip, float peakDb)
{
    float peak = 0.0f;
    for (const float sample : clip.left)
        peak = std::max(peak, std::fabs(sample));
    for (const float sample : clip.right)
        peak = std::max(peak, std::fabs(sample));
    if (peak == 0.0f)
        return;
    // Gain for -3 dB is about 0.708 / peak, which puts the largest magnitude in either channel at
    // that level.
    const float gain = std::pow(10.0f, peakDb / 20.0f) / peak;
    for (float& sample : clip.left)
        sample *= gain;
    for (float& sample : clip.right)
        sample *= gain;
}
