/*
 * Keeps three atomic parameter values, starting the fader at 0.5 and the frequency at 0.44, and
 * creates a TestEditor for itself. setParameterValue ignores bad indices and values outside 0..1,
 * NaN included, then stores the value and notifies any editor; parameterValue returns 0 for bad
 * indices.
 */
#include "TestEditorEffect.h"

#include "TestEditor.h"

TestEditorEffect::TestEditorEffect(audioMasterCallback host) : EffectExtended(host, 1, kParameterCount)
{
    values_[kFader].store(0.5f, std::memory_order_relaxed);
    values_[kFrequency].store(0.44f, std::memory_order_relaxed);
    new TestEditor(this);
}

void TestEditorEffect::setParameterValue(std::int32_t index, float value)
{
    if (index < 0 || index >= kParameterCount || !(value >= 0.0f && value <= 1.0f))
        return;
    values_[static_cast<std::size_t>(index)].store(value, std::memory_order_relaxed);
    if (editor())
        editor()->noteParameterChange(index);
}

float TestEditorEffect::parameterValue(std::int32_t index)
{
    if (index < 0 || index >= kParameterCount)
        return 0.0f;
    return values_[static_cast<std::size_t>(index)].load(std::memory_order_relaxed);
}

void TestEditorEffect::processAdding(float**, float**, std::int32_t) {}
