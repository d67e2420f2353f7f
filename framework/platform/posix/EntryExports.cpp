// The names Linux hosts look the entry up by: VSTPluginMain first, then main.
#include "host/PluginEntry.h"

extern "C" {

__attribute__((visibility("default"))) AEffect* exportedPluginMain(audioMasterCallback host) __asm__("VSTPluginMain");
__attribute__((visibility("default"))) AEffect* exportedMain(audioMasterCallback host) __asm__("main");

AEffect* exportedPluginMain(audioMasterCallback host)
{
    return pluginMain(host);
}

AEffect* exportedMain(audioMasterCallback host)
{
    return pluginMain(host);
}

}
