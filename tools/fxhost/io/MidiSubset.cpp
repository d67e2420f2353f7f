/*
 * Checks a Standard MIDI File throughout and rebuilds it byte by byte. midiSubset() checks the
 * header and writes a fresh one (length 6, format 1, the source's track count and division), then
 * gives each MTrk chunk to a new TrackReader, which appends the kept events to a body that
 * midiSubset() puts behind its own MTrk header and length. Only channel messages, always written
 * with their status byte, and tempo changes are kept. The delta of every dropped event is carried
 * into the next kept one, so each kept event stays on its tick.
 */
#include "MidiSubset.h"

#include <cstdint>
#include <cstring>

namespace {

// MThd and its four-byte length, then format, track count and division of two bytes each.
constexpr std::size_t kHeaderBytes = 14;
// The largest four-byte delta time, so that every delta of the subset fits four bytes
// however many dropped events it spans (libsmf reads no longer ones).
constexpr std::uint64_t kMaximumTicks = 0x0FFFFFFF;

// The caller has already checked that the count bytes (2 or 4 here) lie inside the buffer.
std::uint32_t readBigEndian(const unsigned char* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

void writeBigEndian(std::vector<unsigned char>& out, std::uint32_t value, int count)
{
    for (int i = count - 1; i >= 0; --i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// Splits value into 7-bit groups, least significant first, then writes them most significant first
// with the high bit set on all but the last. For example, 200 gives the groups 0x48 and 0x01 and
// the bytes 0x81 0x48. Five groups cover all 32 bits, and 0 still writes one byte.
void writeVariableLength(std::vector<unsigned char>& out, std::uint32_t value)
{
    unsigned char groups[5];
    int count = 0;
    do {
        groups[count++] = static_cast<unsigned char>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (count > 1)
        out.push_back(static_cast<unsigned char>(groups[--count] | 0x80));
    out.push_back(groups[0]);
}

// Reads one track's events from [position, end) into the subset's track body.
class TrackReader {
public:
    // Tick count and running status belong to one track, so midiSubset() builds a fresh reader for
    // each chunk.
    TrackReader(const unsigned char* data, std::size_t end) : data_(data), end_(end) {}

    // Empty when the track is sound, else what is wrong with it. A track may end
    // without End Of Track: the subset adds one.
    std::string read(std::size_t position, std::vector<unsigned char>& body)
    {
        position_ = position;
        while (position_ < end_) {
            std::uint32_t delta;
            if (!variableLength(delta))
                return "a damaged delta time";
            ticks_ += delta;
            // The running total is checked rather than the delta, so no gap that emit() writes can
            // ever need more than four bytes.
            if (ticks_ > kMaximumTicks)
                return "a song too long to time";
            // A delta that ends on the chunk's last byte leaves no event to read.
            if (position_ >= end_)
                return "an event cut short";
            const Step step = event(body);
            if (step == Step::fail)
                return problem_;
            if (step == Step::end)
                break;
        }
        // End Of Track goes in with delta 0, right after the last kept event, whatever tick the
        // source's own End Of Track had.
        body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
        return {};
    }

private:
    enum class Step { next, end, fail };

    Step fail(const char* problem)
    {
        problem_ = problem;
        return Step::fail;
    }

    // A variable-length quantity of at most four bytes, as the format allows.
    bool variableLength(std::uint32_t& value)
    {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            if (position_ >= end_)
                return false;
            const unsigned char byte = data_[position_++];
            value = (value << 7) | (byte & 0x7Fu);
            if ((byte & 0x80) == 0)
                return true;
        }
        return false;
    }

    void emit(std::vector<unsigned char>& body, const unsigned char* bytes, std::size_t count)
    {
        // The gap since the last kept event, not this event's own delta. For example, with a note
        // at tick 100, a dropped text event at 110 and a note at 130, the second note is written
        // with delta 30.
        writeVariableLength(body, static_cast<std::uint32_t>(ticks_ - emittedTicks_));
        emittedTicks_ = ticks_;
        body.insert(body.end(), bytes, bytes + count);
    }

    Step event(std::vector<unsigned char>& body)
    {
        // A byte with the high bit clear is data under the last channel status; it is not consumed
        // here, so the first data byte is read from this position.
        unsigned char status = data_[position_];
        if (status & 0x80)
            ++position_;
        else if (runningStatus_ != 0)
            status = runningStatus_;
        else
            return fail("data without a status byte");

        if (status < 0xF0) {
            // Statuses 0xC0 to 0xDF are program change and channel pressure; every other channel
            // status has two data bytes.
            const std::size_t dataBytes = (status & 0xE0) == 0xC0 ? 1 : 2;  // 0xC0 and 0xD0 carry one
            unsigned char message[3] = {status, 0, 0};
            for (std::size_t i = 1; i <= dataBytes; ++i) {
                if (position_ >= end_ || (data_[position_] & 0x80))
                    return fail("a channel message cut short");
                message[i] = data_[position_++];
            }
            // The subset repeats the status on every message, so running status in the source
            // never carries into the output.
            runningStatus_ = status;
            emit(body, message, dataBytes + 1);
            return Step::next;
        }
        // Meta and system-exclusive events end running status.
        runningStatus_ = 0;
        unsigned char type = 0;
        if (status == 0xFF) {
            if (position_ >= end_)
                return fail("a meta event cut short");
            type = data_[position_++];
        } else if (status != 0xF0 && status != 0xF7) {
            return fail("a system message that MIDI files cannot hold");
        }
        std::uint32_t length;
        // The length must fit the bytes left in the chunk, so skipping the payload never moves
        // past end_.
        if (!variableLength(length) || length > end_ - position_)
            return fail(status == 0xFF ? "a meta event cut short" : "a system-exclusive message cut short");
        const unsigned char* payload = data_ + position_;
        position_ += length;
        // System-exclusive messages are dropped; their ticks go into the next kept event's delta.
        if (status != 0xFF)
            return Step::next;
        if (type == 0x2F)
            return Step::end;
        if (type == 0x51) {
            if (length != 3 || readBigEndian(payload, 3) == 0)
                return fail("a damaged tempo change");
            // Rewritten with a one-byte length, however the source encoded its length of 3.
            const unsigned char tempo[6] = {0xFF, 0x51, 0x03, payload[0], payload[1], payload[2]};
            emit(body, tempo, sizeof tempo);
        }
        return Step::next;
    }

    const unsigned char* data_;
    std::size_t end_;
    std::size_t position_ = 0;
    // ticks_ is the absolute tick of the current event; emittedTicks_ is the tick of the last
    // event written to the body.
    std::uint64_t ticks_ = 0;
    std::uint64_t emittedTicks_ = 0;
    // 0 means no running status is in force.
    unsigned char runningStatus_ = 0;
    const char* problem_ = "";
};

}  // namespace

bool midiSubset(const std::vector<unsigned char>& file, std::vector<unsigned char>& subset, std::string& reason)
{
    const unsigned char* data = file.data();
    const std::size_t size = file.size();
    // The 14 header bytes must be present before any field is read. The headerLength check below
    // keeps position at or below size, so the later subtractions cannot wrap.
    if (size < kHeaderBytes || std::memcmp(data, "MThd", 4) != 0) {
        reason = "is not a MIDI file";
        return false;
    }
    const std::uint32_t headerLength = readBigEndian(data + 4, 4);
    const std::uint32_t format = readBigEndian(data + 8, 2);
    const std::uint32_t declaredTracks = readBigEndian(data + 10, 2);
    const std::uint32_t division = readBigEndian(data + 12, 2);
    if (headerLength < 6 || headerLength > size - 8) {
        reason = "has a damaged header";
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
    // A set bit 15 marks an SMPTE division, which is refused here.
    if ((division & 0x8000) != 0 || division == 0) {
        reason = "counts time in SMPTE frames (or not at all); only ticks per quarter note are read";
        return false;
    }

    subset.clear();
    // Header length 6 and format 1, whatever the source's header length and format; a format 0
    // file's single track stays one track.
    subset.insert(subset.end(), {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1});
    writeBigEndian(subset, declaredTracks, 2);
    writeBigEndian(subset, division, 2);

    // Any header bytes beyond the first six are skipped.
    std::size_t position = 8 + static_cast<std::size_t>(headerLength);
    std::uint32_t tracks = 0;
    // Only MTrk chunks are counted, so chunks after the last declared track are never read.
    while (tracks < declaredTracks) {
        // Both the 8-byte chunk header and the length it declares must fit in the bytes left.
        if (size - position < 8 || readBigEndian(data + position + 4, 4) > size - position - 8) {
            reason = "is truncated (" + std::to_string(tracks) + " of " + std::to_string(declaredTracks) +
                     " tracks complete)";
            return false;
        }
        const std::size_t end = position + 8 + readBigEndian(data + position + 4, 4);
        // Chunks of other kinds are skipped, as the format asks.
        if (std::memcmp(data + position, "MTrk", 4) == 0) {
            ++tracks;
            std::vector<unsigned char> body;
            const std::string problem = TrackReader(data, end).read(position + 8, body);
            if (!problem.empty()) {
                reason = "has " + problem + " in track " + std::to_string(tracks);
                return false;
            }
            subset.insert(subset.end(), {'M', 'T', 'r', 'k'});
            // The body's size is known only after it is read, so the body is built on its own and
            // then copied in behind its header.
            writeBigEndian(subset, static_cast<std::uint32_t>(body.size()), 4);
            subset.insert(subset.end(), body.begin(), body.end());
        }
        position = end;
    }
    return true;
}
