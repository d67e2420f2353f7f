// Automation and MIDI from files, delivered before the block that holds their time.
// Blocks split where splitPoint() says start with their parameter values in place.
#pragma once

#include "host/VstEvents.h"

#include <cstdint>
#include <string>
#include <vector>

class HostedPlugin;
class ParameterLookup;

class PluginEvents {
public:
    explicit PluginEvents(double sampleRate) : sampleRate_(sampleRate) {}

    // Reads 'seconds,parameter,value' lines; parameters and values are checked now.
    void loadAutomation(const std::string& path, const ParameterLookup& lookup);
    void loadMidi(const std::string& path);

    // Sets the parameters and sends the MIDI events whose time falls in the block.
    void applyBefore(HostedPlugin& plugin, std::int64_t blockStart, std::int32_t frames);
    // Where a block from start to end must end for the next parameter change to land on
    // its frame: that change's frame, or end.
    std::int64_t splitPoint(std::int64_t start, std::int64_t end) const;

private:
    struct ParameterChange {
        std::int64_t sample;
        std::int32_t index;
        float value;
    };
    struct MidiMessage {
        std::int64_t sample;
        VstMidiEvent event;
    };

    std::int64_t sampleAt(double seconds) const;

    double sampleRate_;
    std::vector<ParameterChange> changes_;
    std::size_t nextChange_ = 0;
    std::vector<MidiMessage> midi_;
    std::size_t nextMidi_ = 0;
    std::vector<VstMidiEvent> blockEvents_;
};
