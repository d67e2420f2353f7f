// A ring of float entries with a fractional write position and a fractional read
// position: the delay line, ring buffer and wavetable of the plug-ins.
#pragma once

#include <xmmintrin.h>

#include <cmath>
#include <cstdint>
#include <memory>

class SampleTable {
public:
    // Direction field values; any other value leaves positions where they are.
    static constexpr std::int32_t kBackwards = 0;
    static constexpr std::int32_t kForwards = 1;
    // wrapPosition modes: the write position folds by its magnitude, read positions
    // follow the direction and end a gated pass.
    static constexpr std::uint8_t kWriteWrap = 0;
    static constexpr std::uint8_t kReadWrap = 1;

    // A size of 0 is taken as 1, so that every index computation has an entry to land on.
    explicit SampleTable(std::uint32_t size);
    SampleTable(const SampleTable&) = delete;
    SampleTable& operator=(const SampleTable&) = delete;
    virtual ~SampleTable();

    // Nearest integer, ties to even: the processor's default conversion. NaN and
    // values beyond the 32-bit range give INT32_MIN.
    static std::int32_t nearest(float position) { return _mm_cvtss_si32(_mm_set_ss(position)); }

    void wrapPosition(float& position, std::uint8_t mode);
    // Wraps the position, then answers the entry it addresses, always within the table.
    std::int32_t wrapIndex(float& position, std::uint8_t mode);
    // Copies size entries and takes ownership of the new[]-allocated array.
    void loadEntries(float* entries);

    void writeStepped(float value, float step);
    void write(float value);

    // Each returns the entry at the read position, then moves the read position.
    float readGated(float step, float direction, float trigger);
    float readDirected(float step, float direction);
    float readSteppedDir(float step, std::int32_t direction);
    float readDir(std::int32_t direction);
    float readStepped(float step);
    float read();

    std::int32_t restart();
    void alignReadToWrite() { readPosition_ = writePosition_ - 1.0f; }
    void clear();

    std::uint32_t size() const { return size_; }
    float writePosition() const { return writePosition_; }
    float readPosition() const { return readPosition_; }
    void setWritePosition(float position) { writePosition_ = position; }
    void setReadPosition(float position) { readPosition_ = position; }
    std::int32_t direction() const { return direction_; }
    bool gateHeld() const { return gateHeld_; }
    bool playing() const { return playing_; }
    // Indices beyond the table wrap around it.
    float entry(std::uint32_t index) const { return entries_[index < size_ ? index : index % size_]; }
    void setEntry(std::uint32_t index, float value) { entries_[index < size_ ? index : index % size_] = value; }

protected:
    // The entries and their count as a value: a frame loop holding a copy keeps them in
    // registers, where an entry store would otherwise make it reload the members.
    struct Ring {
        float* entries;
        std::uint32_t size;
        float sizeValue;

        // n modulo the size, the entry before 0 being the last. From 0 to just under
        // twice the size it takes no branch, as positions cross the end of the table
        // often; anything else, however far out, goes the slow way.
        std::uint32_t entryIndex(std::int32_t n) const
        {
            const std::uint32_t index = static_cast<std::uint32_t>(n);
            const std::uint32_t folded = index - (size & maskIf(index >= size));
            return folded < size ? folded : ringIndex(n, size);
        }
        std::uint32_t nextIndex(std::uint32_t index) const { return (index + 1) & maskIf(index + 1 < size); }
        std::uint32_t previousIndex(std::uint32_t index) const { return index > 0 ? index - 1 : size - 1; }
        // Folds a position at or above the size back by whole table lengths; true if it did.
        bool foldDown(float& position) const
        {
            if (!(position >= sizeValue))
                return false;
            const std::int32_t n = nearest(position);
            position = static_cast<float>(entryIndex(n)) + (position - static_cast<float>(n));
            return true;
        }
    };
    Ring ring() const { return {entries_.get(), size_, sizeValue_}; }

    std::uint32_t entryIndex(std::int32_t n) const { return ring().entryIndex(n); }
    std::uint32_t nextIndex(std::uint32_t index) const { return ring().nextIndex(index); }
    std::uint32_t previousIndex(std::uint32_t index) const { return ring().previousIndex(index); }

