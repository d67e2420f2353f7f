#include "PluginEntry.h"

#include "EffectCore.h"
#include "HostOpcodes.h"
#include "ModuleState.h"
#include "PluginFactory.h"

extern "C" AEffect* VST_CALL pluginMain(audioMasterCallback host)
{
    // Without a callback there is no host to ask, so no VST 2 host.
    if (!host || host(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0)
        return nullptr;
    EffectCore* effect = nullptr;
    try {
        effect = createEffectInstance(host);
    } catch (...) {
        return nullptr;
    }
    if (!effect)
        return nullptr;
    if (outOfMemory) {
        EffectCore::destroy(effect);
        return nullptr;
    }
    return effect->record();
}
