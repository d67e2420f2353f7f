// The validator's random source: xoshiro256** seeded through splitmix64, the same
// numbers on every target for a seed, so that a run is replayed with --seed. Each check
// draws from a stream of its own (forCheck), so that it replays alone too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class ValidationRandom {
public:
    explicit ValidationRandom(std::uint64_t seed)
    {
        for (std::uint64_t& word : state_) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }

    // The stream of one check: the run's seed mixed with the check's name.
    static ValidationRandom forCheck(std::uint64_t seed, const std::string& name)
    {
        std::uint64_t hash = 0xCBF29CE484222325ull;  // FNV-1a
        for (const char c : name)
            hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
        return ValidationRandom(seed ^ hash);
    }

    std::uint64_t next()
    {
        const std::uint64_t result = rotate(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = rotate(state_[3], 45);
        return result;
    }

    // 0 to count - 1; 0 for a count of 0.
    std::uint32_t below(std::uint32_t count)
    {
        return static_cast<std::uint32_t>(((next() >> 32) * count) >> 32);
    }
    // low to high, both included.
    std::int64_t between(std::int64_t low, std::int64_t high)
    {
        const auto span = static_cast<std::uint64_t>(high - low) + 1;
        return span == 0 ? static_cast<std::int64_t>(next()) : low + static_cast<std::int64_t>(next() % span);
    }
    // True with the probability.
    bool chance(double probability) { return unit() < probability; }
    // 0 up to 1, not 1 itself.
    float unit() { return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f); }
    // -1 up to 1.
    float signedUnit() { return unit() * 2.0f - 1.0f; }
    std::int32_t anyInt32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(next() >> 32)); }

    template <typename T, std::size_t N>
    const T& pick(const T (&items)[N])
    {
        return items[below(static_cast<std::uint32_t>(N))];
    }

private:
    static std::uint64_t rotate(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t state_[4];
};
