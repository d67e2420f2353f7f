// Where each plug-in input takes its samples from and where each channel of the output
// file takes them from: by default, or as --channels says.
//
// By default input i takes channel i of the input file, a mono file feeding the first
// two inputs. With a sidechain file the inputs beyond the first two take its channels
// in turn (a mono one feeding two). Inputs left over get silence. The output file has
// as many channels as the input file unless told otherwise, channel k taking output k;
// a mono plug-in's output fills a stereo pair. Where the default leaves input channels
// unused, drops plug-in outputs or leaves output channels silent, a warning says so.
#pragma once

#include "ChannelMap.h"

#include <optional>
#include <string>
#include <vector>

class ChannelRouting {
public:
    struct Layout {
        int pluginInputs;
        int pluginOutputs;
        int mainChannels;
        int sidechainChannels;  // 0 without a sidechain file
    };

    // Throws a usage error for a map or channel count that does not fit the layout.
    ChannelRouting(const Layout& layout, const ChannelMap& map, std::optional<int> outputChannels);

    // One per plug-in input.
    const std::vector<ChannelSource>& inputs() const { return inputs_; }
    // One per output channel: the plug-in output it takes, or -1 for silence.
    const std::vector<int>& outputs() const { return outputs_; }
    // Whether any input takes the file's channel.
    bool feeds(ChannelSource::File file, int channel) const;
    // One line each, for what the default routing loses.
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    void routeInputs(const ChannelMap& map);
    void routeOutputs(const ChannelMap& map, std::optional<int> outputChannels);
    void warnAboutLosses(const ChannelMap& map);

    Layout layout_;
    std::vector<ChannelSource> inputs_;
    std::vector<int> outputs_;
    std::vector<std::string> warnings_;
};
