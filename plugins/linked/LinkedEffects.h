// Entries that create each effect of the suite linked into the test itself, so that a
// test can reach the effect object behind the record (each is defined in its own file:
// the plug-ins' parameter names would clash in one).
#pragma once

#include "host/AEffect.h"

extern "C" {
AEffect* VST_CALL linkedTremoloMain(audioMasterCallback host);
AEffect* VST_CALL linkedPannerMain(audioMasterCallback host);
AEffect* VST_CALL linkedStepDelayMain(audioMasterCallback host);
AEffect* VST_CALL linkedVarispeedMain(audioMasterCallback host);
}
