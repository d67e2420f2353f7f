/*
 * Gives every plug-in of the suite the same identity and fixed answers. The constructor sets up
 * stereo in and out, replacing processing and the names, and the overrides hand those values back
 * or decline the request.
 */
#include "SuiteEffect.h"

#include "ValueText.h"

SuiteEffect::SuiteEffect(audioMasterCallback host, std::int32_t programCount, std::int32_t parameterCount,
                         const char* name, std::int32_t uniqueId, std::int32_t vendorVersion)
    : EffectExtended(host, programCount, parameterCount), vendorVersion_(vendorVersion)
{
    // A name longer than 23 characters is cut, so each buffer keeps its terminator; the text
    // getters rely on that.
    valuetext::copyText(effectName_, name, kTextBytes);
    valuetext::copyText(productName_, name, kTextBytes);
    valuetext::copyText(vendorName_, "Vorlakware", kTextBytes);
    declareVu(false);
    assignInputCount(2);
    assignOutputCount(2);
    declareMono(true);
    declareReplacing(true);
    declareSynth(false);
    assignUniqueId(uniqueId);
}

// Returns the level and resets it, so each read gives only what was raised since the last one; vu_
// is never raised, so this returns 0.
float SuiteEffect::vuLevel()
{
    const float level = vu_;
    vu_ = 0.0f;
    return level;
}

bool SuiteEffect::programNameAt(std::int32_t, std::int32_t, char*)
{
    return false;
}

bool SuiteEffect::outputPinProperties(std::int32_t, VstPinProperties*)
{
    return false;
}

std::int32_t SuiteEffect::plugCategory()
{
    return kPlugCategEffect;
}

bool SuiteEffect::effectNameText(char* text)
{
    valuetext::copyText(text, effectName_, kTextBytes);
    return true;
}

bool SuiteEffect::vendorText(char* text)
{
    valuetext::copyText(text, vendorName_, kTextBytes);
    return true;
}

bool SuiteEffect::productText(char* text)
{
    valuetext::copyText(text, productName_, kTextBytes);
    return true;
}

std::int32_t SuiteEffect::vendorVersionNumber()
{
    return vendorVersion_;
}

std::int32_t SuiteEffect::answerCanDo(char*)
{
    // "No" to every capability, whatever the host asks.
    return -1;
}
