// The library's effect.
#include "PannerEffect.h"

#include "host/PluginFactory.h"

#include <new>

EffectCore* createEffectInstance(audioMasterCallback host)
{
    // Creates the panner; nothrow new gives null when allocation fails.
    return new (std::nothrow) PannerEffect(host);
}
