// fxhost render: streams an audio file through a plug-in, block by block, into an
// OutputTarget, which puts the result in place only once it is complete.
#include "Commands.h"
#include "FxError.h"
#include "HostedPlugin.h"
#include "InputSource.h"
#include "LevelMeter.h"
#include "OutputTarget.h"
#include "ParameterLookup.h"
#include "PluginEvents.h"
#include "Progress.h"
#include "TraceReport.h"
#include "Transport.h"

#include "io/AudioFile.h"

#include "host/EffectOpcodes.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

AudioFormat outputFormat(const AudioFormat& input, const std::string& formatName)
{
    AudioFormat format = input;
    format.channels = 2;
    if (!formatName.empty()) {
        AudioContainer container;
        if (!containerFromName(formatName, container))
            throw usageError("unsupported output format '" + formatName + "' (wav, flac or aiff)");
        format.container = container;
    }
    format.encoding = encodingFor(format.container, input.encoding);
    return format;
}

std::string decibelText(double db)
{
    char text[32];
    if (std::isinf(db))
        std::snprintf(text, sizeof text, "-inf");
    else
        std::snprintf(text, sizeof text, "%.1f", db);
    return text;
}

}  // namespace

void runRender(const Options& options)
{
    const std::string& pluginPath = options.positional[0];
    const std::string& inputPath = options.positional[1];
    const std::string& outputPath = options.positional[2];

    // The target is checked before anything is read or loaded.
    OutputTarget target(outputPath, inputPath, options.noClobber);
    const InputSource source(inputPath);
    std::string error;
    std::unique_ptr<AudioReader> reader = AudioReader::open(source.path(), error);
    if (!reader)
        throw failure(source.reword(error));
    const AudioFormat inputFormat = reader->format();
    // Standard output carries WAV unless asked otherwise: a pipe has no name to tell.
    const AudioFormat format =
        outputFormat(inputFormat, options.format.empty() && target.isStandardOutput() ? "wav" : options.format);

    int beatsPerBar = 4;
    int beatUnit = 4;
    if (!Transport::parseMeter(options.meter, beatsPerBar, beatUnit))
        throw usageError("--meter takes a metre such as 4/4 or 6/8, not '" + options.meter + "'");

    HostedPlugin plugin(pluginPath);
    const double rate = options.rate ? *options.rate : static_cast<double>(inputFormat.sampleRate);
    Transport transport(options.tempo, beatsPerBar, beatUnit, options.startPpq, rate);
    plugin.setTransport(&transport);
    plugin.open(static_cast<float>(rate), options.block);

    const ParameterLookup lookup(plugin);
    if (options.program) {
        if (*options.program >= plugin.programCount())
            throw usageError("no program " + std::to_string(*options.program) + " (the plug-in has " +
                             std::to_string(plugin.programCount()) + ")");
        plugin.instance().selectProgram(*options.program);
    }
    for (const std::string& text : options.settings) {
        const ParameterSetting setting = parseSetting(text, lookup);
        plugin.instance().setParameter(setting.index, setting.value);
    }
    PluginEvents events(rate);
    if (!options.automationFile.empty())
        events.loadAutomation(options.automationFile, lookup);
    if (!options.midiFile.empty())
        events.loadMidi(options.midiFile);

    std::unique_ptr<AudioWriter> writer = AudioWriter::create(target.writePath(), format, error);
    if (!writer)
        throw failure(target.reword(error));

    plugin.resume();
    const auto block = static_cast<std::size_t>(options.block);
    std::vector<float> input[2] = {std::vector<float>(block), std::vector<float>(block)};
    std::vector<float> output[2] = {std::vector<float>(block), std::vector<float>(block)};
    float* inputs[2] = {input[0].data(), input[1].data()};
    float* outputs[2] = {output[0].data(), output[1].data()};

    const auto tailFrames = static_cast<std::int64_t>(std::llround(options.tailSeconds * inputFormat.sampleRate));
    Progress progress(reader->frames() + tailFrames);
    LevelMeter meter;
    std::int64_t position = 0;
    std::int64_t tailLeft = tailFrames;
    bool inputEnded = false;
    std::chrono::steady_clock::duration processing{};
    for (;;) {
        std::size_t frames = 0;
        if (!inputEnded) {
            frames = reader->read(inputs[0], inputs[1], block);
            inputEnded = frames < block;
        }
        if (frames < block && tailLeft > 0) {
            // Silence after the input, so that delays ring out.
            const auto silent = static_cast<std::size_t>(std::min<std::int64_t>(tailLeft, block - frames));
            for (int channel = 0; channel < 2; ++channel)
                std::fill(input[channel].begin() + static_cast<long>(frames),
                          input[channel].begin() + static_cast<long>(frames + silent), 0.0f);
            frames += silent;
            tailLeft -= static_cast<std::int64_t>(silent);
        }
        if (frames == 0)
            break;
        const auto count = static_cast<std::int32_t>(frames);
        transport.at(position);
        events.applyBefore(plugin, position, count);
        const auto started = std::chrono::steady_clock::now();
        plugin.process(inputs, outputs, count);
        processing += std::chrono::steady_clock::now() - started;
        meter.add(outputs[0], frames);
        meter.add(outputs[1], frames);
        if (!writer->write(outputs[0], outputs[1], frames)) {
            writer->close(error);
            throw failure(error);
        }
        position += count;
        progress.update(position);
    }
    plugin.suspend();
    if (!writer->close(error))
        throw failure(target.reword(error));
    writer.reset();
    target.commit();

    const double nsPerFrame =
        position > 0 ? std::chrono::duration<double, std::nano>(processing).count() / static_cast<double>(position)
                     : 0.0;
    const std::string name = plugin.instance().text(effGetEffectName);
    // Standard output may carry the audio: the report goes to standard error then.
    std::fprintf(target.isStandardOutput() ? stderr : stdout,
                 "%s: %lld frames (%.2f s) through \"%s\": peak %s dBFS, RMS %s dBFS, %.1f ns/frame\n",
                 target.isStandardOutput() ? "standard output" : outputPath.c_str(), static_cast<long long>(position),
                 static_cast<double>(position) / inputFormat.sampleRate, name.c_str(),
                 decibelText(meter.peakDb()).c_str(), decibelText(meter.rmsDb()).c_str(), nsPerFrame);
    if (options.trace)
        printTrace(plugin);
}
