/*
 * Shared helpers for the checks. They create and start instances of the configured plug-in, size
 * buffers to an instance's channels, and cap how many parameters and programs get visited. They
 * also format labels, counts and floats for messages, and compare outputs bit by bit.
 * MatchedInstances builds three instances with the same random parameter values, so one noise
 * input can go through each for comparison.
 */
#include "CheckSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace checksupport {

std::unique_ptr<TestedPlugin> startedPlugin(const ValidationSettings& settings, float rate, std::int32_t blockSize)
{
    auto plugin = std::make_unique<TestedPlugin>(settings.plugin);
    plugin->start(rate, blockSize);
    return plugin;
}

AudioBuffers buffersFor(const TestedPlugin& plugin, int maxFrames)
{
    return AudioBuffers(plugin.inputCount(), plugin.outputCount(), maxFrames);
}

int parametersToVisit(const TestedPlugin& plugin)
{
    // A plug-in with 5000 parameters is visited up to 2000.
    return std::min(plugin.parameterCount(), kParameterLimit);
}

int programsToVisit(const TestedPlugin& plugin)
{
    return std::min(plugin.programCount(), kProgramLimit);
}

std::string parameterLabel(TestedPlugin& plugin, std::int32_t index)
{
    std::string name = plugin.parameterName(index);
    // Names are cut to 40 bytes; an empty name leaves only "parameter 3".
    if (name.size() > 40)
        name.resize(40);
    return "parameter " + std::to_string(index) + (name.empty() ? "" : " ('" + name + "')");
}

std::string counted(std::uint64_t count, const std::string& noun, const std::string& plural)
{
    // An empty plural adds "s": 1 gives "1 chunk", while 0 and 3 give "0 chunks" and "3 chunks".
    return std::to_string(count) + " " + (count == 1 ? noun : plural.empty() ? noun + "s" : plural);
}

bool sameSample(float a, float b)
{
    // Compared by bits, so 0.0 and -0.0 differ; two NaNs match whatever their payloads.
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

std::string firstDifference(const AudioBuffers& a, const AudioBuffers& b, int outputs, int frames)
{
    const int channels = std::min({outputs, a.outputCount(), b.outputCount()});
    for (int c = 0; c < channels; ++c) {
        for (int i = 0; i < frames; ++i) {
            if (!sameSample(a.output(c)[i], b.output(c)[i]))
                return "output " + std::to_string(c + 1) + ", frame " + std::to_string(i) + ": " +
                       floatText(a.output(c)[i]) + " against " + floatText(b.output(c)[i]);
        }
    }
    return "";
}

std::string floatText(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "+Inf" : "-Inf";
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// The two added instances run at the reference's sample rate with maxFrames as their block size.
// All three buffer sets follow the reference's channel counts.
MatchedInstances::MatchedInstances(std::unique_ptr<TestedPlugin> first, const ValidationSettings& settings,
                                   ValidationRandom& random, int maxFrames)
    : reference(std::move(first)),
      again(startedPlugin(settings, reference->sampleRate(), maxFrames)),
      other(startedPlugin(settings, reference->sampleRate(), maxFrames)),
      referenceBuffers(buffersFor(*reference, maxFrames)),
      againBuffers(buffersFor(*reference, maxFrames)),
      otherBuffers(buffersFor(*reference, maxFrames))
{
    for (int i = 0; i < parametersToVisit(*reference); ++i) {
        // Each value is drawn once and set on all three instances, so they stay alike.
        const float value = random.unit();
        reference->setParameter(i, value);
        again->setParameter(i, value);
        other->setParameter(i, value);
    }
}

void MatchedInstances::feedNoise(ValidationRandom& random, int frames)
{
    referenceBuffers.fillInputsWithNoise(random, 0.5f, frames);
    for (int ch = 0; ch < referenceBuffers.inputCount(); ++ch) {
        const float* input = referenceBuffers.input(ch);
        std::copy(input, input + frames, againBuffers.input(ch));
        std::copy(input, input + frames, otherBuffers.input(ch));
    }
    referenceBuffers.fillOutputs(0.0f, frames);
    againBuffers.fillOutputs(0.0f, frames);
}

}  // namespace checksupport
