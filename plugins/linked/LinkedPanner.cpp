/*
 * Creates a PannerEffect on the heap for the host and returns its record.
 */
#include "LinkedEffects.h"

#include "PannerEffect.h"

AEffect* VST_CALL linkedPannerMain(audioMasterCallback host)
{
    return (new PannerEffect(host))->record();
}
