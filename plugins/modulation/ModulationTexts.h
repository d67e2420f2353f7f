// Value-to-text functions of the modulation editor's readouts.
#pragma once

// "%1.1f Hz" of value x 30: 0.5 gives "15.0 Hz".
void frequencyText(float value, char* text);
// The note value a tempo-synced rate parameter selects: "8" ... "1/16".
void noteValueText(float value, char* text);
