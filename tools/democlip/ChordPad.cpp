#include "ChordPad.h"

#include "Mix.h"
#include "OnePole.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float kAttackSeconds = 0.6f;
constexpr float kReleaseSeconds = 0.5f;
constexpr float kDetuneCents = 7.0f;
constexpr float kCutoffHz = 1400.0f;
constexpr float kVoiceLevel = 0.085f;
constexpr float kBassLevel = 0.25f;

float noteHz(int note)
{
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

// The correction that removes most of a saw's aliasing around its jump (phase in
// [0, 1), step = frequency / sample rate).
float polyBlep(float phase, float step)
{
    if (phase < step) {
        const float t = phase / step;
        return t + t - t * t - 1.0f;
    }
    if (phase > 1.0f - step) {
        const float t = (phase - 1.0f) / step;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// Rises over the attack, holds, falls over the release, along raised-cosine curves.
float envelope(std::size_t frame, std::size_t attackFrames, std::size_t holdFrames, std::size_t releaseFrames)
{
    const float pi = 3.14159265f;
    if (frame < attackFrames)
        return 0.5f - 0.5f * std::cos(pi * static_cast<float>(frame) / static_cast<float>(attackFrames));
    if (frame < holdFrames)
        return 1.0f;
    const float released = static_cast<float>(frame - holdFrames) / static_cast<float>(releaseFrames);
    return 0.5f + 0.5f * std::cos(pi * std::min(released, 1.0f));
}

// One saw at the note's pitch, detuned by cents, with its own random start phase.
std::vector<float> sawVoice(int sampleRateHz, int note, float cents, float level, float cutoffHz,
                            std::size_t holdFrames, Noise& noise)
{
    const std::size_t releaseFrames = static_cast<std::size_t>(kReleaseSeconds * static_cast<float>(sampleRateHz));
    const std::size_t attackFrames =
        std::min(holdFrames, static_cast<std::size_t>(kAttackSeconds * static_cast<float>(sampleRateHz)));
    const float step = noteHz(note) * std::pow(2.0f, cents / 1200.0f) / static_cast<float>(sampleRateHz);
    OnePole first(cutoffHz, sampleRateHz);
    OnePole second(cutoffHz, sampleRateHz);
    float phase = 0.5f * (noise.next() + 1.0f) * 0.999f;
    std::vector<float> sound(holdFrames + releaseFrames);
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const float saw = 2.0f * phase - 1.0f - polyBlep(phase, step);
        phase += step;
        if (phase >= 1.0f)
            phase -= 1.0f;
        sound[i] = level * envelope(i, attackFrames, holdFrames, releaseFrames) * second.lowPass(first.lowPass(saw));
    }
    return sound;
}

}  // namespace

void addChord(StereoClip& clip, const Chord& chord, std::int64_t startFrame, std::int64_t holdFrames, Noise& noise)
{
    const std::size_t hold = static_cast<std::size_t>(std::max<std::int64_t>(holdFrames, 1));
    const int rate = clip.sampleRateHz;
    // Darker and centred, so the low end stays where the kick is.
    addSound(clip, startFrame, sawVoice(rate, chord.bassNote, 0.0f, kBassLevel, 0.25f * kCutoffHz, hold, noise), 0.0f);
    for (int i = 0; i < 4; ++i) {
        // Notes spread from left to right, each note's two saws on either side of it.
        const float pan = -0.45f + 0.3f * static_cast<float>(i);
        for (const float side : {-1.0f, 1.0f}) {
            addSound(clip, startFrame,
                     sawVoice(rate, chord.notes[i], side * kDetuneCents, kVoiceLevel, kCutoffHz, hold, noise),
                     pan + 0.3f * side);
        }
    }
}
