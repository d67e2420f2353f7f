// vorPan: moves a stereo signal between the channels, each output made only from its
// own input; the two gains always sum to 2 - depth.
#pragma once

#include "ModulationEffect.h"

class PannerEffect final : public ModulationEffect {
public:
    static constexpr std::int32_t kUniqueId = fourCharCode("VORP");

    explicit PannerEffect(audioMasterCallback host);

    void processAdding(float** inputs, float** outputs, std::int32_t frames) override;
    void processOverwriting(float** inputs, float** outputs, std::int32_t frames) override;

    // At the wave's top the left passes whole and the right at 1 - depth; at its bottom
    // the opposite.
    struct GainLaw {
        static StereoSample apply(float left, float right, float m, float depth)
        {
            const float rest = 1.0f - depth;
            return {left * (m * depth + rest), right * ((1.0f - m) * depth + rest)};
        }
        // Four frames, each lane as apply.
        static void apply4(__m128& left, __m128& right, __m128 m, __m128 depth, __m128 rest)
        {
            left = _mm_mul_ps(left, _mm_add_ps(_mm_mul_ps(m, depth), rest));
            right = _mm_mul_ps(right, _mm_add_ps(_mm_mul_ps(_mm_sub_ps(_mm_set1_ps(1.0f), m), depth), rest));
        }
    };
};
