// A plug-in's parameters: one live value each, which processing reads, and the program
// records they are stored into. Every value crosses threads as one 32-bit store or load.
#pragma once

#include "ProgramRecord.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

template <std::size_t ParameterCount, std::size_t ProgramCount>
class ParameterBank {
public:
    using Program = ProgramRecord<ParameterCount>;

    // Every program starts with the defaults and the name "Init"; so do the live values.
    explicit ParameterBank(const float (&defaults)[ParameterCount])
    {
        for (auto& program : programs_)
            program = std::make_unique<Program>(defaults);
        for (std::size_t i = 0; i < ParameterCount; ++i)
            live_[i].store(defaults[i], std::memory_order_relaxed);
    }

    static bool has(std::int32_t index) { return index >= 0 && static_cast<std::size_t>(index) < ParameterCount; }
    static bool hasProgram(std::int32_t program)
    {
        return program >= 0 && static_cast<std::size_t>(program) < ProgramCount;
    }

    // The value processing uses; index must be a parameter's.
    float live(std::int32_t index) const { return live_[index].load(std::memory_order_relaxed); }
    // The live value, or 0 for an index that is no parameter's.
    float valueAt(std::int32_t index) const { return has(index) ? live(index) : 0.0f; }

    // Into the program's record and the live value; both indices must be valid.
    void store(std::int32_t program, std::int32_t index, float value)
    {
        programs_[program]->setValue(static_cast<std::size_t>(index), value);
        live_[index].store(value, std::memory_order_relaxed);
    }
    // The same, answering whether the live value changed.
    bool storeChanged(std::int32_t program, std::int32_t index, float value)
    {
        const bool changed = live_[index].load(std::memory_order_relaxed) != value;
        store(program, index, value);
        return changed;
    }

    Program& program(std::int32_t program) { return *programs_[program]; }

private:
    std::unique_ptr<Program> programs_[ProgramCount];
    std::atomic<float> live_[ParameterCount];
};
