/*
 * Holds one VstTimeInfo with a fixed tempo, metre and sample rate. Each at() call recomputes its
 * position fields from a sample count, and the constructor places it at sample 0.
 */
#include "Transport.h"

#include <cmath>
#include <cstdio>

Transport::Transport(double bpm, int beatsPerBar, int beatUnit, double startPpq, double sampleRate)
    : bpm_(bpm),
      barLengthQuarters_(beatsPerBar * 4.0 / beatUnit),
      startPpq_(startPpq),
      sampleRate_(sampleRate)
{
    time_.sampleRate = sampleRate;
    time_.tempo = bpm;
    time_.timeSigNumerator = beatsPerBar;
    time_.timeSigDenominator = beatUnit;
    at(0);
}

bool Transport::parseMeter(const std::string& text, int& beatsPerBar, int& beatUnit)
{
    int top = 0;
    int bottom = 0;
    char rest = 0;
    // Exactly two fields must be read. Any trailing character, even a space, fills rest and makes
    // the count 3, so "4/4x" fails.
    if (std::sscanf(text.c_str(), "%d/%d%c", &top, &bottom, &rest) != 2)
        return false;
    // bottom & (bottom - 1) clears the lowest set bit, so it is zero only for a power of two: 8
    // passes, while 6 gives 6 & 5 = 4 and fails.
    const bool powerOfTwo = bottom > 0 && (bottom & (bottom - 1)) == 0 && bottom <= 64;
    if (top < 1 || top > 64 || !powerOfTwo)
        return false;
    beatsPerBar = top;
    beatUnit = bottom;
    return true;
}

const VstTimeInfo& Transport::at(std::int64_t samplePosition)
{
    const double seconds = static_cast<double>(samplePosition) / sampleRate_;
    // At 120 bpm, 48000 Hz and startPpq 0, sample 96000 is 2 s and ppq 4. In 3/4 the bar length is
    // 3, so barStartPos is floor(4 / 3) * 3 = 3.
    const double ppq = startPpq_ + seconds * bpm_ / 60.0;
    time_.samplePos = static_cast<double>(samplePosition);
    time_.nanoSeconds = seconds * 1e9;
    time_.ppqPos = ppq;
    time_.barStartPos = std::floor(ppq / barLengthQuarters_) * barLengthQuarters_;
    time_.flags = kVstTransportPlaying | kVstNanosValid | kVstPpqPosValid | kVstTempoValid | kVstBarsValid |
                  kVstTimeSigValid;
    return time_;
}
