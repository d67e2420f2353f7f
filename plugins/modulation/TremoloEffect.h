// vorTrem: swings the gain of a stereo signal between 1 - depth and 1.
#pragma once

#include "ModulationEffect.h"

class TremoloEffect final : public ModulationEffect {
public:
    static constexpr std::int32_t kUniqueId = fourCharCode("VORT");

    explicit TremoloEffect(audioMasterCallback host);

    void processAdding(float** inputs, float** outputs, std::int32_t frames) override;
    void processOverwriting(float** inputs, float** outputs, std::int32_t frames) override;

    // One gain for both channels: m x depth + (1 - depth), formed per channel as
    // in x m x depth + in x (1 - depth).
    struct GainLaw {
        static StereoSample apply(float left, float right, float m, float depth)
        {
            const float rest = 1.0f - depth;
            return {left * m * depth + left * rest, right * m * depth + right * rest};
        }
        // Four frames, each lane as apply.
        static void apply4(__m128& left, __m128& right, __m128 m, __m128 depth, __m128 rest)
        {
            left = _mm_add_ps(_mm_mul_ps(_mm_mul_ps(left, m), depth), _mm_mul_ps(left, rest));
            right = _mm_add_ps(_mm_mul_ps(_mm_mul_ps(right, m), depth), _mm_mul_ps(right, rest));
        }
    };
};
