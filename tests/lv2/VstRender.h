// The render of a VST 2 plug-in library as fxhost renders a file: open, sample rate and
// block size, the settings, resume; then per block the transport's record for the block's
// first frame, the block's MIDI events, and processReplacing.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct MidiAt {
    std::int64_t frame;
    std::vector<std::uint8_t> bytes;
};

struct TransportSetting {
    double bpm = 120.0;
    int beatsPerBar = 4;
    int beatUnit = 4;
    double startQuarters = 0.0;
};

struct RenderSetup {
    double sampleRate = 44100.0;
    std::int32_t block = 512;
    std::vector<std::pair<std::int32_t, float>> settings;  // parameter index, value
    std::vector<MidiAt> midi;                              // in frame order
    TransportSetting transport;
};

struct StereoSignal {
    std::vector<float> left;
    std::vector<float> right;
};

// Reproducible noise at half scale.
StereoSignal noiseSignal(std::size_t frames, std::uint32_t seed);

// Empty when the library does not load.
StereoSignal renderVst(const std::string& libraryPath, const RenderSetup& setup, const StereoSignal& input);
