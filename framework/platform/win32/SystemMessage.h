// Windows' own sentence for an error code, for one-line messages.
#pragma once

#include <string>

std::string systemMessage(unsigned long code);
