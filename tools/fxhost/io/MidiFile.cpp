// readMidiFile(): the header and chunks of a Standard MIDI File, each track read and
// checked by MidiTrackReader, the tracks merged by time and timed by MidiTempoMap.
#include "MidiFile.h"

#include "FileMessages.h"
#include "InputFile.h"
#include "MidiTempoMap.h"
#include "MidiTrackReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>

using filemessages::inQuotes;
using filemessages::systemReason;

namespace {

constexpr std::size_t kHeaderBytes = 14;
constexpr std::size_t kChunkHeaderBytes = 8;
// Far beyond any real song; a damaged or wrong file never fills the memory.
constexpr std::streamoff kMaximumBytes = 64 << 20;

bool readBytes(const std::string& path, std::vector<unsigned char>& bytes, std::string& error)
{
    std::ifstream file;
    if (!openInputFile(path, file, std::ios::binary, error))
        return false;
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    file.seekg(0);
    if (size < 0 || size > kMaximumBytes) {
        error = inQuotes(path) + " is too large to be a MIDI file";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) {
        error = "cannot read " + inQuotes(path) + ": " + systemReason();
        return false;
    }
    return true;
}

std::uint32_t bigEndian(const unsigned char* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

// The division into the tempo map and every track in file order; false with the
// reason ("has ... in track 2 at byte 57") for anything that is not a sound file of
// format 0 or 1. Chunks of other kinds are skipped, as the format asks.
bool readTracks(const std::vector<unsigned char>& file, MidiTempoMap& tempoMap, std::vector<MidiTrack>& tracks,
                std::string& reason)
{
    const unsigned char* data = file.data();
    const std::size_t size = file.size();
    if (size < 4 || std::memcmp(data, "MThd", 4) != 0) {
        reason = "is not a MIDI file";
        return false;
    }
    if (size < kHeaderBytes) {
        reason = "has a header cut short at byte " + std::to_string(size);
        return false;
    }
    const std::uint32_t headerLength = bigEndian(data + 4, 4);
    const std::uint32_t format = bigEndian(data + 8, 2);
    const std::uint32_t declaredTracks = bigEndian(data + 10, 2);
    if (headerLength < 6 || headerLength > size - kChunkHeaderBytes) {
        reason = "has a damaged header at byte 4 (a length of " + std::to_string(headerLength) + ")";
        return false;
    }
    if (format > 1) {
        reason = "is of format " + std::to_string(format) + "; only formats 0 and 1 are read";
        return false;
    }
    if (declaredTracks == 0) {
        reason = "has no tracks";
        return false;
    }
    if (!tempoMap.setDivision(bigEndian(data + 12, 2), reason))
        return false;

    std::size_t position = kChunkHeaderBytes + headerLength;
    while (tracks.size() < declaredTracks) {
        if (size - position < kChunkHeaderBytes ||
            bigEndian(data + position + 4, 4) > size - position - kChunkHeaderBytes) {
            reason = "is truncated at byte " + std::to_string(position) + " (" + std::to_string(tracks.size()) +
                     " of " + std::to_string(declaredTracks) + " tracks complete)";
            return false;
        }
        const std::size_t end = position + kChunkHeaderBytes + bigEndian(data + position + 4, 4);
        if (std::memcmp(data + position, "MTrk", 4) == 0) {
            MidiTrackReader reader(data, position + kChunkHeaderBytes, end);
            tracks.emplace_back();
            if (!reader.read(tracks.back())) {
                reason = "has " + reader.problem() + " in track " + std::to_string(tracks.size()) + " at byte " +
                         std::to_string(reader.offset());
                return false;
            }
        }
        position = end;
    }
    return true;
}

}  // namespace

bool readMidiFile(const std::string& path, std::vector<TimedMidiEvent>& events, std::string& error)
{
    std::vector<unsigned char> file;
    if (!readBytes(path, file, error))
        return false;
    MidiTempoMap tempoMap;
    std::vector<MidiTrack> tracks;
    std::string reason;
    if (!readTracks(file, tempoMap, tracks, reason)) {
        error = inQuotes(path) + " " + reason;
        return false;
    }

    // Stable sorts of the tracks laid end to end: by tick, then track, then file order.
    std::vector<MidiTrackEvent> merged;
    std::vector<MidiTempoChange> tempoChanges;
    for (const MidiTrack& track : tracks) {
        merged.insert(merged.end(), track.events.begin(), track.events.end());
        tempoChanges.insert(tempoChanges.end(), track.tempoChanges.begin(), track.tempoChanges.end());
    }
    const auto earlier = [](const auto& a, const auto& b) { return a.ticks < b.ticks; };
    std::stable_sort(merged.begin(), merged.end(), earlier);
    std::stable_sort(tempoChanges.begin(), tempoChanges.end(), earlier);
    for (const MidiTempoChange& change : tempoChanges)
        tempoMap.change(change.ticks, change.microsecondsPerQuarter);

    std::vector<TimedMidiEvent> timed;
    timed.reserve(merged.size());
    for (const MidiTrackEvent& event : merged)
        timed.push_back({tempoMap.seconds(event.ticks), {event.bytes[0], event.bytes[1], event.bytes[2]}, event.size});
    events = std::move(timed);
    return true;
}
