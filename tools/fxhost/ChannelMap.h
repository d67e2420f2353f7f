// The text of --channels: which sources feed the plug-in's first inputs and which of
// its outputs make the output file's channels.
//
//   IN[:OUT]   IN   for inputs 1, 2, ... in turn: N (channel N of the input file),
//                   sN (channel N of the sidechain file) or - (silence)
//              OUT  for the output file's channels 1, 2, ... in turn: N (plug-in
//                   output N) or - (silence); the file gets that many channels
//
// "2,1" swaps a stereo input's channels, "1,2,s1,s1" feeds a mono sidechain to inputs
// 3 and 4, ":3,4" writes outputs 3 and 4 as a stereo file. Numbers count from 1 here
// and from 0 in the parsed map.
#pragma once

#include <string>
#include <vector>

struct ChannelSource {
    enum class File { silence, main, sidechain };
    File file = File::silence;
    int channel = 0;

    bool operator==(const ChannelSource& other) const { return file == other.file && channel == other.channel; }
};

struct ChannelMap {
    std::vector<ChannelSource> inputs;  // for the plug-in's first inputs
    std::vector<int> outputs;           // per output channel: a plug-in output, or -1 for silence
    bool namesOutputs = false;

    // An empty map for empty text; throws a usage error for text that is no map.
    static ChannelMap parse(const std::string& text);
};
