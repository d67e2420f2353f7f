// What the frequency field draws for its text: a number as it is, anything else as 1.0.
#include "FrequencyTextFilter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct Filtered {
    std::string text;
    std::string shown;
};

TEST(FrequencyTextFilter, DrawsNumbersAsTheyAreAndAnythingElseAsOne)
{
    const Filtered cases[] = {
        {"", ""},           {"12.50", "12.50"}, {"0.00", "0.00"}, {".5", ".5"},
        {"9 Hz", "9 Hz"},   {"abc", "1.0"},     {"-3", "1.0"},    {" 5", "1.0"},
        {"+5", "1.0"},      {"nan", "1.0"},
        // The longest text a field holds fits the shown buffer whole.
        {std::string(255, '7'), std::string(255, '7')},
    };
    for (const Filtered& c : cases) {
        char shown[256];
        std::memset(shown, 0, sizeof shown);
        frequencyTextFilter(c.text.c_str(), shown);
        EXPECT_EQ(std::string(shown), c.shown) << '"' << c.text << '"';
    }
}

}  // namespace
