// A scripted VST 2 host for tests. It drives an effect only through its descriptor
// record, answers the effect's host calls from a script and logs every call.
//
//   TestHost host("VORTREM");
//   host.startAndResume(44100);
//   host.setParameter(4, 0.0f);
//   StereoBuffer out = host.process(StereoBuffer(256, 1.0f, 1.0f));
#pragma once

#include "Midi.h"
#include "PluginInstance.h"
#include "StereoBuffer.h"

#include "host/AEffect.h"
#include "host/HostOpcodes.h"
#include "host/VstTimeInfo.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using PluginEntryFunction = PluginInstance::EntryFunction;
using HostAnswer = std::function<VstIntPtr(const HostCall&)>;

class TestHost : private Responder {
public:
    // The file a plug-in library is built to, beside the tests: "VORTREM" -> "VORTREM.so".
    static std::string libraryFile(const std::string& pluginName);

    // Loads the plug-in library; start() calls its main.
    explicit TestHost(const std::string& pluginName);
    // Uses an entry function linked into the test itself.
    explicit TestHost(PluginEntryFunction entry);
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    bool libraryLoaded() const;
    std::string loadError() const;
    // An exported function of the loaded library, or null.
    void* exported(const char* name) const;

    // Calls main with this host's callback; the record, or null when main refuses.
    AEffect* start();
    // start(), then what hosts do before processing: open, sample rate, block size, resume.
    AEffect* startAndResume(float sampleRate = 44100.0f, std::int32_t blockSize = 512);
    AEffect* effect() const { return plugin_.effect(); }
    // effClose; the record is forgotten. Answers what the dispatcher answered.
    VstIntPtr close();

    // Script: what the host answers to an opcode (a fixed value or a function of the call).
    void answer(std::int32_t opcode, VstIntPtr value);
    void answer(std::int32_t opcode, HostAnswer function);

    // Log of every host call the effect made, in order.
    std::vector<HostCall> calls() const;
    std::size_t countOf(std::int32_t opcode) const;
    void clearCalls();

    // Requests through the record.
    VstIntPtr dispatch(std::int32_t opcode, std::int32_t index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                       float opt = 0.0f);
    // A text request (name, label, display...) answered into a fresh, zeroed buffer.
    std::string text(std::int32_t opcode, std::int32_t index = 0);
    std::string parameterName(std::int32_t index);
    std::string parameterLabel(std::int32_t index);
    std::string parameterDisplay(std::int32_t index);
    std::string programName();
    void setParameter(std::int32_t index, float value);
    float parameter(std::int32_t index);
    void selectProgram(std::int32_t program);
    void setSampleRate(float rate);
    void setBlockSize(std::int32_t frames);
    void resume();
    void suspend();

    // Transport. The time record is handed to the effect on audioMasterGetTime.
    VstTimeInfo& timeInfo() { return time_; }
    // A transport standing at a position (quarter notes), with the given validity flags.
    void setTransport(double ppqPos, double barStartPos,
                      std::int32_t flags = kVstPpqPosValid | kVstBarsValid | kVstTransportPlaying);
    // A playing transport whose position advances with every processed block.
    void play(double bpm, int beatsPerBar = 4, double startPpq = 0.0);
    // audioMasterGetTime answers null from now on.
    void withoutTimeInfo();
    // audioMasterTempoAt answers bpm x 10000 (0: the host knows no tempo).
    void setTempo(double bpm);

    // Audio, in blocks of the block size given to the effect.
    StereoBuffer process(const StereoBuffer& input);
    StereoBuffer processAdding(const StereoBuffer& input, const StereoBuffer& outputBefore);
    StereoBuffer processConstant(std::size_t frames, float left, float right);
    // Input and output buffers are the same memory.
    void processInPlace(StereoBuffer& buffer);

    // effProcessEvents with the given events; answers the dispatcher's result.
    VstIntPtr sendEvents(EventList& events);
    VstIntPtr sendEvents(std::initializer_list<VstMidiEvent> events);

private:
    // Logs the call, then answers from the script, the time record or 0.
    VstIntPtr respond(const HostCall& call) override;
    void beforeBlock(std::int32_t frames);
    void afterBlock(std::int32_t frames);
    template <typename Run>
    void inBlocks(std::size_t frames, Run run);

    // Routed by table: the record's user word stays as the plug-in left it.
    PluginInstance plugin_{*this, PluginInstance::Routing::recordTable};
    PluginEntryFunction entry_ = nullptr;
    std::map<std::int32_t, HostAnswer> answers_;
    mutable std::mutex logMutex_;
    std::vector<HostCall> calls_;

    VstTimeInfo time_{};
    bool timeAvailable_ = false;
    bool playing_ = false;
    double bpm_ = 120.0;
    int beatsPerBar_ = 4;
    double startPpq_ = 0.0;
    double samplePosition_ = 0.0;
    float sampleRate_ = 44100.0f;
    std::int32_t blockSize_ = 512;
};
