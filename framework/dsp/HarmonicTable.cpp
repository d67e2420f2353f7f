#include "HarmonicTable.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace {

constexpr std::int32_t kLanes = 4;

// Arrays hold whole groups of four; the lanes past the count never sound.
std::int32_t paddedLength(std::int32_t count)
{
    return (count + kLanes - 1) / kLanes * kLanes;
}

// Two adjacent entries as the low half of a vector register.
const __m64* pairAt(const float* table, std::uint32_t index)
{
    return reinterpret_cast<const __m64*>(table + index);
}

// Entry n of the table and its neighbour, four lanes at a time, for n from 0 to the
// length: the spare entries past the end mirror entries 0 and 1.
[[gnu::always_inline]] inline void readPairs(const float* table, __m128i n, __m128& a, __m128& b)
{
    // The indices fit in 16 bits: each lane's low half is its index.
    static_assert(SineTable::kLength < 0x10000, "entry indices must fit in 16 bits");
    const std::uint32_t at[kLanes] = {static_cast<std::uint32_t>(_mm_extract_epi16(n, 0)),
                                      static_cast<std::uint32_t>(_mm_extract_epi16(n, 2)),
                                      static_cast<std::uint32_t>(_mm_extract_epi16(n, 4)),
                                      static_cast<std::uint32_t>(_mm_extract_epi16(n, 6))};
    const __m128 pairs01 = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), pairAt(table, at[0])), pairAt(table, at[1]));
    const __m128 pairs23 = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), pairAt(table, at[2])), pairAt(table, at[3]));
    a = _mm_shuffle_ps(pairs01, pairs23, _MM_SHUFFLE(2, 0, 2, 0));
    b = _mm_shuffle_ps(pairs01, pairs23, _MM_SHUFFLE(3, 1, 3, 1));
}

// One group of four harmonics through frames frames (a multiple of four), as
// runForwardFrames describes; answers the lanes whose read wrapped. Lanes are harmonics
// while the table is read, with tickAt's single-precision operations; the phase of every
// live harmonic is +0 or more, so the absolute value the read wrap takes changes nothing.
// Silent lanes (clear in live) run at phase 0 with no increment and no weight: their
// reads stay in the table and their terms are zeros, which leave a sum unchanged, as a
// sum that starts at +0 is never -0. They keep their stored phases.
template <bool First, bool Last>
[[gnu::always_inline]] inline __m128 runGroup(const float* table, float* phases, const float* increments,
                                              const float* weights, __m128 live, __m128 normalisation, float* out,
                                              std::int32_t frames)
{
    constexpr float kLength = static_cast<float>(SineTable::kLength);
    const __m128 length = _mm_set1_ps(kLength);
    const __m128 stored = _mm_loadu_ps(phases);
    const __m128 increment = _mm_and_ps(_mm_loadu_ps(increments), live);
    const __m128 weight = _mm_and_ps(_mm_loadu_ps(weights), live);
    // Below this a phase and the three after it stay under the length less most of an
    // entry, rounding included, so four frames need no read wrap: subtracting 0 changes
    // no phase. Past it the four frames take the wrap test.
    const __m128 nearEnd = _mm_sub_ps(_mm_set1_ps(kLength - 1.0f), _mm_mul_ps(_mm_set1_ps(3.0f), increment));
    __m128 phase = _mm_and_ps(stored, live);
    __m128 wrapped = _mm_setzero_ps();
    // One frame's terms; p lies below the length, so n is at most the length.
    const auto frame = [&](auto wraps) {
        __m128 p = phase;
        if (decltype(wraps)::value) {
            const __m128 above = _mm_cmpge_ps(phase, length);
            wrapped = _mm_or_ps(wrapped, above);
            p = _mm_sub_ps(phase, _mm_and_ps(above, length));
        }
        const __m128i n = _mm_cvtps_epi32(p);
        __m128 a;
        __m128 b;
        readPairs(table, n, a, b);
        const __m128 value = _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(p, _mm_cvtepi32_ps(n)), _mm_sub_ps(b, a)));
        phase = _mm_add_ps(p, increment);
        return _mm_mul_ps(value, weight);
    };
    for (std::int32_t f = 0; f < frames; f += kLanes) {
        __m128 t0;
        __m128 t1;
        __m128 t2;
        __m128 t3;
        if (_mm_movemask_ps(_mm_cmplt_ps(phase, nearEnd)) == 0xF) {
            t0 = frame(std::false_type{});
            t1 = frame(std::false_type{});
            t2 = frame(std::false_type{});
            t3 = frame(std::false_type{});
        } else {
            t0 = frame(std::true_type{});
            t1 = frame(std::true_type{});
            t2 = frame(std::true_type{});
            t3 = frame(std::true_type{});
        }
        // Lanes become frames.
        _MM_TRANSPOSE4_PS(t0, t1, t2, t3);
        __m128 sums = First ? _mm_setzero_ps() : _mm_loadu_ps(out + f);
        sums = _mm_add_ps(sums, t0);
        sums = _mm_add_ps(sums, t1);
        sums = _mm_add_ps(sums, t2);
        sums = _mm_add_ps(sums, t3);
        if (Last)
            sums = _mm_mul_ps(sums, normalisation);
        _mm_storeu_ps(out + f, sums);
    }
    _mm_storeu_ps(phases, _mm_or_ps(_mm_and_ps(live, phase), _mm_andnot_ps(live, stored)));
    return wrapped;
}

}  // namespace

