// The five plain functions whose addresses the descriptor record carries; each
// finds the effect object through the record and calls its virtual operation.
#pragma once

#include "AEffect.h"

extern "C" {
VstIntPtr VST_CALL dispatcherTrampoline(AEffect* effect, std::int32_t opcode, std::int32_t index, VstIntPtr value,
                                        void* ptr, float opt);
void VST_CALL processTrampoline(AEffect* effect, float** inputs, float** outputs, std::int32_t sampleFrames);
void VST_CALL processReplacingTrampoline(AEffect* effect, float** inputs, float** outputs,
                                         std::int32_t sampleFrames);
void VST_CALL setParameterTrampoline(AEffect* effect, std::int32_t index, float value);
float VST_CALL getParameterTrampoline(AEffect* effect, std::int32_t index);
}
