/*
 * Checks that RandomSource gives a fixed sequence from construction, that each instance keeps its
 * own state, and that its output reaches both 0 and kMaximum. draw() collects successive next()
 * results into a vector, so whole runs are compared at once.
 */
#include "dsp/RandomSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

std::vector<std::int32_t> draw(RandomSource& source, int count)
{
    std::vector<std::int32_t> values(count);
    for (std::int32_t& v : values)
        v = source.next();
    return values;
}

// The C library's unseeded example generator, identical on every target.
TEST(RandomSource, StartsTheClassicSequence)
{
    RandomSource source;
    EXPECT_EQ(draw(source, 10),
              (std::vector<std::int32_t>{16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419, 16212, 4086}));
}

TEST(RandomSource, InstancesAreIndependent)
{
    RandomSource first;
    draw(first, 5);
    RandomSource second;
    EXPECT_EQ(draw(second, 3), (std::vector<std::int32_t>{16838, 5758, 10113}));
    // first drew five values before second was made, so its next call must give the sixth value of
    // the sequence; drawing from second did not advance it.
    EXPECT_EQ(first.next(), 5627);
}

TEST(RandomSource, CoversZeroTo32767)
{
    RandomSource source;
    const std::vector<std::int32_t> values = draw(source, 100000);
    EXPECT_EQ(*std::min_element(values.begin(), values.end()), 0);
    EXPECT_EQ(*std::max_element(values.begin(), values.end()), RandomSource::kMaximum);
}

}  // namespace
