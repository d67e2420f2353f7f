// A lean host for benchmarks: loads a plug-in library, answers the host calls a real
// host answers (version, time, tempo, MIDI) without logging, and processes blocks.
#pragma once

#include "PluginInstance.h"
#include "Transport.h"

#include "host/AEffect.h"

#include <cstdint>
#include <string>
#include <vector>

class BenchHost : private Responder {
public:
    BenchHost(const std::string& pluginName, float sampleRate, std::int32_t blockSize, double bpm = 120.0);
    ~BenchHost();
    BenchHost(const BenchHost&) = delete;
    BenchHost& operator=(const BenchHost&) = delete;

    bool ready() const { return plugin_.effect() != nullptr; }
    const std::string& error() const { return error_; }
    void setParameter(std::int32_t index, float value);
    // Sends one MIDI control change.
    void controlChange(int controller, int value);
    // One block of processReplacing on noise; the transport advances with it.
    void processBlock();
    std::int32_t blockSize() const { return blockSize_; }

private:
    VstIntPtr respond(const HostCall& call) override;

    PluginInstance plugin_{*this};
    std::string error_;
    std::int32_t blockSize_;
    double bpm_;
    // Playing in 4/4 at the host tempo, advancing with the blocks.
    Transport transport_;
    std::int64_t samplePosition_ = 0;
    std::vector<float> input_[2];
    std::vector<float> output_[2];
};
