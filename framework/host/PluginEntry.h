// The library's entry: asks the host for its version, creates the effect and hands
// back its descriptor record. Exported as main (and VSTPluginMain where hosts want it).
#pragma once

#include "AEffect.h"

extern "C" AEffect* VST_CALL pluginMain(audioMasterCallback host);