HarmonicTable::HarmonicTable(float rate, float frequency, std::int32_t count, std::int32_t multipleStep)
    : SineTable(rate, frequency),
      multipleStep_(multipleStep),
      count_(std::max<std::int32_t>(count, 0)),
      phases_(new float[paddedLength(count_)]()),
      increments_(new float[paddedLength(count_)]()),
      frequencies_(new float[paddedLength(count_)]()),
      weights_(new float[paddedLength(count_)]())
{
    std::fill(frequencies_.get() + count_, frequencies_.get() + paddedLength(count_),
              std::numeric_limits<float>::infinity());
    // The weight sum is accumulated in float, lowest harmonic first.
    float weightSum = 0.0f;
    for (std::int32_t k = 0; k < count_; ++k) {
        frequencies_[k] = frequency * multiple(k);
        updateHarmonicIncrement(k);
        weights_[k] = 1.0f / multiple(k);
        weightSum += weights_[k];
    }
    normalisation_ = 1.0f / weightSum;
}

void HarmonicTable::updateHarmonicIncrement(std::int32_t k)
{
    if (k < 0 || k >= count_)
        return;
    increments_[k] = static_cast<float>(kLength) / (rate() / frequencies_[k]);
}

void HarmonicTable::retune(float frequency)
{
    storeFrequency(frequency);
    for (std::int32_t k = 0; k < count_; ++k) {
        frequencies_[k] = frequency * multiple(k);
        updateHarmonicIncrement(k);
    }
}

float HarmonicTable::tickAt(float frequency)
{
    if (frequency != this->frequency())
        retune(frequency);

    const float nyquist = rate() * 0.5f;
    const std::int32_t count = count_;
    float* const phases = phases_.get();
    const float* const increments = increments_.get();
    const float* const frequencies = frequencies_.get();
    const float* const weights = weights_.get();

    float sum = 0.0f;
    bool ended = false;
    std::int32_t k = direction() == kForwards ? addForwardGroups(nyquist, sum, ended) : 0;
    // The first harmonic above half the rate ends the sum; the ones after it are
    // neither read nor advanced.
    for (; k < count && nyquist >= frequencies[k]; ++k) {
        float phase = phases[k];
        ended |= wrapRead(phase);
        const float value = valueAbove(phase);
        phases[k] = phase + increments[k];
        sum += value * weights[k];
    }
    // The table's playing state as the per-harmonic read wraps leave it, set once.
    if (ended)
        endPass();
    return sum * normalisation_;
}

