// Each plug-in library defines this: it creates the library's effect object with plain
// allocation (nothrow) and answers null when that fails.
#pragma once

#include "AEffect.h"

class EffectCore;

EffectCore* createEffectInstance(audioMasterCallback host);
