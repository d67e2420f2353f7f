// The library's effect.
#include "VarispeedEffect.h"

#include "host/PluginFactory.h"

#include <new>

EffectCore* createEffectInstance(audioMasterCallback host)
{
    // With nothrow, a failed allocation returns null instead of throwing.
    return new (std::nothrow) VarispeedEffect(host);
}
