// The transport a host reports to plug-ins: playing at a fixed tempo and metre, its
// position advancing with the processed samples.
#pragma once

#include "host/VstTimeInfo.h"

#include <cstdint>
#include <string>

class Transport {
public:
    Transport(double bpm, int beatsPerBar, int beatUnit, double startPpq, double sampleRate);

    // "4/4", "6/8"...; false when the text is no metre.
    static bool parseMeter(const std::string& text, int& beatsPerBar, int& beatUnit);

    // The time record for a block starting at the given sample.
    const VstTimeInfo& at(std::int64_t samplePosition);
    const VstTimeInfo& current() const { return time_; }
    double bpm() const { return bpm_; }

private:
    double bpm_;
    double barLengthQuarters_;
    double startPpq_;
    double sampleRate_;
    VstTimeInfo time_{};
};
