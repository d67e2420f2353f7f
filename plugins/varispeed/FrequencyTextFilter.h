// What the varispeed editor's frequency field draws for its text.
#pragma once

// A text that is empty or starts with a digit or a point is drawn as it is; anything
// else is drawn as "1.0". shown receives at most 256 bytes, terminator included.
void frequencyTextFilter(const char* text, char* shown);
