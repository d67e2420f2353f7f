#include "SampleTable.h"

#include <algorithm>

SampleTable::SampleTable(std::uint32_t size)
    : size_(size > 0 ? size : 1),
      sizeValue_(static_cast<float>(size_)),
      // One spare entry past the end, never part of the table: a read of an entry
      // together with the one after it stays within the allocation at the last entry.
      entries_(new float[size_ + 1]())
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
