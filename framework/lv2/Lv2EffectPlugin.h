// One instance of the library's effect behind the plug-in interface of Linux hosts. The
// effect is created and driven through its descriptor record, as a host of the record
// would: control ports that changed since the last run go to its parameters, MIDI to its
// event handler, the host's time position answers its time and tempo requests, and the
// audio goes through processReplacing. The values the effect holds go back out on the
// control outputs, and the state interface saves and restores them.
#pragma once

#include "Lv2MidiEventList.h"
#include "Lv2Transport.h"
#include "Lv2Uris.h"

#include "host/AEffect.h"

#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>
#include <lv2/state/state.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class EffectCore;

class Lv2EffectPlugin {
public:
    // Null when the host lacks the map feature or the effect cannot be made.
    static Lv2EffectPlugin* create(double sampleRate, const LV2_Feature* const* features);
    ~Lv2EffectPlugin();
    Lv2EffectPlugin(const Lv2EffectPlugin&) = delete;
    Lv2EffectPlugin& operator=(const Lv2EffectPlugin&) = delete;

    std::int32_t parameterCount() const { return parameterCount_; }
    void connectPort(std::uint32_t port, void* data);
    void activate();
    void deactivate();
    void run(std::uint32_t frames);

    LV2_State_Status save(LV2_State_Store_Function store, LV2_State_Handle handle);
    LV2_State_Status restore(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle);

    // The descriptor and the state interface of the library's plug-in.
    static const LV2_Descriptor* descriptor();

private:
    Lv2EffectPlugin(EffectCore* effect, const Lv2Uris& uris, double sampleRate);
    static VstIntPtr VST_CALL hostCallback(AEffect* effect, std::int32_t opcode, std::int32_t index, VstIntPtr value,
                                           void* ptr, float opt);
    VstIntPtr answer(std::int32_t opcode, void* ptr);
    VstIntPtr dispatch(std::int32_t opcode, std::int32_t index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                       float opt = 0.0f);
    void takeControls();
    // Hands the events gathered so far to the effect and processes frames [from, to).
    void processStretch(std::uint32_t from, std::uint32_t to);

    EffectCore* core_;
    AEffect* effect_;
    Lv2Uris uris_;
    double sampleRate_;
    std::int32_t parameterCount_;
    bool active_ = false;
    // Resumed before the host sent a position, and no frame processed since: the
    // effect is told when the first position brings the host's tempo.
    bool tempoAwaited_ = false;
    float* audioIn_[2] = {};
    float* audioOut_[2] = {};
    std::vector<const float*> controlIn_;
    std::vector<float*> controlOut_;
    // The value each control input had at the last run; NaN before the first. Atomic:
    // the host may save the state while a run goes on.
    std::unique_ptr<std::atomic<float>[]> lastControl_;
    const LV2_Atom_Sequence* events_ = nullptr;
    Lv2MidiEventList midi_;
    Lv2Transport transport_;
};
