// What the harness holds the plug-ins to in their audio: once the input has been finite
// for a second, every output sample is finite. It counts the frames since the input last
// carried a NaN or an infinity; a new effect starts with no such frame behind it.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

class FiniteOutputWatch {
public:
    // A second at the rate the host told, and at least 44100 frames (the rate the plug-ins
    // fall back to), at most 192000: longer than any plug-in keeps audio.
    void setSampleRate(float rate)
    {
        window_ = rate >= 44100.0f && rate <= 192000.0f ? static_cast<std::int64_t>(rate) : 44100;
    }
    void startEffect() { finiteFrames_ = kNoBadFrame; }

    // Walks one call's frames; answers the first frame whose output should be finite and
    // is not, or -1. In an adding call on the input's own buffers the output is the input
    // plus the effect's, which the host's own sum may overflow: there only inputs well
    // inside the float range count as finite.
    std::int32_t firstBadFrame(const float* const inputs[2], const float* const outputs[2], std::int32_t frames,
                               bool sumsIntoInput)
    {
        const float limit = sumsIntoInput ? std::numeric_limits<float>::max() / 4.0f
                                          : std::numeric_limits<float>::max();
        std::int32_t bad = -1;
        for (std::int32_t i = 0; i < frames; ++i) {
            const bool finite = std::fabs(inputs[0][i]) <= limit && std::fabs(inputs[1][i]) <= limit;
            finiteFrames_ = finite ? finiteFrames_ + 1 : 0;
            if (bad < 0 && finiteFrames_ >= window_ &&
                !(std::isfinite(outputs[0][i]) && std::isfinite(outputs[1][i])))
                bad = i;
        }
        return bad;
    }

    std::int64_t window() const { return window_; }

private:
    static constexpr std::int64_t kNoBadFrame = std::numeric_limits<std::int64_t>::max() / 2;

    std::int64_t window_ = 44100;
    std::int64_t finiteFrames_ = kNoBadFrame;
};
