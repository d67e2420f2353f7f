/*
 * Makes the library's instance a FaultyEffect with the nullPointerCrash fault.
 */
#include "FaultyEffect.h"

#include "host/PluginFactory.h"

#include <new>

EffectCore* createEffectInstance(audioMasterCallback host)
{
    return new (std::nothrow) FaultyEffect(host, FaultyEffect::Fault::nullPointerCrash);
}
