/*
 * Creates a VarispeedEffect on the heap for the host and returns its record.
 */
#include "LinkedEffects.h"

#include "VarispeedEffect.h"

AEffect* VST_CALL linkedVarispeedMain(audioMasterCallback host)
{
    return (new VarispeedEffect(host))->record();
}
