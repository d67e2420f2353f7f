// The host's transport as the effect asks for it: each time:Position the host sends sets
// an anchor (position, tempo, metre, speed), and the position moves on from there with
// the frames processed, the way a host computes it for each block. Until the host sends
// a position the effect is told there is no transport.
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

    // The time record for a block starting now; null before the host sent a position.
    const VstTimeInfo* timeInfo();
    // The tempo times 10000, as the effect asks for it; 0 without a transport.
    VstIntPtr tempoAt() const;

private:
    double sampleRate_;
    bool known_ = false;
    double bpm_ = 120.0;
    double beatsPerBar_ = 4.0;
    double beatUnit_ = 4.0;
    double speed_ = 1.0;
    double anchorFrame_ = 0.0;     // the host's frame at the anchor
    double anchorQuarters_ = 0.0;  // the position at the anchor in quarter notes
    std::int64_t elapsed_ = 0;     // frames processed since the anchor
    VstTimeInfo time_{};
};
