#include "SampleTable.h"

#include <algorithm>

SampleTable::SampleTable(std::uint32_t size)
    : size_(size > 0 ? size : 1),
      sizeValue_(static_cast<float>(size_)),
      // Two spare entries past the end, never part of the table: a read of an entry
      // together with the one after it stays within the allocation up to an index
      // equal to the size, and mirrorLeadingEntries makes such reads wrap.
      entries_(new float[size_ + 2]())
{
}

SampleTable::~SampleTable() = default;

std::uint32_t SampleTable::ringIndex(std::int32_t n, std::uint32_t size)
{
    // Reached for negative or far-off n, down to INT32_MIN from a non-finite position,
    // so it must give a valid entry for every n.
    const std::int64_t length = size;
    const std::int64_t remainder = n % length;
    return static_cast<std::uint32_t>(remainder < 0 ? remainder + length : remainder);
}

void SampleTable::loadEntries(float* entries)
{
    std::unique_ptr<float[]> owned(entries);
    if (owned)
        std::copy(owned.get(), owned.get() + size_, entries_.get());
}

void SampleTable::mirrorLeadingEntries()
{
    entries_[size_] = entries_[0];
    entries_[size_ + 1] = entries_[size_ > 1 ? 1 : 0];
}

std::int32_t SampleTable::restart()
{
    if (direction_ == kForwards)
        readPosition_ = 0.0f;
    else if (direction_ == kBackwards)
        readPosition_ = sizeValue_;
    playing_ = true;
    return 1;
}

void SampleTable::clear()
{
    std::fill(entries_.get(), entries_.get() + size_, 0.0f);
}

void SampleTable::resetState()
{
    writePosition_ = 0.0f;
    readPosition_ = 0.0f;
    direction_ = kForwards;
    gateHeld_ = false;
    playing_ = false;
}
