// The library's effect.
#include "TremoloEffect.h"

#include "host/PluginFactory.h"

#include <new>

EffectCore* createEffectInstance(audioMasterCallback host)
{
    // Creates the tremolo; nothrow new gives null when allocation fails.
    return new (std::nothrow) TremoloEffect(host);
}
