/*
 * Turns the host's calls through the descriptor record into calls on the effect object. Each
 * function first checks the record, then forwards to dispatch, one of the two processing methods
 * or the parameter accessors. No exception leaves the dispatcher, and processing runs only with
 * stereo buffers and a positive frame count.
 */
#include "Trampolines.h"

#include "DenormalScope.h"
#include "EffectCore.h"
#include "EffectOpcodes.h"

namespace {

EffectCore* effectOf(AEffect* effect)
{
    // A record whose magic does not match is not taken for an effect: every trampoline then does
    // nothing and returns 0.
    if (!effect || effect->magic != kEffectMagic)
        return nullptr;
    return static_cast<EffectCore*>(effect->object);
}

bool hasStereoBuffers(float** buffers)
{
    return buffers && buffers[0] && buffers[1];
}

}  // namespace

extern "C" {

VstIntPtr VST_CALL dispatcherTrampoline(AEffect* effect, std::int32_t opcode, std::int32_t index, VstIntPtr value,
                                        void* ptr, float opt)
{
    EffectCore* fx = effectOf(effect);
    if (!fx)
        return 0;
    try {
        // The close is dispatched before the object is destroyed, so the effect sees it; after
        // this the record is gone and must not be called through again.
        if (opcode == effClose) {
            fx->dispatch(opcode, index, value, ptr, opt);
            EffectCore::destroy(fx);
            return 1;
        }
        return fx->dispatch(opcode, index, value, ptr, opt);
    } catch (...) {
        return 0;
    }
}

void VST_CALL processTrampoline(AEffect* effect, float** inputs, float** outputs, std::int32_t sampleFrames)
{
    EffectCore* fx = effectOf(effect);
    if (!fx || sampleFrames <= 0 || !hasStereoBuffers(inputs) || !hasStereoBuffers(outputs))
        return;
    DenormalScope denormals;
    fx->processAdding(inputs, outputs, sampleFrames);
}

void VST_CALL processReplacingTrampoline(AEffect* effect, float** inputs, float** outputs,
                                         std::int32_t sampleFrames)
{
    EffectCore* fx = effectOf(effect);
    if (!fx || sampleFrames <= 0 || !hasStereoBuffers(outputs))
        return;
    // Unlike the adding path, which just returns, this path still writes every output sample.
    if (!hasStereoBuffers(inputs)) {
        // Nothing to process: the outputs are overwritten with silence.
        for (std::int32_t i = 0; i < sampleFrames; ++i)
            outputs[0][i] = outputs[1][i] = 0.0f;
        return;
    }
    DenormalScope denormals;
    fx->processOverwriting(inputs, outputs, sampleFrames);
}

void VST_CALL setParameterTrampoline(AEffect* effect, std::int32_t index, float value)
{
    // Parameters live in 0..1; a host value outside it is held to the range and NaN is
    // refused, so that no unit conversion downstream ever sees a value it cannot handle.
    EffectCore* fx = effectOf(effect);
    if (!fx || value != value)
        return;
    fx->setParameterValue(index, value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value));
}

float VST_CALL getParameterTrampoline(AEffect* effect, std::int32_t index)
{
    EffectCore* fx = effectOf(effect);
    // An unknown record reads as parameter value 0.
    return fx ? fx->parameterValue(index) : 0.0f;
}

}  // extern "C"
