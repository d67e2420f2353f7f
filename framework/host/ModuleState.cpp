/*
 * Defines the two library-wide values, starting with no module handle and no recorded memory
 * failure.
 */
#include "ModuleState.h"

void* moduleInstance = nullptr;
bool outOfMemory = false;