    const float* entries() const { return entries_.get(); }
    // Copies entries 0 and 1 into the two spare entries past the end, so that entries
    // n and n + 1 read for n up to the size are those of the ring. Entry writes do not
    // keep the copies: a reader that relies on them calls this first.
    void mirrorLeadingEntries();
    void setDirection(std::int32_t direction) { direction_ = direction; }
    static std::int32_t directionOf(float value) { return value > 0.5f ? kForwards : kBackwards; }
    // The movement of a directed read: +step forwards, -step backwards.
    float signedStep(float step) const { return direction_ == kForwards ? step : -step; }
    // The read wrap for the current direction, leaving playing alone; true when the
    // position passed the end of a pass.
    bool wrapRead(float& position) const;
    // A pass ended: playing stops unless the gate is held.
    void endPass()
    {
        if (!gateHeld_)
            playing_ = false;
    }
    // A trigger of 0.5 or more holds the gate and starts playing; release keeps playing.
    void setGate(float trigger);
    // Both positions 0, forwards, gate and playing cleared.
    void resetState();

private:
    // All ones when the condition holds, else 0: a select without a branch.
    static std::uint32_t maskIf(bool condition) { return 0u - static_cast<std::uint32_t>(condition); }
    static std::uint32_t ringIndex(std::int32_t n, std::uint32_t size);
    bool foldDown(float& position) const { return ring().foldDown(position); }

    const std::uint32_t size_;
    const float sizeValue_;
    float writePosition_ = 0.0f;
    float readPosition_ = 0.0f;
    std::int32_t direction_ = kForwards;
    bool gateHeld_ = false;
    bool playing_ = false;
    std::unique_ptr<float[]> entries_;
};

inline void SampleTable::setGate(float trigger)
{
    if (trigger >= 0.5f) {
        gateHeld_ = true;
        playing_ = true;
    } else {
        gateHeld_ = false;
    }
}

inline bool SampleTable::wrapRead(float& position) const
{
    if (direction_ == kBackwards) {
        const bool ended = position < 0.0f;
        if (ended)
            position += sizeValue_;
        // Above the top a backwards position is reflected down from the last entry.
        if (foldDown(position))
            position = static_cast<float>(size_ - 1) - position;
        return ended;
    }
    if (direction_ == kForwards) {
        position = std::fabs(position);
        return foldDown(position);
    }
    return false;
}

// Always inline: every read and write of a frame loop goes through it.
[[gnu::always_inline]] inline void SampleTable::wrapPosition(float& position, std::uint8_t mode)
{
    if (mode == kWriteWrap) {
        position = std::fabs(position);
        foldDown(position);
    } else if (mode == kReadWrap && wrapRead(position)) {
        endPass();
    }
}

[[gnu::always_inline]] inline std::int32_t SampleTable::wrapIndex(float& position, std::uint8_t mode)
{
    wrapPosition(position, mode);
    return static_cast<std::int32_t>(entryIndex(nearest(position)));
}

inline void SampleTable::writeStepped(float value, float step)
{
    // The position lives in a local: the entry store could otherwise alias it and force
    // a reload on every sample.
    float position = writePosition_;
    const std::int32_t index = wrapIndex(position, kWriteWrap);
    writePosition_ = position + step;
    entries_[index] = value;
}

inline void SampleTable::write(float value)
{
    writeStepped(value, 1.0f);
}

inline float SampleTable::readGated(float step, float direction, float trigger)
{
    setGate(trigger);
    const std::int32_t index = wrapIndex(readPosition_, kReadWrap);
    direction_ = directionOf(direction);
    if (gateHeld_ || playing_)
        readPosition_ += signedStep(step);
    return entries_[index];
}

inline float SampleTable::readDirected(float step, float direction)
{
    const std::int32_t index = wrapIndex(readPosition_, kReadWrap);
    direction_ = directionOf(direction);
    readPosition_ += signedStep(step);
    return entries_[index];
}

inline float SampleTable::readSteppedDir(float step, std::int32_t direction)
{
    const std::int32_t index = wrapIndex(readPosition_, kReadWrap);
    if (direction == kForwards)
        readPosition_ += step;
    else if (direction == kBackwards)
        readPosition_ -= step;
    return entries_[index];
}

inline float SampleTable::readDir(std::int32_t direction)
{
    return readSteppedDir(1.0f, direction);
}

inline float SampleTable::readStepped(float step)
{
    const std::int32_t index = wrapIndex(readPosition_, kReadWrap);
    readPosition_ += step;
    return entries_[index];
}

inline float SampleTable::read()
{
    return readStepped(1.0f);
}
