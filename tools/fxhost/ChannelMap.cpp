/*
 * Parses the --channels text into a ChannelMap. Text before the first colon lists input sources,
 * text after it lists output channels, each split at commas. Numbers run from 1 in the text and
 * from 0 in the map. Any malformed entry throws a usage error that quotes it, and empty text gives
 * an empty map.
 */
#include "ChannelMap.h"

#include "FxError.h"

#include <cctype>

namespace {

constexpr int kLargestNumber = 65535;

std::vector<std::string> split(const std::string& text)
{
    std::vector<std::string> entries;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // Empty entries are kept: "1,,2" gives three, and its empty middle one is rejected later.
        // When no comma is left, substr takes the rest.
        entries.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos)
            return entries;
        start = comma + 1;
    }
}

// 1 to kLargestNumber as a 0-based index; -1 for anything else.
int channelNumber(const std::string& digits)
{
    // Five digits at most keeps the value far inside int before the range check: 99999 is the
    // largest reached.
    if (digits.empty() || digits.size() > 5)
        return -1;
    int number = 0;
    for (const char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return -1;
        number = number * 10 + (c - '0');
    }
    // "1" gives 0; "0" and "65536" give -1.
    return number >= 1 && number <= kLargestNumber ? number - 1 : -1;
}

FxError notAnEntry(const std::string& entry, const char* what)
{
    return usageError("--channels: '" + entry + "' is not " + what);
}

}  // namespace

ChannelMap ChannelMap::parse(const std::string& text)
{
    ChannelMap map;
    if (text.empty())
        return map;
    const std::size_t colon = text.find(':');
    const std::string inputs = text.substr(0, colon);
    if (!inputs.empty()) {
        for (const std::string& entry : split(inputs)) {
            ChannelSource source;
            // "s" alone passes an empty string to channelNumber and is rejected; "-" becomes a
            // silent source.
            const bool sidechain = !entry.empty() && entry[0] == 's';
            if (entry != "-") {
                source.file = sidechain ? ChannelSource::File::sidechain : ChannelSource::File::main;
                source.channel = channelNumber(sidechain ? entry.substr(1) : entry);
                if (source.channel < 0)
                    throw notAnEntry(entry, "an input channel (N, sN for the sidechain, or -)");
            }
            map.inputs.push_back(source);
        }
    }
    // Without a colon the inputs must name something. With one, the inputs may be empty, as in
    // ":3,4".
    if (colon == std::string::npos) {
        if (map.inputs.empty())
            throw usageError("--channels needs a map such as 1,2 or 1,2:1,2");
        return map;
    }
    map.namesOutputs = true;
    // ":" alone splits into one empty entry, which is neither a number nor "-", so it throws.
    for (const std::string& entry : split(text.substr(colon + 1))) {
        const int output = entry == "-" ? -1 : channelNumber(entry);
        if (output < 0 && entry != "-")
            throw notAnEntry(entry, "a plug-in output (N or -)");
        map.outputs.push_back(output);
    }
    return map;
}
