/*
 * Creates a StepDelayEffect on the heap for the host and returns its record.
 */
#include "LinkedEffects.h"

#include "StepDelayEffect.h"

AEffect* VST_CALL linkedStepDelayMain(audioMasterCallback host)
{
    return (new StepDelayEffect(host))->record();
}
