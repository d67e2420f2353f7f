/*
 * Builds the routing from a channel layout, an optional --channels map and an optional output
 * count, and throws usage errors for anything that does not fit before any audio runs. The
 * constructor fills the input list first, then the output list, then checks that a sidechain is
 * fed, and writes warnings last, because warnAboutLosses reads both lists through feeds and
 * outputs_. Inputs are ChannelSource values, where a default-constructed one means silence.
 * Outputs are plug-in output indices, with -1 for silence. The helpers in the anonymous namespace
 * pick default channels and turn counts and 0-based indices into the 1-based wording of messages.
 */
#include "ChannelRouting.h"

#include "FxError.h"

#include <algorithm>

namespace {

using File = ChannelSource::File;

// Channel i of a file of the given count, a mono file filling a pair.
ChannelSource fromFile(File file, int channels, int i)
{
    // A channel the file has is taken as it is.
    if (i < channels)
        return {file, i};
    // A mono file also gives its only channel to index 1, so it fills both channels of a pair:
    // with 1 channel, i 1 gives channel 0 while i 2 gives silence.
    if (channels == 1 && i == 1)
        return {file, 0};
    // Anything else is the default ChannelSource, which is silence.
    return {};
}

std::string counted(int count, const char* noun)
{
    // Adds an s for any count but 1, so 0 gives "0 inputs" and 1 gives "1 input".
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// "3", "3-8" or "2, 5-6" for 0-based indices in rising order, numbered from 1.
std::string numberList(const std::vector<int>& indices)
{
    std::string text;
    // Groups runs of consecutive indices: for {1, 4, 5} the first pass covers 1 alone and writes
    // "2", and the second covers 4 to 5 and writes "5-6", giving "2, 5-6".
    for (std::size_t i = 0; i < indices.size();) {
        std::size_t last = i;
        while (last + 1 < indices.size() && indices[last + 1] == indices[last] + 1)
            ++last;
        if (!text.empty())
            text += ", ";
        text += std::to_string(indices[i] + 1);
        if (last > i)
            text += "-" + std::to_string(indices[last] + 1);
        i = last + 1;
    }
    return text;
}

std::string channelWords(const std::vector<int>& indices)
{
    return (indices.size() == 1 ? "channel " : "channels ") + numberList(indices);
}

}  // namespace

ChannelRouting::ChannelRouting(const Layout& layout, const ChannelMap& map, std::optional<int> outputChannels)
    : layout_(layout)
{
    // Checked first: with no outputs there is nothing to write, whatever the map says.
    if (layout_.pluginOutputs < 1)
        throw failure("the plug-in has no audio outputs to render");
    routeInputs(map);
    routeOutputs(map, outputChannels);
    // Runs after routeInputs so that inputs_ is complete. A sidechain file that no input takes, by
    // default or by map, is a usage error rather than a warning.
    if (layout_.sidechainChannels > 0 &&
        std::none_of(inputs_.begin(), inputs_.end(), [](const ChannelSource& s) { return s.file == File::sidechain; }))
        throw usageError("--sidechain feeds no input: the plug-in has " + counted(layout_.pluginInputs, "input") +
                         " (--channels can name the sidechain's channels as s1, s2, ...)");
    warnAboutLosses(map);
}

bool ChannelRouting::feeds(File file, int channel) const
{
    // A linear search over the plug-in inputs that uses ChannelSource's equality on file and
    // channel.
    return std::find(inputs_.begin(), inputs_.end(), ChannelSource{file, channel}) != inputs_.end();
}

void ChannelRouting::routeInputs(const ChannelMap& map)
{
    const int mapped = static_cast<int>(map.inputs.size());
    // A map may name fewer inputs than the plug-in has, and the rest take the default routing
    // below. Naming more is an error.
    if (mapped > layout_.pluginInputs)
        throw usageError("--channels names " + counted(mapped, "input") + "; the plug-in has " +
                         std::to_string(layout_.pluginInputs));
    for (int i = 0; i < layout_.pluginInputs; ++i) {
        if (i < mapped) {
            const ChannelSource& source = map.inputs[static_cast<std::size_t>(i)];
            const bool sidechain = source.file == File::sidechain;
            const int available = sidechain ? layout_.sidechainChannels : layout_.mainChannels;
            // A sidechain name is refused before the range check when no sidechain file exists, so
            // the message names the missing file.
            if (sidechain && available == 0)
                throw usageError("--channels: s" + std::to_string(source.channel + 1) +
                                 " names a sidechain channel, but no --sidechain file is given");
            // Silence entries carry no channel to check. Channels are 0-based here and 1-based in
            // messages, so naming the third channel of a stereo file (channel 2) gives "has 2
            // channels, not 3".
            if (source.file != File::silence && source.channel >= available)
                throw usageError(std::string("--channels: the ") + (sidechain ? "sidechain" : "input") + " file has " +
                                 counted(available, "channel") + ", not " + std::to_string(source.channel + 1));
            inputs_.push_back(source);
        } else if (i < 2 || layout_.sidechainChannels == 0) {
            inputs_.push_back(fromFile(File::main, layout_.mainChannels, i));
        } else {
            inputs_.push_back(fromFile(File::sidechain, layout_.sidechainChannels, i - 2));
        }
    }
}

void ChannelRouting::routeOutputs(const ChannelMap& map, std::optional<int> outputChannels)
{
    // A named output list is taken whole, and --output-channels may only repeat its length.
    if (map.namesOutputs) {
        const int named = static_cast<int>(map.outputs.size());
        if (outputChannels && *outputChannels != named)
            throw usageError("--output-channels " + std::to_string(*outputChannels) + " disagrees with --channels, which names " +
                             counted(named, "output channel"));
        for (const int output : map.outputs) {
            if (output >= layout_.pluginOutputs)
                throw usageError("--channels: the plug-in has " + counted(layout_.pluginOutputs, "output") + ", not " +
                                 std::to_string(output + 1));
        }
        outputs_ = map.outputs;
        return;
    }
    // Without a named list the output file has --output-channels channels, or else as many as the
    // input file. Channel k takes plug-in output k, and a mono plug-in fills a pair: with 1
    // plug-in output and 3 channels this gives 0, 0, -1.
    const int channels = outputChannels.value_or(layout_.mainChannels);
    for (int k = 0; k < channels; ++k) {
        const ChannelSource source = fromFile(File::main, layout_.pluginOutputs, k);
        outputs_.push_back(source.file == File::silence ? -1 : source.channel);
    }
}

void ChannelRouting::warnAboutLosses(const ChannelMap& map)
{
    const std::string inputCount = "the plug-in has " + counted(layout_.pluginInputs, "input");
    // Unused file channels are reported only when the map named no inputs.
    if (map.inputs.empty()) {
        for (const File file : {File::main, File::sidechain}) {
            std::vector<int> unused;
            const int channels = file == File::main ? layout_.mainChannels : layout_.sidechainChannels;
            for (int c = 0; c < channels; ++c) {
                if (!feeds(file, c))
                    unused.push_back(c);
            }
            if (!unused.empty())
                warnings_.push_back(inputCount + ": " + (file == File::main ? "input " : "sidechain ") +
                                    channelWords(unused) + (unused.size() == 1 ? " is" : " are") + " not used");
        }
    }
    // With a named output list, neither dropped nor silent outputs are reported.
    if (map.namesOutputs)
        return;
    std::vector<int> dropped;
    // A plug-in output is dropped when no output channel takes it: 4 outputs into a stereo file
    // drop the outputs numbered "3-4".
    for (int j = 0; j < layout_.pluginOutputs; ++j) {
        if (std::find(outputs_.begin(), outputs_.end(), j) == outputs_.end())
            dropped.push_back(j);
    }
    if (!dropped.empty())
        warnings_.push_back("the output has " + counted(static_cast<int>(outputs_.size()), "channel") + ": " +
                            std::to_string(dropped.size()) + " of the plug-in's " +
                            counted(layout_.pluginOutputs, "output") + " (" + numberList(dropped) + ") " +
                            (dropped.size() == 1 ? "is" : "are") + " dropped; --output-channels or --channels keep more");
    std::vector<int> silent;
    // Silent channels are the -1 entries, reported by their position in the output file, 1-based.
    for (std::size_t k = 0; k < outputs_.size(); ++k) {
        if (outputs_[k] < 0)
            silent.push_back(static_cast<int>(k));
    }
    if (!silent.empty())
        warnings_.push_back("the plug-in has " + counted(layout_.pluginOutputs, "output") + ": output " +
                            channelWords(silent) + (silent.size() == 1 ? " is" : " are") + " silent");
}
