// The plug-in's inputs, block by block, read from the input file and the sidechain file
// as the routing says; silence where the routing names none and once a file has ended.
// Only the files' channels that feed an input are decoded.
#pragma once

#include "ChannelRouting.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class AudioReader;
class PluginBuffers;

class InputFeed {
public:
    // The sidechain may be null. The readers and the routing must outlive the feed.
    InputFeed(AudioReader& main, AudioReader* sidechain, const ChannelRouting& routing, std::size_t blockFrames);

    // Fills every input buffer for frames (at most a block): read samples from the
    // files, silence after them. Answers the frames read from the input file.
    std::size_t fill(PluginBuffers& buffers, std::size_t frames);

    bool ended() const { return main_.ended; }
    std::int64_t mainFramesRead() const { return main_.framesRead; }
    // Frames read from the sidechain, and whether it ended before the input file did.
    std::int64_t sidechainFramesRead() const { return sidechain_.framesRead; }
    bool sidechainEnded() const { return sidechain_.ended; }

private:
    struct Source {
        AudioReader* reader = nullptr;
        std::vector<std::vector<float>> channels;  // empty for channels no input takes
        std::vector<float*> pointers;
        std::size_t lastRead = 0;
        std::int64_t framesRead = 0;
        bool ended = false;
    };

    static Source makeSource(AudioReader* reader, ChannelSource::File file, const ChannelRouting& routing,
                             std::size_t blockFrames);
    static void read(Source& source, std::size_t frames);

    const ChannelRouting& routing_;
    Source main_;
    Source sidechain_;
};
