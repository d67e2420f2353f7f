// One program: a value per parameter, in parameter order, and a 24-byte name.
#pragma once

#include "ValueText.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

template <std::size_t ParameterCount>
struct ProgramRecord {
    static constexpr int kNameBytes = 24;

    // Parameters are read and written from several threads: one 32-bit store or load each.
    std::atomic<float> values[ParameterCount];
    char name[kNameBytes];

    explicit ProgramRecord(const float (&defaults)[ParameterCount])
    {
        for (std::size_t i = 0; i < ParameterCount; ++i)
            values[i].store(defaults[i], std::memory_order_relaxed);
        rename("Init");
    }

    float value(std::size_t index) const { return values[index].load(std::memory_order_relaxed); }
    void setValue(std::size_t index, float value) { values[index].store(value, std::memory_order_relaxed); }

    // Keeps at most 23 characters and the terminator.
    void rename(const char* text) { valuetext::copyText(name, text, kNameBytes); }
    bool isNamed(const char* text) const { return std::strcmp(name, text) == 0; }

    // The name hosts are shown: a record still called "Init" shows as "Init N", N being
    // the program's number counted from 1.
    void copyDisplayName(char* text, std::int32_t programIndex) const
    {
        if (!isNamed("Init")) {
            valuetext::copyText(text, name, kNameBytes);
            return;
        }
        char numbered[kNameBytes + 16];
        std::snprintf(numbered, sizeof numbered, "%s %d", name, static_cast<int>(programIndex) + 1);
        valuetext::copyText(text, numbered, kNameBytes);
    }

    void copyFrom(const ProgramRecord& other)
    {
        if (&other == this)
            return;
        for (std::size_t i = 0; i < ParameterCount; ++i)
            setValue(i, other.value(i));
        std::memcpy(name, other.name, kNameBytes);
    }
};
