/*
 * Keeps one decode buffer per routed file channel. On each fill it reads the input file and then
 * the sidechain into those buffers, copies the routed channels into the plug-in's input buffers,
 * and zeroes the rest. Storage and non-null pointers exist only for channels the routing feeds;
 * the reader gets null for the others.
 */
#include "InputFeed.h"

#include "PluginBuffers.h"

#include "io/AudioFile.h"

#include <algorithm>

InputFeed::InputFeed(AudioReader& main, AudioReader* sidechain, const ChannelRouting& routing,
                     std::size_t blockFrames)
    : routing_(routing),
      main_(makeSource(&main, ChannelSource::File::main, routing, blockFrames)),
      sidechain_(makeSource(sidechain, ChannelSource::File::sidechain, routing, blockFrames))
{
}

InputFeed::Source InputFeed::makeSource(AudioReader* reader, ChannelSource::File file, const ChannelRouting& routing,
                                        std::size_t blockFrames)
{
    Source source;
    source.reader = reader;
    // A missing sidechain counts as ended from the start, so read leaves it at 0 frames.
    source.ended = reader == nullptr;
    const int channels = reader ? reader->format().channels : 0;
    source.channels.resize(static_cast<std::size_t>(channels));
    source.pointers.assign(static_cast<std::size_t>(channels), nullptr);
    for (int c = 0; c < channels; ++c) {
        if (routing.feeds(file, c)) {
            source.channels[static_cast<std::size_t>(c)].resize(blockFrames);
            source.pointers[static_cast<std::size_t>(c)] = source.channels[static_cast<std::size_t>(c)].data();
        }
    }
    return source;
}

void InputFeed::read(Source& source, std::size_t frames)
{
    source.lastRead = 0;
    if (source.ended || frames == 0)
        return;
    source.lastRead = source.reader->readChannels(source.pointers.data(), frames);
    source.framesRead += static_cast<std::int64_t>(source.lastRead);
    // A short read ends the source, and it is not read again.
    source.ended = source.lastRead < frames;
}

std::size_t InputFeed::fill(PluginBuffers& buffers, std::size_t frames)
{
    read(main_, frames);
    // The sidechain goes as far as the input file and no further.
    read(sidechain_, main_.lastRead);
    const std::vector<ChannelSource>& inputs = routing_.inputs();
    for (int i = 0; i < buffers.inputBuffers(); ++i) {
        float* input = buffers.input(i);
        std::size_t copied = 0;
        // Silence entries, and inputs beyond the routing's list, copy nothing.
        if (static_cast<std::size_t>(i) < inputs.size() && inputs[i].file != ChannelSource::File::silence) {
            const Source& source = inputs[i].file == ChannelSource::File::main ? main_ : sidechain_;
            const std::vector<float>& samples = source.channels[static_cast<std::size_t>(inputs[i].channel)];
            // Copies what the source read this block, which is 0 once it has ended.
            copied = source.lastRead;
            std::copy_n(samples.begin(), copied, input);
        }
        // Every block: a plug-in may have processed in place.
        std::fill(input + copied, input + frames, 0.0f);
    }
    // Only the input file's count is answered, since a shorter sidechain is padded with zeros.
    return main_.lastRead;
}
