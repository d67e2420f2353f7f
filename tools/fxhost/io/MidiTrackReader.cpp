/*
 * Reads one track chunk event by event. read() calls event() until End Of Track, a failure, or the
 * chunk's end. event() reads the delta and the status byte (or reuses running status), then hands
 * off to channelMessage() or metaOrSystemExclusive(). Ticks accumulate in ticks_ across events and
 * stamp every kept channel message and tempo change. Each failure goes through fail(), which
 * records the message and the file offset of the event or byte at fault.
 */
#include "MidiTrackReader.h"

namespace {

constexpr unsigned char kMeta = 0xFF;
constexpr unsigned char kEndOfTrack = 0x2F;
constexpr unsigned char kTempo = 0x51;

}  // namespace

bool MidiTrackReader::read(MidiTrack& track)
{
    for (;;) {
        // Reaching the chunk's end counts as damage here: a track must close with End Of Track,
        // and bytes after it are never looked at.
        const Step step = position_ < end_ ? event(track) : fail("no End Of Track", end_);
        if (step != Step::next)
            return step == Step::end;
    }
}

MidiTrackReader::Step MidiTrackReader::fail(const char* problem, std::size_t offset)
{
    problem_ = problem;
    offset_ = offset;
    return Step::fail;
}

// A variable-length quantity of at most four bytes, as the format allows.
MidiTrackReader::Quantity MidiTrackReader::variableLength(std::uint32_t& value)
{
    value = 0;
    // A quantity cut off by the chunk's end is told apart from one whose fourth byte still sets
    // the continuation bit, so the two get different messages.
    for (int i = 0; i < 4; ++i) {
        if (position_ >= end_)
            return Quantity::cutShort;
        const unsigned char byte = file_[position_++];
        value = (value << 7) | (byte & 0x7Fu);
        if ((byte & 0x80) == 0)
            return Quantity::read;
    }
    return Quantity::tooLong;
}

MidiTrackReader::Step MidiTrackReader::event(MidiTrack& track)
{
    const std::size_t start = position_;
    std::uint32_t delta = 0;
    const Quantity deltaRead = variableLength(delta);
    if (deltaRead == Quantity::tooLong)
        return fail("a delta time of more than four bytes", start);
    // A delta that takes the chunk's last byte leaves no status byte to read.
    if (deltaRead == Quantity::cutShort || position_ >= end_)
        return fail("an event cut short", start);
    // Each event's tick is the sum of all earlier deltas, including those of skipped events, held
    // in 64 bits.
    ticks_ += delta;

    const std::size_t statusAt = position_;
    unsigned char status = file_[position_];
    // Under running status the byte is data and is left for channelMessage() to read.
    if (status & 0x80)
        ++position_;
    else if (runningStatus_ != 0)
        status = runningStatus_;
    else
        return fail("data without a status byte", statusAt);

    if (status < 0xF0)
        return channelMessage(status, track);
    runningStatus_ = 0;
    return metaOrSystemExclusive(status, statusAt, track);
}

MidiTrackReader::Step MidiTrackReader::channelMessage(unsigned char status, MidiTrack& track)
{
    const int size = (status & 0xE0) == 0xC0 ? 2 : 3;  // 0xC0 and 0xD0 carry one data byte
    MidiTrackEvent message{ticks_, {status, 0, 0}, size};
    for (int i = 1; i < size; ++i) {
        if (position_ >= end_)
            return fail("a channel message cut short", position_);
        // A byte with the high bit set would start a new message, so the current one is short.
        if (file_[position_] & 0x80)
            return fail("a status byte where a data byte is due", position_);
        message.bytes[i] = file_[position_++];
    }
    runningStatus_ = status;
    track.events.push_back(message);
    return Step::next;
}

MidiTrackReader::Step MidiTrackReader::metaOrSystemExclusive(unsigned char status, std::size_t start,
                                                             MidiTrack& track)
{
    // start is the status byte's offset, so every failure here points at the event's status.
    if (status != kMeta && status != 0xF0 && status != 0xF7)
        return fail("a system message that MIDI files cannot hold", start);
    const char* cutShort = status == kMeta ? "a meta event cut short" : "a system-exclusive message cut short";
    unsigned char type = 0;
    if (status == kMeta) {
        if (position_ >= end_)
            return fail(cutShort, start);
        type = file_[position_++];
    }
    std::uint32_t length = 0;
    const Quantity lengthRead = variableLength(length);
    if (lengthRead == Quantity::tooLong)
        return fail("a length of more than four bytes", start);
    // The length must fit the chunk's remaining bytes before the payload is skipped.
    if (lengthRead == Quantity::cutShort || length > end_ - position_)
        return fail(cutShort, start);
    const unsigned char* payload = file_ + position_;
    position_ += length;
    if (status != kMeta)
        return Step::next;
    if (type == kEndOfTrack)
        return Step::end;
    if (type == kTempo) {
        // Any length but 3 gives 0, so it is refused the same way as a tempo of 0.
        const std::uint32_t microseconds = length == 3 ? (payload[0] << 16) | (payload[1] << 8) | payload[2] : 0;
        if (microseconds == 0)
            return fail("a damaged tempo change", start);
        track.tempoChanges.push_back({ticks_, microseconds});
    }
    return Step::next;
}
