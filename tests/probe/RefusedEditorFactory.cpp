// A probe whose editor can never be created, as when memory runs out.
#include "ProbeEffect.h"

#include "host/PluginFactory.h"

#include <new>

EffectCore* createEffectInstance(audioMasterCallback host)
{
    return new (std::nothrow) ProbeEffect(host, false);
}
