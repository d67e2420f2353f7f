// The host's transport as the effect asks for it: each time:Position the host sends sets
// an anchor (position, tempo, metre, speed), and the position moves on from there with
// the frames processed, the way a host computes it for each block. Until the host sends
// a position (and with hosts that send none) the transport is the one fxhost gives by
// default: 120 bpm in 4/4, playing from the first frame.
#pragma once

#include "Lv2TimePosition.h"

#include "host/AEffect.h"
#include "host/VstTimeInfo.h"

#include <cstdint>

class Lv2Transport {
public:
    explicit Lv2Transport(double sampleRate);

    // Takes the fields the position carries; fields out of range (not finite, a tempo
    // or metre of zero or less) are ignored, the rest keep their last values.
    void apply(const Lv2TimePosition& position);
    // Moves the position on by frames processed.
    void advance(std::int64_t frames) { elapsed_ += frames; }

    // The time record for a block starting now.
    const VstTimeInfo* timeInfo();
    // The tempo times 10000, as the effect asks for it.
    VstIntPtr tempoAt() const;
    // Whether the host has sent a position yet.
    bool toldByHost() const { return toldByHost_; }

private:
    double sampleRate_;
    bool toldByHost_ = false;
    double bpm_ = 120.0;
    double beatsPerBar_ = 4.0;
    double beatUnit_ = 4.0;
    double speed_ = 1.0;
    double anchorFrame_ = 0.0;     // the host's frame at the anchor
    double anchorQuarters_ = 0.0;  // the position at the anchor in quarter notes
    std::int64_t elapsed_ = 0;     // frames processed since the anchor
    VstTimeInfo time_{};
};
