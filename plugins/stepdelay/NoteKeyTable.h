// The key (0 = C to 11 = B) of every MIDI note: n modulo 12.
#pragma once

#include <cstdint>

struct NoteKeyTable {
    static constexpr std::int32_t kNoteCount = 128;

    constexpr NoteKeyTable() : key()
    {
        for (std::int32_t n = 0; n < kNoteCount; ++n)
            key[n] = static_cast<std::uint8_t>(n % 12);
    }

    std::uint8_t key[kNoteCount];
};

constexpr NoteKeyTable kNoteKeys{};
