// Peak and RMS of everything written, over both channels, in dBFS.
#pragma once

#include <cmath>
#include <cstddef>

class LevelMeter {
public:
    void add(const float* samples, std::size_t count)
    {
        // Locals and four partial sums keep the loop free of a long add chain.
        float peak = peak_;
        double sums[4] = {};
        std::size_t i = 0;
        for (; i + 4 <= count; i += 4) {
            for (std::size_t lane = 0; lane < 4; ++lane) {
                const float v = samples[i + lane];
                // A NaN sample makes the peak NaN: it is reported, not hidden.
                peak = std::fabs(v) <= peak ? peak : std::fabs(v);
                sums[lane] += static_cast<double>(v) * v;
            }
        }
        for (; i < count; ++i) {
            const float v = samples[i];
            peak = std::fabs(v) <= peak ? peak : std::fabs(v);
            sums[0] += static_cast<double>(v) * v;
        }
        peak_ = peak;
        sumOfSquares_ += (sums[0] + sums[1]) + (sums[2] + sums[3]);
        count_ += count;
    }

    double peakDb() const { return decibels(peak_); }
    double rmsDb() const { return decibels(count_ ? std::sqrt(sumOfSquares_ / static_cast<double>(count_)) : 0.0); }

private:
    static double decibels(double level) { return level > 0.0 ? 20.0 * std::log10(level) : -INFINITY; }

    float peak_ = 0.0f;
    double sumOfSquares_ = 0.0;
    std::size_t count_ = 0;
};
