// fxhost render: streams an audio file through a plug-in, block by block, into an
// OutputTarget, which puts the result in place only once it is complete.
#include "ChannelRouting.h"
#include "Commands.h"
#include "FxError.h"
#include "HostedPlugin.h"
#include "InputFeed.h"
#include "InputSource.h"
#include "OutputFeed.h"
#include "OutputTarget.h"
#include "ParameterLookup.h"
#include "PluginBuffers.h"
#include "PluginChain.h"
#include "PluginEvents.h"
#include "PluginSetup.h"
#include "Progress.h"
#include "RenderExtent.h"
#include "RenderLoop.h"
#include "TraceReport.h"
#include "Transport.h"
#include "Warning.h"

#include "io/AudioFile.h"
#include "io/RateConversion.h"

#include "host/EffectOpcodes.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

// --format's container, else the one the output's extension names.
AudioContainer outputContainer(const std::string& path, const std::string& formatName)
{
    // The extension counts only when it has a name after the dot, and containerFromName decides
    // which names are known.
    const std::string extension = std::filesystem::path(path).extension().string();
    AudioContainer named;
    const bool known = extension.size() > 1 && containerFromName(extension.substr(1), named);
    // Without --format the extension alone decides. With it, an extension naming a different
    // container is an error, while an unknown or missing extension is accepted, so out.raw with
    // --format wav writes WAV.
    if (formatName.empty()) {
        if (!known)
            throw usageError("cannot tell the format of '" + path +
                             "' from its extension (.wav, .flac, .aiff or .aif): give --format");
        return named;
    }
    AudioContainer container;
    if (!containerFromName(formatName, container))
        throw usageError("unsupported output format '" + formatName + "' (wav, flac or aiff)");
    if (known && named != container)
        throw usageError("--format " + formatName + " does not match the extension of '" + path + "'");
    return container;
}

AudioFormat outputFormat(const AudioFormat& input, const std::string& path, const std::string& formatName)
{
    AudioFormat format = input;
    format.container = outputContainer(path, formatName);
    // Rate and channels start as the input's, and the channel count is reset later from the
    // routing. The encoding is derived from the input's encoding for the chosen container.
    format.encoding = encodingFor(format.container, input.encoding);
    return format;
}

// The rate the plug-ins run at and the output is written at: --rate, else the input's.
int renderRate(const Options& options, int inputRate)
{
    // No conversion is needed when --rate is absent or equals the file's rate, for example --rate
    // 48000 on a 48000 Hz file. That holds even in a build without rate conversion.
    if (!options.rate || *options.rate == inputRate)
        return inputRate;
    char asked[32];
    std::snprintf(asked, sizeof asked, "%g", *options.rate);
    // A fractional rate such as 44100.5 is refused before availability is checked, so the message
    // names that problem first.
    if (*options.rate != std::floor(*options.rate))
        throw usageError(std::string("--rate ") + asked + " is no whole number of hertz to convert the input to");
    if (!rateConversionAvailable())
        throw usageError("the input runs at " + std::to_string(inputRate) + " Hz and --rate asks for " + asked +
                         " Hz, but this build of fxhost does not convert sample rates (it needs libsoxr)");
    return static_cast<int>(*options.rate);
}

std::unique_ptr<AudioReader> atRate(std::unique_ptr<AudioReader> reader, int rate)
{
    std::string error;
    // A null result means failure, and error then holds the reason that is thrown.
    std::unique_ptr<AudioReader> converted = convertRate(std::move(reader), rate, error);
    if (!converted)
        throw failure(error);
    return converted;
}

// The sidechain file at the render's rate: converted when --rate asks for conversion,
// else it must run at the input's rate.
std::unique_ptr<AudioReader> openSidechain(const std::string& path, const Options& options, int inputRate, int rate)
{
    if (path.empty())
        return nullptr;
    std::string error;
    std::unique_ptr<AudioReader> sidechain = AudioReader::open(path, error);
    if (!sidechain)
        throw failure(error);
    const int sidechainRate = sidechain->format().sampleRate;
    // A sidechain at the render's rate is used as it is. One at another rate is converted only
    // when --rate was given, so without --rate it must match the input's rate.
    if (sidechainRate == rate)
        return sidechain;
    if (!options.rate)
        throw usageError("the sidechain '" + path + "' runs at " + std::to_string(sidechainRate) +
                         " Hz, the input at " + std::to_string(inputRate) + " Hz (--rate converts both)");
    return atRate(std::move(sidechain), rate);
}

