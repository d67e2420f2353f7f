// Two channels of audio for feeding and collecting a plug-in's blocks.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

// The constructors give both channels the same length, and frames() reads only the left channel,
// so the two must stay equal.
struct StereoBuffer {
    std::vector<float> left;
    std::vector<float> right;

    StereoBuffer() = default;
    explicit StereoBuffer(std::size_t frames, float leftValue = 0.0f, float rightValue = 0.0f)
        : left(frames, leftValue), right(frames, rightValue)
    {
    }
    // Frame i holds (leftOf(i), rightOf(i)).
    static StereoBuffer generate(std::size_t frames, const std::function<float(std::size_t)>& leftOf,
                                 const std::function<float(std::size_t)>& rightOf)
    {
        // The buffer is built zero-filled and each frame is then overwritten. For example,
        // generate(3, i -> i, i -> -i) gives left 0, 1, 2 and right 0, -1, -2.
        StereoBuffer buffer(frames);
        for (std::size_t i = 0; i < frames; ++i) {
            buffer.left[i] = leftOf(i);
            buffer.right[i] = rightOf(i);
        }
        return buffer;
    }

    std::size_t frames() const { return left.size(); }
};
