// One fuzz input played as an LV2 host of the library's plug-in: instantiated through its
// descriptor with or without the map feature and block-length option, at any rate, then
// operations decoded from the bytes until they run out: ports connected to their buffers,
// to null or beyond the last; control values of any float; activation in any order; runs
// of 0 to 8192 frames (in place or not, any input samples) with an event sequence of MIDI
// messages of any bytes, time positions of any fields, types and values, and atoms of
// other types; state saved and restored, or restored from any bytes.
//
// A run must allocate nothing, leave every control output within 0..1 and, when its input
// and the input of the second before were finite, write finite output.
#pragma once

#include "ByteReader.h"
#include "FuzzUridMap.h"

#include <lv2/atom/forge.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/state/state.h>

#include <cstdint>
#include <vector>

class Lv2FuzzSession {
public:
    Lv2FuzzSession();
    ~Lv2FuzzSession();
    Lv2FuzzSession(const Lv2FuzzSession&) = delete;
    Lv2FuzzSession& operator=(const Lv2FuzzSession&) = delete;

    void run(ByteReader& input);

private:
    static constexpr std::uint32_t kMaxFrames = 8192;

    void connect(ByteReader& input);
    void runBlock(ByteReader& input);
    void writeEvents(ByteReader& input, std::uint32_t frames);
    void writePosition(ByteReader& input);
    void saveState();
    void restoreState(ByteReader& input);

    FuzzUridMap urids_;
    const LV2_Descriptor* descriptor_;
    LV2_Handle instance_ = nullptr;
    double rate_ = 44100.0;
    std::int32_t maxBlock_ = 512;
    LV2_Options_Option options_[2];
    LV2_Feature mapFeature_;
    LV2_Feature optionsFeature_;
    std::uint32_t parameterCount_ = 0;
    std::vector<float> audio_[4];
    float* audioPorts_[4] = {};
    std::vector<float> controls_;
    std::vector<float> outputs_;
    std::vector<float*> outputPorts_;
    std::vector<std::uint64_t> sequence_;
    LV2_Atom_Forge forge_;
    std::vector<std::uint8_t> state_;
    std::uint32_t stateType_ = 0;
};
