/*
 * Creates a TremoloEffect on the heap for the host and returns its record.
 */
#include "LinkedEffects.h"

#include "TremoloEffect.h"

AEffect* VST_CALL linkedTremoloMain(audioMasterCallback host)
{
    return (new TremoloEffect(host))->record();
}
