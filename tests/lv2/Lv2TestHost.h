// One LV2 plug-in of a bundle as a host runs it, through lilv: the host's map, unmap and
// block-length options, a buffer for every port (controls at their defaults), and an
// event sequence built for each run from the MIDI messages and time positions queued
// for it. State is saved and restored the way lilv hosts do it.
#pragma once

#include "UridMap.h"

#include "lv2/Lv2TimePosition.h"

#include <lilv/lilv.h>
#include <lv2/atom/forge.h>
#include <lv2/options/options.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Lv2TestHost {
public:
    // Loads the bundle <folder>/<name>.lv2 and makes an instance; check ok().
    Lv2TestHost(const std::string& folder, const std::string& name, double sampleRate, std::int32_t maxBlock);
    ~Lv2TestHost();
    Lv2TestHost(const Lv2TestHost&) = delete;
    Lv2TestHost& operator=(const Lv2TestHost&) = delete;

    bool ok() const { return instance_ != nullptr; }
    const LilvPlugin* plugin() const { return plugin_; }
    LilvWorld* world() const { return world_; }
    std::uint32_t parameterCount() const { return parameterCount_; }
    std::uint32_t portCount() const { return static_cast<std::uint32_t>(ports_.size()); }
    std::string symbol(std::uint32_t port) const;

    void setControl(std::uint32_t parameter, float value);
    float control(std::uint32_t parameter) const;
    float output(std::uint32_t parameter) const;

    void queueMidi(std::uint32_t frame, std::vector<std::uint8_t> bytes);
    void queuePosition(std::uint32_t frame, const Lv2TimePosition& position);

    void activate();
    void deactivate();
    // Runs one block in place of the plug-in's audio ports, with the events queued.
    void run(const float* inLeft, const float* inRight, float* outLeft, float* outRight, std::uint32_t frames);
    // The same in two steps: the events queued written into the event port, then the
    // plug-in's run alone (for counting what the run itself does).
    void writeEvents();
    void runWritten(const float* inLeft, const float* inRight, float* outLeft, float* outRight, std::uint32_t frames);

    // The instance's state with its control values, as a host saves it; and restoring
    // one (the state interface first, then the control values).
    LilvState* saveState();
    void restoreState(const LilvState* state);
    // A state written as text and read back, as a session file would carry it.
    LilvState* throughText(const LilvState* state);

    UridMap& urids() { return urids_; }

private:
    struct Queued {
        std::uint32_t frame;
        std::vector<std::uint8_t> midi;  // empty for a position
        Lv2TimePosition position;
    };
    static const void* portValue(const char* symbol, void* host, std::uint32_t* size, std::uint32_t* type);
    static void setPortValue(const char* symbol, void* host, const void* value, std::uint32_t size, std::uint32_t type);

    UridMap urids_;
    std::int32_t maxBlock_;
    LV2_Options_Option options_[2];
    LV2_Feature mapFeature_;
    LV2_Feature unmapFeature_;
    LV2_Feature optionsFeature_;
    const LV2_Feature* features_[4];
    LilvWorld* world_ = nullptr;
    const LilvPlugin* plugin_ = nullptr;
    LilvInstance* instance_ = nullptr;
    std::uint32_t parameterCount_ = 0;
    std::vector<float> ports_;  // control values, by port index (audio and event slots unused)
    std::vector<std::uint64_t> sequence_;
    LV2_Atom_Forge forge_;
    std::vector<Queued> queued_;
};
