// The frame count an AIFF or AIFC file's COMM chunk states, read from the file itself.
#pragma once

#include <cstdint>
#include <string>

// False, frames untouched, when the file has no readable COMM chunk.
bool aiffFrameCount(const std::string& path, std::int64_t& frames);
