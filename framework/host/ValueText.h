// Numbers to the short texts shown to the host and in the editors: digits are
// truncated, never rounded, and a text never exceeds 8 characters.
#pragma once

#include <cstdint>

namespace valuetext {

// The buffers must hold at least 9 bytes.
void formatFloat(float value, char* text);
void formatInteger(std::int32_t value, char* text);
void formatDecibels(float value, char* text);
void formatHertz(float periodSamples, float sampleRate, char* text);
void formatMilliseconds(float lengthSamples, float sampleRate, char* text);

// Copies at most capacity - 1 characters and always terminates.
void copyText(char* destination, const char* source, int capacity);

}  // namespace valuetext