void warnIfShort(const std::string& path, std::int64_t read, std::int64_t promised)
{
    // Only frames missing against the header's count are reported; a longer file raises no
    // warning.
    if (read < promised)
        warn("'" + path + "' ends early: " + std::to_string(read) + " of the " + std::to_string(promised) +
             " frames its header promises were read");
}

std::string decibelText(double db)
{
    char text[32];
    // Any infinite level is written as -inf, and finite levels get one decimal, for example -3.0.
    if (std::isinf(db))
        std::snprintf(text, sizeof text, "-inf");
    else
        std::snprintf(text, sizeof text, "%.1f", db);
    return text;
}

}  // namespace

void runRender(const Options& options)
{
    const std::string& inputPath = options.input;
    const std::string& outputPath = options.output;

    // The target is checked before anything is read or loaded.
    OutputTarget target(outputPath, inputPath, options.noClobber);
    const InputSource source(inputPath);
    std::string error;
    std::unique_ptr<AudioReader> reader = AudioReader::open(source.path(), error);
    // Reader errors are reworded by the source before they are thrown.
    if (!reader)
        throw failure(source.reword(error));
    // The file's own rate is kept for the sidechain check and its message. inputFormat below is
    // read after conversion, so it carries the render rate.
    const int fileRate = reader->format().sampleRate;
    const int rate = renderRate(options, fileRate);
    reader = atRate(std::move(reader), rate);
    const AudioFormat inputFormat = reader->format();
    // Standard output and devices carry WAV unless asked otherwise: they have no name to tell.
    const bool unnamed = target.isStream() && options.format.empty();
    // For a stream with no --format, the path is blanked and wav is forced, so the stream's name
    // is never examined for an extension.
    AudioFormat format = outputFormat(inputFormat, unnamed ? "" : outputPath, unnamed ? "wav" : options.format);
    const ChannelMap channelMap = ChannelMap::parse(options.channelMap);
    // Opened before any plug-in is loaded, so a bad sidechain file fails early.
    const std::unique_ptr<AudioReader> sidechain = openSidechain(options.sidechainFile, options, fileRate, rate);

    int beatsPerBar = 4;
    int beatUnit = 4;
    if (!Transport::parseMeter(options.meter, beatsPerBar, beatUnit))
        throw usageError("--meter takes a metre such as 4/4 or 6/8, not '" + options.meter + "'");

    PluginChain chain(options.chain);
    Transport transport(options.tempo, beatsPerBar, beatUnit, options.startPpq, rate);
    // Each stage gets the shared transport, is opened at the render rate, and is then set up. Only
    // after that are its automation and MIDI loaded, with automation using the same parameter
    // lookup.
    for (std::size_t i = 0; i < chain.size(); ++i) {
        PluginChain::Stage& stage = chain.stage(i);
        const PluginStage& asked = options.chain[i];
        stage.plugin->setTransport(&transport);
        stage.plugin->open(static_cast<float>(rate), options.block);
        const ParameterLookup lookup(*stage.plugin);
        setUpPlugin(*stage.plugin, asked, lookup);
        // Events are timed at the render rate, not at the file's rate.
        stage.events = std::make_unique<PluginEvents>(rate);
        if (!asked.automationFile.empty())
            stage.events->loadAutomation(asked.automationFile, lookup);
        if (!asked.midiFile.empty())
            stage.events->loadMidi(asked.midiFile);
    }

    // The layout combines the first plug-in's input count, the last plug-in's output count, the
    // input's channels and the sidechain's channels (0 without a sidechain).
    const ChannelRouting::Layout layout{PluginBuffers::inputCount(chain.first().record()),
                                        PluginBuffers::outputCount(chain.last().record()), inputFormat.channels,
                                        sidechain ? sidechain->format().channels : 0};
    const ChannelRouting routing(layout, channelMap, options.outputChannels);
    // The output's channel count comes from the routing, not from the input. It is checked against
    // what the container can hold before any file is created.
    format.channels = static_cast<int>(routing.outputs().size());
    const std::string channelProblem = channelCountProblem(format.container, format.channels);
    if (!channelProblem.empty())
        throw usageError("cannot write " + target.name() + ": " + channelProblem);
    for (const std::string& warning : routing.warnings())
        warn(warning);
    const auto block = static_cast<std::size_t>(options.block);
    // prepare() readies the chain for this many inputs and block frames. Its warnings are printed,
    // not thrown.
    for (const std::string& warning : chain.prepare(layout.pluginInputs, block))
        warn(warning);

    // The writer creates the target's write path; commit() puts the result in place later.
    std::unique_ptr<AudioWriter> writer = AudioWriter::create(target.writePath(), format, error);
    if (!writer)
        throw failure(target.reword(error));

    // Every stage is resumed before renderExtent, which asks the plug-ins for latency and tail
    // only after they are resumed.
    for (std::size_t i = 0; i < chain.size(); ++i)
        chain.stage(i).plugin->resume();
    // inputFormat's rate is the render rate, so the one-minute caps are in frames at that rate.
    const RenderExtent extent = renderExtent(chain, options, inputFormat.sampleRate);
    InputFeed input(*reader, sidechain.get(), routing, block);
    // The output feed is given the latency frames that RenderExtent drops from the output's start.
    // pcmBits is 0 for an encoding that is not PCM, as the pcm test below relies on.
    OutputFeed output(*writer, routing, extent.latencyFrames, block, pcmBits(format.encoding));
    // The total is the input's frames plus the silence after it. For example, a 10 s input at
    // 44100 Hz with half a second of tail gives 441000 + 22050.
    Progress progress(reader->frames() + extent.silenceFrames());
    RenderLoop loop(chain, transport);
    loop.run(input, output, extent.silenceFrames(), progress);
    // Erased before the report is printed, so the report starts its own line.
    progress.finish();
    for (std::size_t i = 0; i < chain.size(); ++i)
        chain.stage(i).plugin->suspend();
    // Closing can fail, for example on a full disk. The target is committed only after a
    // successful close and the writer's release, so a failed render leaves nothing committed.
    if (!writer->close(error))
        throw failure(target.reword(error));
    writer.reset();
    target.commit();

    const std::int64_t processed = loop.framesProcessed();
    // The average time per frame across all stages; it is zero when nothing was processed, which
    // avoids a division by zero.
    const double nsPerFrame =
        processed > 0
            ? std::chrono::duration<double, std::nano>(chain.processingTime()).count() / static_cast<double>(processed)
            : 0.0;
    // Frames written to the file, which can differ from the frames processed.
    const std::int64_t written = output.framesWritten();
    const LevelMeter& meter = output.meter();
    const std::string nonFinite =
        meter.nonFiniteSamples() ? ", " + std::to_string(meter.nonFiniteSamples()) + " non-finite samples" : "";
    std::string names;
    for (std::size_t i = 0; i < chain.size(); ++i)
        names += (i == 0 ? "\"" : " + \"") + chain.stage(i).plugin->instance().text(effGetEffectName) + "\"";
    // Standard output may carry the audio: the report goes to standard error then.
    std::fprintf(target.isStandardOutput() ? stderr : stdout,
                 "%s: %lld frames (%.2f s) through %s: peak %s dBFS, RMS %s dBFS%s, %.1f ns/frame\n",
                 target.isStandardOutput() ? "standard output" : outputPath.c_str(), static_cast<long long>(written),
                 static_cast<double>(written) / format.sampleRate, names.c_str(), decibelText(meter.peakDb()).c_str(),
                 decibelText(meter.rmsDb()).c_str(), nonFinite.c_str(), nsPerFrame);
    // Checked after the report. The sidechain is checked only when the feed saw it end during the
    // render.
    warnIfShort(inputPath, input.mainFramesRead(), reader->declaredFrames());
    if (sidechain && input.sidechainEnded())
        warnIfShort(options.sidechainFile, input.sidechainFramesRead(), sidechain->declaredFrames());
    const bool pcm = pcmBits(format.encoding) > 0;
    if (meter.nonFiniteSamples() > 0)
        warn(target.name() + " holds " + std::to_string(meter.nonFiniteSamples()) +
             " non-finite samples (NaN or infinite) from the plug-in" + (pcm ? ", written as 0 or full scale" : ""));
    if (meter.clippedSamples() > 0)
        warn(target.name() + " clipped: " + std::to_string(meter.clippedSamples()) +
             " samples beyond full scale, peak " + decibelText(meter.peakDb()) + " dBFS, in " +
             encodingName(format.encoding));
    // One trace per stage, in chain order.
    if (options.trace)
        for (std::size_t i = 0; i < chain.size(); ++i)
            printTrace(*chain.stage(i).plugin);
}
