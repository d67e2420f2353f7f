/*
 * Creates a probe effect with its editor allowed; the result is null if allocation fails.
 */
#include "ProbeEffect.h"

#include "host/PluginFactory.h"

#include <new>

EffectCore* createEffectInstance(audioMasterCallback host)
{
    return new (std::nothrow) ProbeEffect(host, true);
}
