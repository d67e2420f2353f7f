// A frequency typed into the varispeed editor, split into the two frequency parameters:
// the whole hertz go to the coarse one in steps of 1/118, the fraction to the fine one.
// The editor's coarse scale is 118 Hz, not the 116 Hz the effect runs at, so what the
// user types differs from what plays by 116/118 on the coarse term.
#pragma once

// The editor's hertz per unit of the coarse parameter, and the float nearest 1/118.
constexpr float kEditorCoarseScaleHz = 118.0f;
constexpr float kEditorCoarseStep = 0.008474576f;
// Typed frequencies from this up set both parameters to 1.
constexpr float kTypedFrequencyLimitHz = 119.0f;

struct FrequencyParameters {
    float coarse;
    float fine;
};

// Below 0 (and a value that is not a number): 0 Hz, that is coarse 0 and fine 0.5.
FrequencyParameters splitTypedFrequency(float hertz);

// The typed text as a decimal number, rounded to a float and split.
FrequencyParameters typedFrequency(const char* text);
