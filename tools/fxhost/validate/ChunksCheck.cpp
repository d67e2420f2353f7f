// Chunks, where the plug-in declares that it keeps its state in one: with its parameters
// set at random, its program chunk and its bank chunk are asked for, copied and set on a
// fresh instance, whose parameters must then equal the first's (within 1e-6). Chunks cut
// short, empty ones and random bytes are set too: the instance must survive them with
// finite parameters and output.
#include "CheckSupport.h"
#include "Checks.h"

#include "host/EffectOpcodes.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using namespace checksupport;

// A chunk size above 256 MiB counts as a bad answer.
constexpr VstIntPtr kLargestChunk = VstIntPtr{256} << 20;
constexpr float kTolerance = 1e-6f;

class ChunksCheck final : public ValidationCheck {
public:
    std::string name() const override { return "chunks"; }
    CheckOutcome run(const ValidationSettings& settings) override;
};

// The chunk of the program (preset) or the bank; empty, with the problem, when the
// answer is no chunk.
std::vector<unsigned char> chunkOf(TestedPlugin& plugin, bool preset, std::string& problem)
{
    // The plug-in writes the chunk's address into data and answers the size; the bytes are then
    // copied into a vector the caller owns.
    void* data = nullptr;
    const VstIntPtr size = plugin.dispatch(effGetChunk, preset ? 1 : 0, 0, &data);
    const std::string what = preset ? "program chunk" : "bank chunk";
    // A size of 0 or less, a size over 256 MiB or a null address all give an empty vector, which
    // the caller treats as failure.
    if (size <= 0 || size > kLargestChunk || !data) {
        problem = "effGetChunk answered a " + what + " of " + std::to_string(size) + " bytes at " +
                  (data ? "an address" : "null");
        return {};
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    return std::vector<unsigned char>(bytes, bytes + size);
}

CheckOutcome ChunksCheck::run(const ValidationSettings& settings)
{
    CheckOutcome outcome;
    ValidationRandom random = ValidationRandom::forCheck(settings.seed, name());
    auto source = startedPlugin(settings);
    if (!source->keepsChunks()) {
        outcome.skip("the plug-in keeps no chunks");
        return outcome;
    }
    const int count = parametersToVisit(*source);
    std::uint64_t chunks = 0;
    // The program chunk goes first, then the bank. Each pass sets fresh random values on the same
    // source.
    for (const bool preset : {true, false}) {
        for (std::int32_t i = 0; i < count; ++i)
            source->setParameter(i, random.unit());
        std::string problem;
        settings.noteWhere(std::string("getting the ") + (preset ? "program" : "bank") + " chunk");
        std::vector<unsigned char> chunk = chunkOf(*source, preset, problem);
        if (chunk.empty()) {
            outcome.fail(problem);
            return outcome;
        }
        auto copy = startedPlugin(settings);
        settings.noteWhere(std::string("setting the ") + (preset ? "program" : "bank") + " chunk on a fresh instance");
        copy->dispatch(effSetChunk, preset ? 1 : 0, static_cast<VstIntPtr>(chunk.size()), chunk.data());
        ++chunks;
        for (std::int32_t i = 0; i < count; ++i) {
            const float want = source->parameter(i);
            const float got = copy->parameter(i);
            // Written as not-less-or-equal, so a NaN on either side fails too: 0.5 against NaN
            // gives a NaN difference.
            if (!(std::fabs(want - got) <= kTolerance)) {
                outcome.fail(std::string(preset ? "program" : "bank") + " chunk of " +
                             counted(chunk.size(), "byte") + " set on a fresh instance: " + parameterLabel(*source, i) +
                             " reads " + floatText(got) + ", not " + floatText(want));
                return outcome;
            }
        }

        // Damaged chunks on another fresh instance: cut short, empty, random bytes.
        auto damaged = startedPlugin(settings);
        AudioBuffers buffers = buffersFor(*damaged, 512);
        // The same damaged instance takes every try of the pass, so damage accumulates.
        const std::int64_t tries = settings.scaled(8, 3);
        for (std::int64_t t = 0; t < tries; ++t) {
            std::vector<unsigned char> bad = chunk;
            const std::uint32_t kind = random.below(3);
            // Kind 0 cuts the chunk to a length below its size, possibly 0. Kind 1 empties it.
            // Kind 2 redraws each byte 10% of the time, which can leave it unchanged.
            if (kind == 0)
                bad.resize(random.below(static_cast<std::uint32_t>(chunk.size())));
            else if (kind == 1)
                bad.clear();
            else
                for (unsigned char& byte : bad)
                    byte = random.chance(0.1) ? static_cast<unsigned char>(random.below(256)) : byte;
            // An empty chunk is sent as size 0 with the address of a local zero byte, never a null
            // pointer, since an empty vector's data() may be null.
            unsigned char none = 0;
            settings.noteWhere(std::string("setting a damaged ") + (preset ? "program" : "bank") + " chunk");
            damaged->dispatch(effSetChunk, preset ? 1 : 0, static_cast<VstIntPtr>(bad.size()),
                              bad.empty() ? &none : bad.data());
            ++chunks;
            // 512 frames of noise follow each damaged chunk, and every declared output sample must
            // be finite.
            buffers.fillInputsWithNoise(random, 0.5f, 512);
            damaged->process(buffers.inputs(), buffers.outputs(), 512);
            const char* kinds[] = {"cut short", "empty", "with random bytes"};
            const std::string bad_ = buffers.nonFiniteOutput(damaged->outputCount(), 512);
            if (!bad_.empty()) {
                outcome.fail(bad_ + " after a " + (preset ? "program" : "bank") + " chunk " + kinds[kind]);
                return outcome;
            }
            for (std::int32_t i = 0; i < count; ++i) {
                if (!std::isfinite(damaged->parameter(i))) {
                    outcome.fail(parameterLabel(*damaged, i) + " reads " + floatText(damaged->parameter(i)) +
                                 " after a chunk " + kinds[kind]);
                    return outcome;
                }
            }
        }
    }
    // The count includes both restored chunks and every damaged one.
    outcome.figure = counted(chunks, "chunk") + " set, program and bank chunks restored on fresh instances";
    return outcome;
}

}  // namespace

std::unique_ptr<ValidationCheck> makeChunksCheck()
{
    return std::make_unique<ChunksCheck>();
}
