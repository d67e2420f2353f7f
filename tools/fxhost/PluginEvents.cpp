/*
 * Holds one plug-in's automation changes and MIDI events, each at a sample computed from its time
 * in seconds, and hands them out block by block. loadAutomation and loadMidi fill the lists.
 * splitPoint and applyBefore then read them through the nextChange_ and nextMidi_ cursors, which
 * only move forward. Each cursor stops at the first entry not yet due, so entries are delivered in
 * the order they were loaded, and blocks must come in increasing time.
 */
#include "PluginEvents.h"

#include "FxError.h"
#include "HostedPlugin.h"
#include "ParameterLookup.h"

#include "io/AutomationFile.h"
#include "io/FileMessages.h"
#include "io/InputFile.h"
#include "io/MidiFile.h"

#include <cerrno>
#include <cmath>
#include <fstream>

std::int64_t PluginEvents::sampleAt(double seconds) const
{
    // Floors the time, so 0.5 s at 44100 Hz is sample 22050 and a time between two samples goes to
    // the earlier one. A negative time gives a negative sample, which falls in the first block.
    return static_cast<std::int64_t>(std::floor(seconds * sampleRate_));
}

void PluginEvents::loadAutomation(const std::string& path, const ParameterLookup& lookup)
{
    std::ifstream in;
    std::string error;
    if (!openInputFile(path, in, std::ios::in, error))
        throw failure(error);
    std::vector<AutomationPoint> points;
    if (!readAutomation(in, points, error))
        throw usageError(path + " " + error);
    // Even after a successful parse, a bad stream means the file could not be read in full.
    if (in.bad())
        throw failure("cannot read " + filemessages::inQuotes(path));
    for (const AutomationPoint& point : points) {
        const std::string where = path + " line " + std::to_string(point.line);
        std::int32_t index = 0;
        try {
            index = lookup.resolve(point.parameter);
        } catch (const FxError& unknown) {
            throw usageError(where + ": " + unknown.what());
        }
        changes_.push_back({sampleAt(point.seconds), index, checkUnitValue(point.value, where)});
    }
}

void PluginEvents::loadMidi(const std::string& path)
{
    // Checked here so that a file that cannot be opened is a failure, while anything readMidiFile
    // refuses is a usage error.
    if (!std::ifstream(path))
        throw failure("cannot open '" + path + "'");
    std::vector<TimedMidiEvent> events;
    std::string error;
    if (!readMidiFile(path, events, error))
        throw usageError(error);
    for (const TimedMidiEvent& timed : events) {
        VstMidiEvent event{};
        event.type = kVstMidiType;
        event.byteSize = static_cast<std::int32_t>(sizeof event);
        // Only the first three bytes of each message are copied; shorter messages leave zeros from
        // the zero-initialised event.
        for (int i = 0; i < timed.size && i < 3; ++i)
            event.midiData[i] = static_cast<char>(timed.bytes[i]);
        midi_.push_back({sampleAt(timed.seconds), event});
    }
}

std::int64_t PluginEvents::splitPoint(std::int64_t start, std::int64_t end) const
{
    // Looks ahead without moving the cursor, skipping changes at or before start because
    // applyBefore delivers those with this part. With changes at 100 and 300, start 100 and end
    // 512, it answers 300.
    for (std::size_t i = nextChange_; i < changes_.size() && changes_[i].sample < end; ++i) {
        if (changes_[i].sample > start)
            return changes_[i].sample;
    }
    return end;
}

void PluginEvents::applyBefore(HostedPlugin& plugin, std::int64_t blockStart, std::int32_t frames)
{
    const std::int64_t blockEnd = blockStart + frames;
    // Sets every pending change dated before blockEnd. Together with splitPoint, this means a
    // part's changes sit at its first frame, apart from any pending ones dated earlier.
    for (; nextChange_ < changes_.size() && changes_[nextChange_].sample < blockEnd; ++nextChange_)
        plugin.instance().setParameter(changes_[nextChange_].index, changes_[nextChange_].value);
    blockEvents_.clear();
    for (; nextMidi_ < midi_.size() && midi_[nextMidi_].sample < blockEnd; ++nextMidi_) {
        VstMidiEvent event = midi_[nextMidi_].event;
        const std::int64_t offset = midi_[nextMidi_].sample - blockStart;
        // Events dated before the block, such as those with a negative time, go at its first
        // frame.
        event.deltaFrames = static_cast<std::int32_t>(offset > 0 ? offset : 0);
        blockEvents_.push_back(event);
    }
    // blockEvents_ is cleared and refilled for each part, so it keeps its storage from one part to
    // the next.
    plugin.sendEvents(blockEvents_);
}
