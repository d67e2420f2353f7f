// The probe effect with one fault that a host survives but a validator must find: each
// plug-in built from it fails one check of fxhost validate and passes the others.
#pragma once

#include "ProbeEffect.h"

#include <cstdint>

class FaultyEffect : public ProbeEffect {
public:
    enum class Fault {
        textOverflow,      // parameter 1's name is 24 characters: its terminator lands past a 24-byte buffer
        stickyNan,         // a one-pole filter that keeps a NaN of the input for ever
        nullPointerCrash,  // writes the vendor string through the pointer it is given, null or not
        denormalTail,      // after a second of silent input, puts out a denormal number
        slowOnSilence,     // from 6 to 8 seconds into silent input, burns a millisecond per block
    };

    FaultyEffect(audioMasterCallback host, Fault fault) : ProbeEffect(host, true), fault_(fault) {}

    VstIntPtr dispatch(std::int32_t opcode, std::int32_t index, VstIntPtr value, void* ptr, float opt) override;
    void copyParameterName(std::int32_t index, char* text) override;
    void processAdding(float** inputs, float** outputs, std::int32_t frames) override;
    void processOverwriting(float** inputs, float** outputs, std::int32_t frames) override;
    void onResume() override;

private:
    template <bool Adding>
    void process(float** inputs, float** outputs, std::int32_t frames);

    Fault fault_;
    float state_[2] = {};
    std::int64_t silentFrames_ = 0;
};
