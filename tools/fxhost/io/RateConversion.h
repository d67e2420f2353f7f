// Sample-rate conversion of a reader's audio, for input files whose rate differs from
// the one the host runs at. Done by libsoxr where the build has it; a build without it
// converts nothing and says so.
#pragma once

#include "AudioFile.h"

#include <memory>
#include <string>

// True when this build converts sample rates.
bool rateConversionAvailable();

// A reader that delivers source's audio at targetRate: every channel, as float, streamed
// a block at a time. Its format() is the source's with sampleRate = targetRate. It
// delivers round(sourceFrames * targetRate / sourceRate) frames, halves rounding up, and
// exactly that many whatever length the resampler's flush gives (zeros make up a
// shortfall, an excess is cut); declaredFrames() scales the same way. A source that ends
// short of its frames() ends the converted audio as early, in proportion; a failure
// inside the resampler ends it where it happens.
//
// When targetRate is the source's rate, answers source itself. nullptr and a one-line
// message on failure: a rate below 1, a build without libsoxr, or libsoxr's refusal.
std::unique_ptr<AudioReader> convertRate(std::unique_ptr<AudioReader> source, int targetRate, std::string& error);
