// readMidiFile() through libsmf, which times the events by the file's tempo map. The
// file is checked and reduced by MidiSubset first: libsmf only ever sees sound data.
#include "FileMessages.h"
#include "MidiFile.h"
#include "MidiSubset.h"

#include <smf.h>

#include <algorithm>
#include <fstream>

using filemessages::inQuotes;
using filemessages::systemReason;

namespace {

// Far beyond any real song; keeps libsmf's int sizes safe.
constexpr std::streamoff kMaximumBytes = 64 << 20;

// libsmf reports through GLib's log; its messages are collected rather than printed.
// The handler is installed for one load only (the host reads its files on one thread).
class SmfLogCapture {
public:
    SmfLogCapture() : id_(g_log_set_handler("libsmf", kLevels, &SmfLogCapture::collect, &first_)) {}
    ~SmfLogCapture() { g_log_remove_handler("libsmf", id_); }
    SmfLogCapture(const SmfLogCapture&) = delete;
    SmfLogCapture& operator=(const SmfLogCapture&) = delete;

    const std::string& firstMessage() const { return first_; }

private:
    static constexpr GLogLevelFlags kLevels =
        static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION);

    static void collect(const gchar*, GLogLevelFlags, const gchar* message, gpointer first)
    {
        std::string& text = *static_cast<std::string*>(first);
        if (text.empty() && message != nullptr)
            text = message;
    }

    std::string first_;
    guint id_;
};

bool readBytes(const std::string& path, std::vector<unsigned char>& bytes, std::string& error)
{
    if (filemessages::isFolder(path)) {
        error = filemessages::folderMessage(path);
        return false;
    }
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + inQuotes(path) + ": " + systemReason();
        return false;
    }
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

bool isChannelMessage(const smf_event_t& event)
{
    if (event.midi_buffer_length < 2 || event.midi_buffer[0] < 0x80 || event.midi_buffer[0] >= 0xF0)
        return false;
    const int expected = (event.midi_buffer[0] & 0xE0) == 0xC0 ? 2 : 3;
    return event.midi_buffer_length == expected;
}

}  // namespace

bool readMidiFile(const std::string& path, std::vector<TimedMidiEvent>& events, std::string& error)
{
    std::vector<unsigned char> file;
    if (!readBytes(path, file, error))
        return false;
    std::vector<unsigned char> subset;
    std::string reason;
    if (!midiSubset(file, subset, reason)) {
        error = inQuotes(path) + " " + reason;
        return false;
    }

    SmfLogCapture log;
    smf_t* smf = smf_load_from_memory(subset.data(), static_cast<int>(subset.size()));
    if (smf == nullptr) {
        error = inQuotes(path) + " is not a MIDI file libsmf can read (" + log.firstMessage() + ")";
        return false;
    }
    // smf_get_next_event() merges the tracks by tick, lower tracks first.
    std::vector<TimedMidiEvent> read;
    while (smf_event_t* event = smf_get_next_event(smf)) {
        if (!isChannelMessage(*event))
            continue;
        TimedMidiEvent timed{event->time_seconds, {0, 0, 0}, event->midi_buffer_length};
        std::copy(event->midi_buffer, event->midi_buffer + event->midi_buffer_length, timed.bytes);
        read.push_back(timed);
    }
    smf_delete(smf);
    events = std::move(read);
    return true;
}
