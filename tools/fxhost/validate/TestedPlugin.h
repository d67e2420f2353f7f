// One instance of the plug-in under validation, with the validator's host answers: a
// host of version 2400 playing at 120 bpm in 4/4 that tells its sample rate and block
// size, takes events and time requests and answers 0 to everything else. Each instance
// loads the library itself (a second one shares the loaded library, as hosts do) and
// calls its entry: VSTPluginMain where it exists, else main.
#pragma once

#include "PluginInstance.h"
#include "Transport.h"

#include "host/AEffect.h"
#include "host/EffectOpcodes.h"
#include "host/VstEvents.h"

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <string>

// A library that cannot be loaded, exports no entry, or whose entry answers no effect.
class PluginStartError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Answers a check gives the plug-in's requests instead of the validator's usual ones.
// Called on whichever thread the plug-in asks from.
class HostAnswers {
public:
    virtual ~HostAnswers() = default;
    // True, with the answer in result, to answer the request; false for the usual answer.
    virtual bool answer(const HostCall& call, VstIntPtr& result) = 0;
};

class TestedPlugin : private Responder {
public:
    // Channel and parameter counts the checks take; a record that declares more is refused.
    static constexpr int kMaxChannels = 256;
    static constexpr int kMaxParameters = 100000;
    static constexpr int kMaxPrograms = 100000;

    // Loads the library and starts an effect; throws PluginStartError.
    explicit TestedPlugin(const std::string& path);
    // Closes the effect (suspended first when running), then lets the library go.
    ~TestedPlugin() override;
    TestedPlugin(const TestedPlugin&) = delete;
    TestedPlugin& operator=(const TestedPlugin&) = delete;

    const std::string& path() const { return path_; }
    AEffect* effect() const { return plugin_.effect(); }
    const AEffect& record() const { return *plugin_.effect(); }

    // Answers given instead of the usual ones from now on (null: the usual ones again).
    void answerWith(HostAnswers* answers) { answers_.store(answers); }

    // effClose and the entry again, the library kept: a fresh effect, not yet opened.
    void restart();

    VstIntPtr dispatch(std::int32_t opcode, std::int32_t index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                       float opt = 0.0f);
    // effOpen, the sample rate and the block size, as hosts begin.
    void open(float sampleRate, std::int32_t blockSize);
    // open, then resumed and started: ready to process.
    void start(float sampleRate, std::int32_t blockSize);
    void setSampleRate(float rate);
    void setBlockSize(std::int32_t frames);
    void resume();
    void suspend();
    bool resumed() const { return resumed_; }
    float sampleRate() const { return sampleRate_; }
    std::int32_t blockSize() const { return blockSize_; }

    float parameter(std::int32_t index) { return plugin_.parameter(index); }
    void setParameter(std::int32_t index, float value) { plugin_.setParameter(index, value); }
    std::int32_t parameterCount() const { return record().numParams; }
    std::int32_t programCount() const { return record().numPrograms; }
    int inputCount() const { return record().numInputs; }
    int outputCount() const { return record().numOutputs; }
    bool hasReplacing() const;
    bool hasAdding() const { return record().process != nullptr; }
    bool hasEditor() const { return (record().flags & effFlagsHasEditor) != 0; }
    bool keepsChunks() const { return (record().flags & effFlagsProgramChunks) != 0; }

    // A text request into a generous zeroed buffer, as fxhost asks: for messages.
    std::string parameterName(std::int32_t index) { return plugin_.parameterName(index); }

    // One block: processReplacing where the plug-in has it, else the accumulating call
    // on outputs cleared first. Advances the transport.
    void process(float** inputs, float** outputs, std::int32_t frames);
    void processReplacing(float** inputs, float** outputs, std::int32_t frames);
    void processAdding(float** inputs, float** outputs, std::int32_t frames);
    VstIntPtr sendEvents(VstEvents* events) { return dispatch(effProcessEvents, 0, 0, events); }

    // Blocks processed by every instance since the last resetCounts().
    static std::uint64_t blocksProcessed() { return blocks_.load(); }
    static void resetCounts() { blocks_.store(0); }

private:
    void begin();
    void advance(std::int32_t frames);
    VstIntPtr respond(const HostCall& call) override;

    std::string path_;
    PluginInstance plugin_{*this};
    float sampleRate_ = 44100.0f;
    std::int32_t blockSize_ = 512;
    bool resumed_ = false;
    Transport transport_{120.0, 4, 4, 0.0, 44100.0};
    std::int64_t position_ = 0;
    std::atomic<HostAnswers*> answers_{nullptr};

    static std::atomic<std::uint64_t> blocks_;
};
