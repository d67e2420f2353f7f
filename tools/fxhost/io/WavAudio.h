// A small portable WAV (RIFF) reader and writer, for builds without libsndfile and as
// a second opinion on the libsndfile one in tests.
//
// Reads PCM of 8 (unsigned), 16, 24 and 32 bits and floats of 32 and 64 bits, as plain
// or WAVE_FORMAT_EXTENSIBLE format chunks, with any number of channels. Writes 16, 24
// and 32-bit PCM and 32 and 64-bit floats, 1 to 1024 channels, with plain format chunks
// (and a fact chunk for floats). Both stop at 4 GiB, RIFF's limit.
#pragma once

#include "AudioFile.h"

#include <memory>
#include <string>

std::unique_ptr<AudioReader> openWavReader(const std::string& path, std::string& error);
// format.container must be wav.
std::unique_ptr<AudioWriter> createWavWriter(const std::string& path, const AudioFormat& format, std::string& error);
