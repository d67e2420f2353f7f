#include "MidiTempoMap.h"

#include <algorithm>

bool MidiTempoMap::setDivision(std::uint32_t division, std::string& reason)
{
    if ((division & 0x8000) == 0) {
        if (division == 0) {
            reason = "counts time in 0 ticks per quarter note";
            return false;
        }
        ticksPerQuarter_ = division;
        return true;
    }
    // The high byte is the negative frame rate, the low byte the ticks per frame.
    const int framesPerSecond = 256 - static_cast<int>(division >> 8);
    const std::uint32_t ticksPerFrame = division & 0xFF;
    double rate = 0.0;
    if (framesPerSecond == 24 || framesPerSecond == 25 || framesPerSecond == 30)
        rate = framesPerSecond;
    else if (framesPerSecond == 29)
        rate = 30000.0 / 1001.0;
    if (rate == 0.0 || ticksPerFrame == 0) {
        reason = "counts time in SMPTE frames of a kind that does not exist (" + std::to_string(framesPerSecond) +
                 " frames a second, " + std::to_string(ticksPerFrame) + " ticks a frame)";
        return false;
    }
    smpteTicksPerSecond_ = rate * ticksPerFrame;
    return true;
}

void MidiTempoMap::change(std::uint64_t ticks, std::uint32_t microsecondsPerQuarter)
{
    if (segments_.back().ticks == ticks)
        segments_.back().microsecondsPerQuarter = microsecondsPerQuarter;
    else
        segments_.push_back({ticks, seconds(ticks), microsecondsPerQuarter});
}

double MidiTempoMap::seconds(std::uint64_t ticks) const
{
    if (smpteTicksPerSecond_ > 0.0)
        return static_cast<double>(ticks) / smpteTicksPerSecond_;
    // The segment before the tick: a tick on a change is timed from the segment it
    // ends. Every time is its segment's start plus the ticks since, in this order of
    // operations, so that renders keep the samples of earlier fxhost versions.
    auto segment = std::lower_bound(segments_.begin(), segments_.end(), ticks,
                                    [](const Segment& s, std::uint64_t t) { return s.ticks < t; });
    if (segment != segments_.begin())
        --segment;
    return segment->seconds + static_cast<double>(ticks - segment->ticks) *
                                  (segment->microsecondsPerQuarter / (ticksPerQuarter_ * 1000000.0));
}
