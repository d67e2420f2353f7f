/*
 * Holds the transport as an anchor plus the frames elapsed since it. apply resets the anchor from
 * a host position, advance adds frames, and timeInfo derives each block's record from both, so
 * rounding never builds up from block to block. Fields the host leaves out, or sends out of range,
 * keep their previous values.
 */
#include "Lv2Transport.h"

#include <cmath>

namespace {

bool finite(const std::optional<double>& value)
{
    return value && std::isfinite(*value);
}

bool positive(const std::optional<double>& value)
{
    return finite(value) && *value > 0.0;
}

}  // namespace

// A rate of zero or less falls back to 44100, so the divisions in timeInfo stay defined.
Lv2Transport::Lv2Transport(double sampleRate) : sampleRate_(sampleRate > 0.0 ? sampleRate : 44100.0) {}

void Lv2Transport::apply(const Lv2TimePosition& position)
{
    // The position the anchor had reached, kept when the host sends no new one.
    const double reached = timeInfo()->ppqPos;
    // Like reached, this uses the old speed, so it must come before speed_ changes below.
    const double reachedFrame = anchorFrame_ + static_cast<double>(elapsed_) * speed_;
    // The upper bound of 1e6 is part of the check: a tempo of 0 or of 2e6 is ignored.
    if (positive(position.beatsPerMinute) && *position.beatsPerMinute <= 1e6)
        bpm_ = *position.beatsPerMinute;
    if (positive(position.beatsPerBar) && *position.beatsPerBar <= 1e6)
        beatsPerBar_ = *position.beatsPerBar;
    // beatUnit_ changes before the beat conversion below, so a new unit applies at once: beat 6 in
    // eighths gives 6 * 4 / 8 = 3 quarters.
    if (positive(position.beatUnit) && *position.beatUnit <= 1e6)
        beatUnit_ = *position.beatUnit;
    if (finite(position.speed))
        speed_ = *position.speed;
    anchorFrame_ = finite(position.frame) ? *position.frame : reachedFrame;
    // Beats count in the metre's beat unit; the effect counts quarter notes.
    if (finite(position.beat))
        anchorQuarters_ = *position.beat * 4.0 / beatUnit_;
    else if (finite(position.bar) && finite(position.barBeat))
        anchorQuarters_ = (*position.bar * beatsPerBar_ + *position.barBeat) * 4.0 / beatUnit_;
    else
        anchorQuarters_ = reached;
    // elapsed_ restarts so that timeInfo counts from the new anchor.
    elapsed_ = 0;
    toldByHost_ = true;
}

const VstTimeInfo* Lv2Transport::timeInfo()
{
    // As a host computes each block's position: from the anchor, never summed per block.
    const double seconds = static_cast<double>(elapsed_) / sampleRate_;
    // After 44100 frames at 44100 Hz, 120 bpm and speed 1 from quarter 0, this gives 0 + 1 * 120 /
    // 60 = 2 quarters.
    const double quarters = anchorQuarters_ + seconds * bpm_ / 60.0 * speed_;
    const double barQuarters = beatsPerBar_ * 4.0 / beatUnit_;
    const double frame = anchorFrame_ + static_cast<double>(elapsed_) * speed_;
    time_.samplePos = frame;
    time_.sampleRate = sampleRate_;
    time_.nanoSeconds = frame / sampleRate_ * 1e9;
    time_.ppqPos = quarters;
    time_.tempo = bpm_;
    // In 4/4 a bar is 4 quarters, so position 9.5 gives floor(2.375) * 4 = 8.
    time_.barStartPos = std::floor(quarters / barQuarters) * barQuarters;
    time_.timeSigNumerator = static_cast<std::int32_t>(beatsPerBar_);
    time_.timeSigDenominator = static_cast<std::int32_t>(beatUnit_);
    time_.flags = kVstNanosValid | kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstTimeSigValid;
    // Any nonzero speed, negative included, counts as playing.
    if (speed_ != 0.0)
        time_.flags |= kVstTransportPlaying;
    return &time_;
}

VstIntPtr Lv2Transport::tempoAt() const
{
    // 120 bpm gives 1200000.
    return static_cast<VstIntPtr>(std::llround(bpm_ * 10000.0));
}
