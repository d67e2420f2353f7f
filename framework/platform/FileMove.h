// Puts a finished file in place of another in one step: whoever opens the name sees
// the old file or the whole new one, never a mix, and a failed move changes nothing.
#pragma once

#include <string>

// Moves from onto to, both in the same folder, after the file's data reached the disk.
// With replace false the move fails when to exists, checked in the same step.
// On failure, reason tells why.
bool moveFile(const std::string& from, const std::string& to, bool replace, std::string& reason);