void HarmonicTable::tickRun(float frequency, float* out, std::int32_t count)
{
    if (count <= 0)
        return;
    if (frequency != this->frequency())
        retune(frequency);
    // At one frequency the sounding harmonics stay the same through the run.
    const float nyquist = rate() * 0.5f;
    std::int32_t sounding = 0;
    while (sounding < count_ && nyquist >= frequencies_[sounding])
        ++sounding;
    // The fast read needs what addForwardGroups needs of every frame, made sure of once:
    // forwards, phases from +0 up below two lengths less one entry, and increments below
    // one length less one entry, so that every phase stays so.
    constexpr float kLimit = static_cast<float>(kLength) - 1.0f;
    bool fast = direction() == kForwards && sounding > 0;
    for (std::int32_t k = 0; fast && k < sounding; ++k) {
        fast = increments_[k] >= 0.0f && increments_[k] < kLimit && !std::signbit(phases_[k]) &&
               phases_[k] < static_cast<float>(kLength) + kLimit;
    }
    const std::int32_t done = fast ? runForwardFrames(sounding, out, count) : 0;
    for (std::int32_t i = done; i < count; ++i)
        out[i] = tickAt(frequency);
}

std::int32_t HarmonicTable::runForwardFrames(std::int32_t sounding, float* out, std::int32_t count)
{
    // One group of four harmonics at a time through all the frames: the sums build up
    // in out, each frame's terms added in harmonic order as tickAt adds them, the first
    // group's to 0 and the last group's sums scaled by the normalisation.
    const std::int32_t frames = count / kLanes * kLanes;
    if (frames == 0)
        return 0;
    // Entries n and n + 1 are read for n up to the length, without a mask.
    mirrorLeadingEntries();
    const float* const table = entries();
    float* const phases = phases_.get();
    const float* const increments = increments_.get();
    const float* const weights = weights_.get();
    const std::int32_t groups = (sounding + kLanes - 1) / kLanes;
    const std::int32_t lastLanes = sounding - (groups - 1) * kLanes;
    const __m128 allLanes = _mm_castsi128_ps(_mm_set1_epi32(-1));
    const __m128 lastGroupLanes = _mm_castsi128_ps(
        _mm_cmplt_epi32(_mm_set_epi32(3, 2, 1, 0), _mm_set1_epi32(lastLanes)));
    const __m128 normalisation = _mm_set1_ps(normalisation_);

    __m128 wrapped = _mm_setzero_ps();
    const auto group = [&](std::int32_t g, auto first, auto last) {
        const std::int32_t k = g * kLanes;
        wrapped = _mm_or_ps(wrapped, runGroup<decltype(first)::value, decltype(last)::value>(
                                         table, phases + k, increments + k, weights + k,
                                         decltype(last)::value ? lastGroupLanes : allLanes, normalisation, out,
                                         frames));
    };
    using Yes = std::true_type;
    using No = std::false_type;
    if (groups == 1) {
        group(0, Yes{}, Yes{});
    } else {
        group(0, Yes{}, No{});
        for (std::int32_t g = 1; g + 1 < groups; ++g)
            group(g, No{}, No{});
        group(groups - 1, No{}, Yes{});
    }
    // The table's playing state as the per-harmonic read wraps leave it.
    if (_mm_movemask_ps(wrapped) != 0)
        endPass();
    return frames;
}

