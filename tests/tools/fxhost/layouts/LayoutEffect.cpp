// A test effect whose channel layout, latency and tail are set when it is compiled, so
// that one source makes every plug-in the host's routing is tested with:
//
//   LAYOUT_INPUTS, LAYOUT_OUTPUTS  its channel counts
//   LAYOUT_ADDING                  1: it only accumulates (it offers no replacing call)
//   LAYOUT_LATENCY                 frames it delays its output by, declared as its latency
//   LAYOUT_ECHO                    frames after which a half-level echo follows; 0: none
//   LAYOUT_TAIL                    what it answers when asked for its tail
//
// Output j is (j + 1) x the sum over the inputs i of (i + 1) x input i, delayed and
// echoed as set: an impulse on one file channel shows which inputs it reached and which
// outputs a file channel took. effVendorSpecific relays a request to the host (the
// index is the host's opcode, the value and pointer go along) and answers its answer.
#include "host/EffectExtended.h"
#include "host/PluginFactory.h"
#include "host/ValueText.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

#ifndef LAYOUT_ADDING
#define LAYOUT_ADDING 0
#endif
#ifndef LAYOUT_LATENCY
#define LAYOUT_LATENCY 0
#endif
#ifndef LAYOUT_ECHO
#define LAYOUT_ECHO 0
#endif
#ifndef LAYOUT_TAIL
#define LAYOUT_TAIL 0
#endif

namespace {

constexpr std::size_t kHistory = LAYOUT_LATENCY + LAYOUT_ECHO + 1;

class LayoutEffect final : public EffectExtended {
public:
    explicit LayoutEffect(audioMasterCallback host) : EffectExtended(host, 1, 0), history_(kHistory, 0.0f)
    {
        assignUniqueId(fourCharCode("LyEf"));
        assignInputCount(LAYOUT_INPUTS);
        assignOutputCount(LAYOUT_OUTPUTS);
        declareReplacing(LAYOUT_ADDING == 0);
        assignInitialDelay(LAYOUT_LATENCY);
    }

    void processAdding(float** inputs, float** outputs, std::int32_t frames) override
    {
        run(inputs, outputs, frames, true);
    }

    void processOverwriting(float** inputs, float** outputs, std::int32_t frames) override
    {
        run(inputs, outputs, frames, false);
    }

    void onResume() override
    {
        std::fill(history_.begin(), history_.end(), 0.0f);
        cursor_ = 0;
    }

    std::int32_t tailSize() override { return LAYOUT_TAIL; }

    VstIntPtr vendorCall(std::int32_t opcode, VstIntPtr value, void* ptr, float opt) override
    {
        return callHost(opcode, 0, value, ptr, opt);
    }

    bool effectNameText(char* text) override
    {
        char name[24];
        std::snprintf(name, sizeof name, "Layout %d/%d", LAYOUT_INPUTS, LAYOUT_OUTPUTS);
        valuetext::copyText(text, name, 24);
        return true;
    }

private:
    float delayed(std::size_t frames) const { return history_[(cursor_ + kHistory - frames) % kHistory]; }

    void run(float** inputs, float** outputs, std::int32_t frames, bool adding)
    {
        for (std::int32_t t = 0; t < frames; ++t) {
            float sum = 0.0f;
            for (int i = 0; i < LAYOUT_INPUTS; ++i)
                sum += static_cast<float>(i + 1) * inputs[i][t];
            history_[cursor_] = sum;
            float value = delayed(LAYOUT_LATENCY);
            if (LAYOUT_ECHO > 0)
                value += 0.5f * delayed(LAYOUT_LATENCY + LAYOUT_ECHO);
            cursor_ = (cursor_ + 1) % kHistory;
            for (int j = 0; j < LAYOUT_OUTPUTS; ++j) {
                const float out = static_cast<float>(j + 1) * value;
                outputs[j][t] = adding ? outputs[j][t] + out : out;
            }
        }
    }

    std::vector<float> history_;
    std::size_t cursor_ = 0;
};

}  // namespace

EffectCore* createEffectInstance(audioMasterCallback host)
{
    return new (std::nothrow) LayoutEffect(host);
}
