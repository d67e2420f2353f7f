// What several checks share: started instances, texts for messages, counts.
#pragma once

#include "AudioBuffers.h"
#include "TestedPlugin.h"
#include "ValidationCheck.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace checksupport {

// Parameters and programs a check goes through one by one: plug-ins with thousands get
// the first ones.
constexpr int kParameterLimit = 2000;
constexpr int kProgramLimit = 256;

// An instance of the settings' plug-in, opened, resumed and started at the rate and
// block size.
std::unique_ptr<TestedPlugin> startedPlugin(const ValidationSettings& settings, float rate = 44100.0f,
                                            std::int32_t blockSize = 512);
// Buffers for the instance's channels.
AudioBuffers buffersFor(const TestedPlugin& plugin, int maxFrames);
int parametersToVisit(const TestedPlugin& plugin);
int programsToVisit(const TestedPlugin& plugin);

// "parameter 3 ('Depth')", for messages.
std::string parameterLabel(TestedPlugin& plugin, std::int32_t index);
// "7 blocks", "1 block".
std::string counted(std::uint64_t count, const std::string& noun, const std::string& plural = "");
// Whether two samples are the same: equal bits, or both NaN.
bool sameSample(float a, float b);
// Where two buffers' first frames of the first outputs channels differ, as "output 1,
// frame 7: 0.25 against 0.5"; "" when they are the same.
std::string firstDifference(const AudioBuffers& a, const AudioBuffers& b, int outputs, int frames);

// Three instances set alike (the same random parameter values), each with its buffers:
// a check compares two ways of processing and runs the reference way twice, which tells
// a plug-in that is not deterministic from one that differs.
struct MatchedInstances {
    std::unique_ptr<TestedPlugin> reference;
    std::unique_ptr<TestedPlugin> again;
    std::unique_ptr<TestedPlugin> other;
    AudioBuffers referenceBuffers;
    AudioBuffers againBuffers;
    AudioBuffers otherBuffers;

    // Two more instances beside reference, all three set alike.
    MatchedInstances(std::unique_ptr<TestedPlugin> first, const ValidationSettings& settings, ValidationRandom& random,
                     int maxFrames);
    // Noise into the reference's inputs, the same into the others'; the outputs of the
    // reference and its repeat cleared. The third instance's outputs are the check's.
    void feedNoise(ValidationRandom& random, int frames);
};

// A float for messages: "0.25", "NaN", "-1e+30".
std::string floatText(double value);

}  // namespace checksupport
