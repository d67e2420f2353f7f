// Port symbols from parameter names: lower case letters, digits and underscores, never
// starting with a digit, unique within the plug-in ("Keys C#" gives "keys_c_sharp").
#pragma once

#include <string>
#include <vector>

std::vector<std::string> portSymbols(const std::vector<std::string>& names);
