// Peak and RMS of everything written, over every channel, in dBFS; non-finite samples
// (NaN, infinities) are counted apart and left out of both. For a PCM file it counts
// the samples its integers cannot hold, which the writer clips.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>

class LevelMeter {
public:
    // pcmBits: the width of the file's integers; 0 for a float file, which clips nothing.
    explicit LevelMeter(int pcmBits = 0)
    {
        if (pcmBits > 0) {
            // Rounding to the nearest integer reaches above the top one from half a step
            // below full scale, and below the bottom one from half a step beyond it.
            const double fullScale = std::ldexp(1.0, pcmBits - 1);
            clipHigh_ = (fullScale - 0.5) / fullScale;
            clipLow_ = -(fullScale + 0.5) / fullScale;
        }
    }

    void add(const float* samples, std::size_t count)
    {
        // Locals and four partial sums keep the loop free of a long add chain.
        float peak = peak_;
        double sums[4] = {};
        std::size_t finite = 0;
        std::size_t clipped = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const float v = samples[i];
            const float level = std::fabs(v);
            // False for NaN too.
            if (!(level <= FLT_MAX))
                continue;
            ++finite;
            clipped += v >= clipHigh_ || v < clipLow_ ? 1 : 0;
            peak = level <= peak ? peak : level;
            sums[i % 4] += static_cast<double>(v) * v;
        }
        peak_ = peak;
        sumOfSquares_ += (sums[0] + sums[1]) + (sums[2] + sums[3]);
        count_ += finite;
        nonFinite_ += count - finite;
        clipped_ += clipped;
    }

    double peakDb() const { return decibels(peak_); }
    double rmsDb() const { return decibels(count_ ? std::sqrt(sumOfSquares_ / static_cast<double>(count_)) : 0.0); }
    std::uint64_t nonFiniteSamples() const { return nonFinite_; }
    std::uint64_t clippedSamples() const { return clipped_; }

private:
    static double decibels(double level) { return level > 0.0 ? 20.0 * std::log10(level) : -INFINITY; }

    float peak_ = 0.0f;
    double sumOfSquares_ = 0.0;
    std::size_t count_ = 0;
    std::uint64_t nonFinite_ = 0;
    std::uint64_t clipped_ = 0;
    double clipHigh_ = INFINITY;
    double clipLow_ = -INFINITY;
};
