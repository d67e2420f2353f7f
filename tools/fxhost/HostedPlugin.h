// The plug-in fxhost runs: a plug-in instance with fxhost's answers. It answers version,
// time, tempo, sample rate, block size, MIDI, automation, edit and idle requests and
// what it can do, 0 to everything else, and counts every request by opcode.
#pragma once

#include "PluginInstance.h"
#include "Transport.h"

#include "host/AEffect.h"
#include "host/VstEvents.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class PluginBuffers;

class HostedPlugin : private Responder {
public:
    static constexpr std::int32_t kHostVersion = PluginInstance::kHostVersion;

    // Loads the library and calls its entry; throws FxError when it is no plug-in.
    explicit HostedPlugin(const std::string& path);
    // Starts a plug-in linked into fxhost through its entry; name stands for the path.
    HostedPlugin(const std::string& name, PluginInstance::EntryFunction entry);
    ~HostedPlugin();
    HostedPlugin(const HostedPlugin&) = delete;
    HostedPlugin& operator=(const HostedPlugin&) = delete;

    const AEffect& record() const { return *plugin_.effect(); }
    const std::string& path() const { return path_; }

    // What hosts do before processing: open, sample rate, block size. Resume separately.
    void open(float sampleRate, std::int32_t blockSize);
    void resume();
    void suspend();
    // The transport the plug-in is told about (tempo queries too); null: no time info.
    void setTransport(Transport* transport) { transport_ = transport; }

    // Requests, texts, parameters and programs go to the instance itself.
    PluginInstance& instance() { return plugin_; }

    std::int32_t parameterCount() const { return record().numParams; }
    std::int32_t programCount() const { return record().numPrograms; }
    // The program's name, asked by index where the plug-in answers that, else by selecting it.
    std::string programName(std::int32_t program);
    // The editor's size, when the plug-in has one and tells it. Not asked without a
    // display: some plug-ins open their editor to answer.
    bool editorSize(int& width, int& height);

    void sendEvents(const std::vector<VstMidiEvent>& events);
    // Processes frames of the buffers from offset on; throws FxError when the plug-in
    // now declares more channels than the buffers hold.
    void process(PluginBuffers& buffers, std::size_t offset, std::int32_t frames);

    // Host requests received, by opcode.
    const std::map<std::int32_t, std::uint64_t>& callCounts() const { return calls_; }
    static const char* hostOpcodeName(std::int32_t opcode);

private:
    void start(PluginInstance::EntryFunction entry);
    VstIntPtr respond(const HostCall& call) override;
    VstIntPtr canDo(const char* capability) const;

    std::string path_;
    PluginInstance plugin_{*this};
    Transport* transport_ = nullptr;
    float sampleRate_ = 0.0f;
    std::int32_t blockSize_ = 0;
    bool resumed_ = false;
    std::map<std::int32_t, std::uint64_t> calls_;
};
