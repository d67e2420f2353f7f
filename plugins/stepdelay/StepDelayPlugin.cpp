// The library's effect.
#include "StepDelayEffect.h"

#include "host/PluginFactory.h"

#include <new>

EffectCore* createEffectInstance(audioMasterCallback host)
{
    // The nothrow form of new answers null instead of throwing when allocation fails.
    return new (std::nothrow) StepDelayEffect(host);
}
