/*
 * Makes the library's instance a CrashingEffect that faults in every audio call.
 */
#include "CrashingEffect.h"

#include "host/PluginFactory.h"

#include <new>

EffectCore* createEffectInstance(audioMasterCallback host)
{
    return new (std::nothrow) CrashingEffect(host, CrashingEffect::Fault::segfaultInProcess);
}
