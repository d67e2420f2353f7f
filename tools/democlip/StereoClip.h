// A clip being mixed: two channels of float samples at one sample rate.
#pragma once

#include <cstddef>
#include <vector>

struct StereoClip {
    int sampleRateHz = 48000;
    std::vector<float> left;
    std::vector<float> right;

    std::size_t frames() const { return left.size(); }
};
