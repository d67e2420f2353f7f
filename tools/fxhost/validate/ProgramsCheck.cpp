// Programs: each program selected (and the ones out of range asked for), with a block
// of processing after each; the current program must be the one selected (or, for one
// out of range, still a valid one), parameters finite, output finite. Programs renamed
// with names of every length up to far too long: the name read back into a guarded
// 24-byte buffer never overflows it and is terminated, and a short name that was taken
// reads back unchanged.
#include "CheckSupport.h"
#include "Checks.h"
#include "GuardedText.h"

#include "host/EffectOpcodes.h"

#include <cmath>
#include <limits>

namespace {

using namespace checksupport;

// The size of a program name buffer: a name of 24 or more characters cannot fit together with its
// terminator.
constexpr std::size_t kNameBytes = 24;

class ProgramsCheck final : public ValidationCheck {
public:
    std::string name() const override { return "programs"; }
    CheckOutcome run(const ValidationSettings& settings) override;
};

CheckOutcome ProgramsCheck::run(const ValidationSettings& settings)
{
    CheckOutcome outcome;
    ValidationRandom random = ValidationRandom::forCheck(settings.seed, name());
    auto plugin = startedPlugin(settings);
    // The buffers are sized for the 512-frame blocks that the block lambda always processes.
    AudioBuffers buffers = buffersFor(*plugin, 512);
    const std::int32_t programs = plugin->programCount();
    // visited may be fewer than programs; the out-of-range probes below use the full count, so
    // they stay outside the range.
    const int visited = programsToVisit(*plugin);
    if (programs <= 0) {
        outcome.skip("the plug-in has no programs");
        return outcome;
    }
    // Processes one 512-frame block of noise, then reads back every visited parameter, stopping at
    // the first failure; returns false once anything has failed, so the callers can stop.
    const auto block = [&](const std::string& after) {
        buffers.fillInputsWithNoise(random, 0.5f, 512);
        plugin->process(buffers.inputs(), buffers.outputs(), 512);
        const std::string bad = buffers.nonFiniteOutput(plugin->outputCount(), 512);
        if (!bad.empty())
            outcome.fail(bad + " " + after);
        for (std::int32_t i = 0; !outcome.failed() && i < parametersToVisit(*plugin); ++i) {
            const float value = plugin->parameter(i);
            if (!std::isfinite(value))
                outcome.fail(parameterLabel(*plugin, i) + " reads " + floatText(value) + " " + after);
        }
        return !outcome.failed();
    };

    // Each round selects every visited program again and then repeats the out-of-range probes, so
    // a program is also selected after an out-of-range request.
    const std::int64_t rounds = settings.scaled(2, 1);
    std::uint64_t switches = 0;
    for (std::int64_t round = 0; round < rounds; ++round) {
        for (std::int32_t program = 0; program < visited; ++program) {
            settings.noteWhere("selecting program " + std::to_string(program));
            plugin->dispatch(effSetProgram, 0, program);
            ++switches;
            const VstIntPtr current = plugin->dispatch(effGetProgram);
            // A program in range must become the current one exactly.
            if (current != program) {
                outcome.fail("effSetProgram(" + std::to_string(program) + ") left program " +
                             std::to_string(current) + " current");
                return outcome;
            }
            if (!block("after selecting program " + std::to_string(program)))
                return outcome;
        }
        // -1, the count itself, the largest int and 2^40 are passed in the value argument; the
        // only demand is that the current program stays within 0 to programs - 1.
        for (const std::int64_t outside : {-1LL, static_cast<long long>(programs), 2147483647LL, 1LL << 40}) {
            settings.noteWhere("selecting program " + std::to_string(outside));
            plugin->dispatch(effSetProgram, 0, static_cast<VstIntPtr>(outside));
            ++switches;
            const VstIntPtr current = plugin->dispatch(effGetProgram);
            if (current < 0 || current >= programs) {
                outcome.fail("effSetProgram(" + std::to_string(outside) + "), out of range, left program " +
                             std::to_string(current) + " current");
                return outcome;
            }
            if (!block("after selecting program " + std::to_string(outside)))
                return outcome;
        }
    }

    std::uint64_t renames = 0;
    // Renaming is limited to the first 16 programs.
    for (std::int32_t program = 0; program < std::min(visited, 16); ++program) {
        plugin->dispatch(effSetProgram, 0, program);
        // The lengths straddle the 24-byte buffer: 22 and 23 fit with a terminator, while 24 and
        // above do not.
        for (const std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{22}, std::size_t{23},
                                         std::size_t{24}, std::size_t{25}, std::size_t{63}, std::size_t{64},
                                         std::size_t{200}, std::size_t{1000}}) {
            std::string name;
            for (std::size_t i = 0; i < length; ++i)
                name += static_cast<char>('a' + (i + static_cast<std::size_t>(program)) % 26);
            settings.noteWhere("renaming program " + std::to_string(program) + " to " +
                               std::to_string(length) + " characters");
            // The old name is read first, so a plug-in that ignores renames can pass by keeping
            // it.
            GuardedText before(kNameBytes);
            plugin->dispatch(effGetProgramName, 0, 0, before.data());
            // The string's own characters are passed, terminated by std::string; for length 0 this
            // is the empty string.
            plugin->dispatch(effSetProgramName, 0, 0, &name[0]);
            ++renames;
            GuardedText read(kNameBytes);
            plugin->dispatch(effGetProgramName, 0, 0, read.data());
            const std::string request = "effGetProgramName after a name of " + std::to_string(length) + " characters";
            // A problem means a write outside the guarded buffer or a name left unterminated.
            const std::string problem = read.textProblem(request);
            if (!problem.empty()) {
                outcome.fail(problem);
                return outcome;
            }
            // The name given, or as much of it as fits; or the old one, from a plug-in that
            // keeps its names.
            const std::string got = read.text();
            const bool kept = got == before.text();
            // A name shorter than 24 must read back exactly; a longer one must read back as a
            // non-empty prefix. A 25-character name read back as its first 23 characters counts as
            // taken.
            const bool taken = length < kNameBytes ? got == name : !got.empty() && name.compare(0, got.size(), got) == 0;
            if (!kept && !taken) {
                outcome.fail("program " + std::to_string(program) + " renamed to " + std::to_string(length) +
                             " characters '" + name.substr(0, 40) + (length > 40 ? "...'" : "'") + " reads back '" +
                             got + "'");
                return outcome;
            }
        }
    }
    outcome.figure = counted(switches, "program switch", "program switches") + " (" +
                     counted(static_cast<std::uint64_t>(programs), "program") + "), " +
                     counted(renames, "rename");
    return outcome;
}

}  // namespace

std::unique_ptr<ValidationCheck> makeProgramsCheck()
{
    return std::make_unique<ProgramsCheck>();
}
