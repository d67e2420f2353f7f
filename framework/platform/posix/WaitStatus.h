// How a child ended, read from the status waitpid gives.
#pragma once

#include "platform/ChildProcess.h"

ChildEnd childEndOfWaitStatus(int status);
