/*
 * The probe effect passes both input channels through, and fault_ picks the one behaviour it
 * changes: the vendor-string reply, parameter 1's name, a one-pole filter, a denormal output after
 * silence, or busy work during silence. process keeps a count of consecutive silent frames in
 * silentFrames_ across blocks, and the last two faults key off it. onResume and any nonzero input
 * sample reset that count. Adding and overwriting share process, with the choice made at compile
 * time.
 */
#include "FaultyEffect.h"

#include "host/EffectOpcodes.h"

#include <cstring>

namespace {

// Frames counted as one second whatever the host's real rate, so 6 x kRate is 264600 frames.
constexpr std::int64_t kRate = 44100;

// Processor time spent for nothing, about a millisecond.
void burnAMillisecond()
{
    // Volatile, so each multiply-add is really performed and the loop cannot be dropped.
    volatile double sink = 1.0;
    for (int i = 0; i < 400000; ++i)
        sink = sink * 1.0000001 + 1e-9;
}

}  // namespace

// Unchecked in sanitizer builds too: the fault is the point.
__attribute__((no_sanitize("undefined"))) VstIntPtr FaultyEffect::dispatch(std::int32_t opcode, std::int32_t index,
                                                                          VstIntPtr value, void* ptr, float opt)
{
    // Only this fault and only this opcode: 7 bytes, "Faulty" and its terminator, go to ptr as
    // given, and the base dispatch is skipped.
    if (fault_ == Fault::nullPointerCrash && opcode == effGetVendorString) {
        std::memcpy(ptr, "Faulty", 7);
        return 1;
    }
    return ProbeEffect::dispatch(opcode, index, value, ptr, opt);
}

void FaultyEffect::copyParameterName(std::int32_t index, char* text)
{
    // 25 bytes, the 24 characters and the terminator; other indexes and faults take the base name.
    if (fault_ == Fault::textOverflow && index == 1) {
        std::memcpy(text, "Twenty-four characters!!", 25);
        return;
    }
    ProbeEffect::copyParameterName(index, text);
}

void FaultyEffect::onResume()
{
    // Clearing the filter state and the silence count makes a resumed instance start like a new
    // one.
    state_[0] = state_[1] = 0.0f;
    silentFrames_ = 0;
    ProbeEffect::onResume();
}

void FaultyEffect::processAdding(float** inputs, float** outputs, std::int32_t frames)
{
    process<true>(inputs, outputs, frames);
}

void FaultyEffect::processOverwriting(float** inputs, float** outputs, std::int32_t frames)
{
    process<false>(inputs, outputs, frames);
}

template <bool Adding>
void FaultyEffect::process(float** inputs, float** outputs, std::int32_t frames)
{
    // Stays true only if every sample of both channels equals 0.0; -0.0 counts as silent, NaN does
    // not.
    bool silent = true;
    for (std::int32_t i = 0; i < frames; ++i) {
        for (int c = 0; c < 2; ++c) {
            const float x = inputs[c][i];
            silent = silent && x == 0.0f;
            float y = x;
            if (fault_ == Fault::stickyNan) {
                // Each output is the input plus half the last one; after inputs 1, 0, 0 it runs 1,
                // 0.5, 0.25, and a NaN once entered keeps every later value NaN.
                state_[c] = x + 0.5f * state_[c];
                y = state_[c];
            }
            // This reads the count left by earlier blocks, and 1e-40 lies below float's smallest
            // normal value.
            if (fault_ == Fault::denormalTail && silentFrames_ > kRate)
                y = 1e-40f;
            if (Adding)
                outputs[c][i] += y;
            else
                outputs[c][i] = y;
        }
    }
    // A block with any sound resets the count; with 512-frame blocks, 87 silent blocks make 44544,
    // past kRate.
    silentFrames_ = silent ? silentFrames_ + frames : 0;
    // The count already includes this block, so the busy work runs while it is above 264600 and up
    // to 352800 frames.
    if (fault_ == Fault::slowOnSilence && silentFrames_ > 6 * kRate && silentFrames_ <= 8 * kRate)
        burnAMillisecond();
}
