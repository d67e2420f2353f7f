#include "TypedFrequency.h"

#include "DecimalText.h"

#include <cstdint>

FrequencyParameters splitTypedFrequency(float hertz)
{
    // Written so that NaN lands here too: it must not reach the integer conversion.
    if (!(hertz >= 0.0f))
        return {0.0f, 0.5f};
    if (hertz >= kTypedFrequencyLimitHz)
        return {1.0f, 1.0f};
    const std::int32_t whole = static_cast<std::int32_t>(hertz);
    return {static_cast<float>(whole) * kEditorCoarseStep, (hertz - static_cast<float>(whole)) * 0.5f + 0.5f};
}

FrequencyParameters typedFrequency(const char* text)
{
    return splitTypedFrequency(static_cast<float>(parseDecimalText(text)));
}
