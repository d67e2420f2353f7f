/*
 * Renders the demo loop into a stereo clip. Both channels are sized to the requested length and
 * zeroed, then the drum pattern and the chord progression are added, and the result is scaled to
 * the fixed peak level. Drums and chords draw from one Noise in that order, so swapping the two
 * calls or adding a draw changes every later random sample. Keeping the order keeps the output
 * identical from run to run.
 */
#include "DemoClip.h"

#include "ChordPad.h"
#include "Drums.h"
#include "Mix.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kSecondsPerBeat = 0.5;  // 120 bpm
constexpr int kBeatsPerBar = 4;
// Two bars of 4/4 make 8 beats, which is 4 s at 0.5 s a beat, so a 16 s clip holds the four chords
// once.
constexpr int kBeatsPerChord = 2 * kBeatsPerBar;

// Voiced to move by small steps from each chord to the next, and from the last back
// to the first.
constexpr Chord kProgression[] = {
    {45, {57, 60, 64, 67}},  // Am7
    {41, {53, 57, 60, 64}},  // Fmaj7
    {48, {55, 59, 64, 67}},  // Cmaj7
    {43, {55, 59, 62, 64}},  // G6
};

// Rounds to the nearest frame, so 1.25 s at 48000 Hz gives frame 60000.
std::int64_t frameAt(double seconds, int sampleRateHz)
{
    return std::llround(seconds * sampleRateHz);
}

void addDrums(StereoClip& clip, double seconds, Noise& noise)
{
    const int rate = clip.sampleRateHz;
    const std::vector<float> kickHit = kick(rate);
    // Starts a beat only if it falls before the end; its tail may still wrap to the start through
    // addSound.
    for (int beat = 0; beat * kSecondsPerBeat < seconds; ++beat) {
        const double time = beat * kSecondsPerBeat;
        addSound(clip, frameAt(time, rate), kickHit, 0.0f);
        if (beat % 2 == 1)
            addSound(clip, frameAt(time, rate), snare(rate, noise), 0.05f);
        // The off-beat eighths a little softer, and the hats a little to the right.
        addSound(clip, frameAt(time, rate), hiHat(rate, noise, 0.35f), 0.35f);
        // Skips an off-beat hat that would start at or past the end. With 1.2 s, the beat at 1.0 s
        // is kept but its off-beat at 1.25 s is not.
        if (time + 0.5 * kSecondsPerBeat < seconds)
            addSound(clip, frameAt(time + 0.5 * kSecondsPerBeat, rate), hiHat(rate, noise, 0.25f), 0.35f);
    }
}

void addChords(StereoClip& clip, double seconds, Noise& noise)
{
    const int rate = clip.sampleRateHz;
    const double secondsPerChord = kBeatsPerChord * kSecondsPerBeat;
    for (int index = 0; index * secondsPerChord < seconds; ++index) {
        const double start = index * secondsPerChord;
        const double end = std::min(start + secondsPerChord, seconds);
        // The hold is a difference of rounded frames, so each chord starts exactly where the
        // previous hold ends. The last chord is cut at the clip's end, and index % 4 cycles
        // through the progression.
        addChord(clip, kProgression[index % 4], frameAt(start, rate), frameAt(end, rate) - frameAt(start, rate), noise);
    }
}

}  // namespace

StereoClip renderDemoClip(const DemoClipSettings& settings)
{
    StereoClip clip;
    clip.sampleRateHz = settings.sampleRateHz;
    const std::size_t frames = static_cast<std::size_t>(frameAt(settings.seconds, settings.sampleRateHz));
    clip.left.assign(frames, 0.0f);
    clip.right.assign(frames, 0.0f);
    Noise noise;
    addDrums(clip, settings.seconds, noise);
    addChords(clip, settings.seconds, noise);
    // Normalising last scales drums and chords together, so their balance is kept and only the
    // overall level changes.
    normalizePeak(clip, kDemoClipPeakDb);
    return clip;
}
