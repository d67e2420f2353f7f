// democlip OUT.wav [--seconds S] [--rate R]: writes the demo clip as a stereo 32-bit
// float WAV file (or FLAC or AIFF, by the name's ending, at their closest encoding).
#include "DemoClip.h"

#include "io/AudioFile.h"

#include <charconv>
#include <cstdio>
#include <string>

namespace {

// These limits bound the options; the error messages below quote them as text.
constexpr double kMaximumSeconds = 3600.0;
constexpr int kMinimumRateHz = 8000;
constexpr int kMaximumRateHz = 384000;

// Usage errors exit with 2, write failures with 1, so a caller can tell them apart.
int usage(const char* problem)
{
    std::fprintf(stderr, "democlip: %s\nusage: democlip OUT.wav [--seconds S] [--rate R]\n", problem);
    return 2;
}

// Accepts only text that is one whole number: "12s" fails because the parse stops before the end,
// and empty text fails outright.
template <typename Number>
bool parse(const std::string& text, Number& number)
{
    const char* const last = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), last, number);
    return !text.empty() && result.ec == std::errc() && result.ptr == last;
}

// A path without a dot is written as WAV. Otherwise the text after the last dot goes to
// containerFromName, starting from WAV.
AudioContainer containerOf(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    AudioContainer container = AudioContainer::wav;
    if (dot != std::string::npos)
        containerFromName(path.substr(dot + 1), container);
    return container;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string path;
    DemoClipSettings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--seconds" || argument == "--rate") {
            if (i + 1 == argc)
                return usage((argument + " needs a value").c_str());
            const std::string value = argv[++i];
            // The negated comparison also rejects NaN, which from_chars can parse and which
            // compares false with everything.
            if (argument == "--seconds" &&
                (!parse(value, settings.seconds) || !(settings.seconds > 0.0) || settings.seconds > kMaximumSeconds))
                return usage("--seconds takes a number of seconds above 0, up to 3600");
            if (argument == "--rate" &&
                (!parse(value, settings.sampleRateHz) || settings.sampleRateHz < kMinimumRateHz ||
                 settings.sampleRateHz > kMaximumRateHz))
                return usage("--rate takes a sample rate in hertz from 8000 to 384000");
        } else if (!argument.empty() && argument[0] == '-') {
            // Any other argument starting with '-' is refused, so an output name cannot begin with
            // '-'.
            return usage(("unknown option " + argument).c_str());
        } else if (path.empty()) {
            path = argument;
        } else {
            return usage("only one output file");
        }
    }
    if (path.empty())
        return usage("no output file");

    const StereoClip clip = renderDemoClip(settings);
    const AudioContainer container = containerOf(path);
    // Asks for 32-bit float and lets encodingFor choose the closest encoding the container offers.
    const AudioFormat format{settings.sampleRateHz, 2, container, encodingFor(container, SampleEncoding::float32)};
    std::string error;
    std::unique_ptr<AudioWriter> writer = AudioWriter::create(path, format, error);
    if (writer) {
        writer->write(clip.left.data(), clip.right.data(), clip.frames());  // close() reports a failure
        if (writer->close(error))
            return 0;
    }
    // error holds the text left by create or by close, whichever failed.
    std::fprintf(stderr, "democlip: %s\n", error.c_str());
    return 1;
}