std::int32_t HarmonicTable::addForwardGroups(float nyquist, float& sum, bool& ended)
{
    // Four harmonics at a time while their phases lie less than one length (minus half
    // an entry) past the end, as they do in normal running. There the read wrap,
    // index(n) + (p - n), is exactly p - length, and the entry index is a mask. Each
    // lane does the scalar loop's single-precision operations in the same order and the
    // terms are added in harmonic order, so the sum is bit-identical. A group that does
    // not fit hands over to the scalar loop before changing anything; a group in which
    // the harmonics stop sounding is the last.
    static_assert((kLength & (kLength - 1)) == 0, "the entry mask needs a power-of-two length");
    const float* const table = entries();
    float* const phases = phases_.get();
    const float* const increments = increments_.get();
    const float* const frequencies = frequencies_.get();
    const float* const weights = weights_.get();
    const std::int32_t padded = paddedLength(count_);

    const __m128 halfRate = _mm_set1_ps(nyquist);
    const __m128 magnitudeBits = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    const __m128 length = _mm_set1_ps(static_cast<float>(kLength));
    const __m128 foldLimit = _mm_set1_ps(2.0f * static_cast<float>(kLength) - 0.5f);
    const __m128i lastEntry = _mm_set1_epi32(static_cast<std::int32_t>(kLength - 1));
    const __m128 zero = _mm_setzero_ps();

    float total = sum;
    __m128 wrapped = zero;
    std::int32_t k = 0;
    for (; k < padded; k += kLanes) {
        // Sounding lanes must be the leading ones, as rising frequencies make them.
        const __m128 live = _mm_cmple_ps(_mm_loadu_ps(frequencies + k), halfRate);
        const int liveBits = _mm_movemask_ps(live);
        if (liveBits == 0 || (liveBits & (liveBits + 1)) != 0)
            break;
        const __m128 stored = _mm_loadu_ps(phases + k);
        const __m128 magnitude = _mm_and_ps(stored, magnitudeBits);
        if (_mm_movemask_ps(_mm_andnot_ps(_mm_cmplt_ps(magnitude, foldLimit), live)) != 0)
            break;
        const __m128 above = _mm_and_ps(_mm_cmpge_ps(magnitude, length), live);
        const __m128 phase = _mm_sub_ps(magnitude, _mm_and_ps(above, length));

        // Entry n and the one after it are read as a pair, so the last entry, whose
        // neighbour is entry 0, is left to the scalar loop. Silent lanes read too, at
        // indices masked into the table.
        const __m128i n = _mm_cvtps_epi32(phase);
        const __m128i index = _mm_and_si128(n, lastEntry);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(index, lastEntry)) != 0)
            break;
        std::int32_t at[kLanes];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), index);
        const __m128 pairs01 = _mm_loadh_pi(_mm_loadl_pi(zero, pairAt(table, at[0])), pairAt(table, at[1]));
        const __m128 pairs23 = _mm_loadh_pi(_mm_loadl_pi(zero, pairAt(table, at[2])), pairAt(table, at[3]));
        const __m128 a = _mm_shuffle_ps(pairs01, pairs23, _MM_SHUFFLE(2, 0, 2, 0));
        const __m128 b = _mm_shuffle_ps(pairs01, pairs23, _MM_SHUFFLE(3, 1, 3, 1));
        const __m128 value = _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(phase, _mm_cvtepi32_ps(n)), _mm_sub_ps(b, a)));

        wrapped = _mm_or_ps(wrapped, above);
        const __m128 advanced = _mm_add_ps(phase, _mm_loadu_ps(increments + k));
        float terms[kLanes];
        _mm_storeu_ps(terms, _mm_mul_ps(value, _mm_loadu_ps(weights + k)));
        if (liveBits != 0xF) {
            // The silent harmonics keep their phases.
            _mm_storeu_ps(phases + k, _mm_or_ps(_mm_and_ps(live, advanced), _mm_andnot_ps(live, stored)));
            std::int32_t lane = 0;
            for (; liveBits >> lane & 1; ++lane)
                total += terms[lane];
            k += lane;
            break;
        }
        _mm_storeu_ps(phases + k, advanced);
        total += terms[0];
        total += terms[1];
        total += terms[2];
        total += terms[3];
    }
    sum = total;
    ended |= _mm_movemask_ps(wrapped) != 0;
    return k;
}

void HarmonicTable::resetPhase()
{
    std::fill(phases_.get(), phases_.get() + count_, 0.0f);
}
