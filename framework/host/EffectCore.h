// First layer of the effect base: owns the descriptor record and serves requests 0 to 24.
#pragma once

#include "AEffect.h"

#include <atomic>
#include <cstdint>

class HostEditor;

class EffectCore {
public:
    EffectCore(audioMasterCallback host, std::int32_t programCount, std::int32_t parameterCount);
    EffectCore(const EffectCore&) = delete;
    EffectCore& operator=(const EffectCore&) = delete;

    // Virtual operations, in slot order.
    virtual ~EffectCore();
    virtual void setParameterValue(std::int32_t index, float value);
    virtual float parameterValue(std::int32_t index);
    virtual void automateParameter(std::int32_t index, float value);
    virtual void processAdding(float** inputs, float** outputs, std::int32_t frames) = 0;
    virtual void processOverwriting(float** inputs, float** outputs, std::int32_t frames);
    virtual VstIntPtr dispatch(std::int32_t opcode, std::int32_t index, VstIntPtr value, void* ptr, float opt);
    virtual void onOpen();
    virtual void onClose();
    virtual std::int32_t currentProgram();
    virtual void selectProgram(std::int32_t program);
    virtual void renameProgram(char* name);
    virtual void copyProgramName(char* text);
    virtual void copyParameterLabel(std::int32_t index, char* text);
    virtual void copyParameterDisplay(std::int32_t index, char* text);
    virtual void copyParameterName(std::int32_t index, char* text);
    virtual float vuLevel();
    virtual std::int32_t saveChunk(void** data, bool isPreset);
    virtual std::int32_t loadChunk(void* data, std::int32_t byteSize, bool isPreset);
    virtual void changeSampleRate(float rate);
    virtual void changeBlockSize(std::int32_t size);
    virtual void onSuspend();
    virtual void onResume();
    virtual void assignUniqueId(std::int32_t id);
    virtual void assignInputCount(std::int32_t count);
    virtual void assignOutputCount(std::int32_t count);
    virtual void declareVu(bool state);
    virtual void declareClip(bool state);
    virtual void declareMono(bool state);
    virtual void declareReplacing(bool state);
    virtual void declareChunks(bool state);
    virtual void assignRealtimeQualities(std::int32_t qualities);
    virtual void assignOfflineQualities(std::int32_t qualities);
    virtual void assignInitialDelay(std::int32_t delay);
    virtual float currentSampleRate();
    virtual std::int32_t currentBlockSize();
    virtual std::int32_t hostVersion();
    virtual std::int32_t hostCurrentId();
    virtual std::int32_t hostIdle();
    virtual bool hostInputConnected(std::int32_t index);
    virtual bool hostOutputConnected(std::int32_t index);
    virtual void formatDecibels(float value, char* text);
    virtual void formatHertz(float periodSamples, char* text);
    virtual void formatMilliseconds(float lengthSamples, char* text);
    virtual void formatFloat(float value, char* text);
    virtual void formatInteger(std::int32_t value, char* text);

    // For hosting layers whose host tells the tempo only with the first block: called
    // after resume, before any frame is processed, once the host's tempo is known, so
    // that an effect that took the tempo at resume takes it again. Nothing by default.
    virtual void onTempoKnownAfterResume() {}

    AEffect* record() { return &record_; }
    const AEffect* record() const { return &record_; }
    std::int32_t programCount() const { return programCount_; }
    std::int32_t parameterCount() const { return parameterCount_; }
    // Sets the editor link and the has-editor flag; the effect owns the editor from then on
    // and deletes one it had before.
    void installEditor(HostEditor* editor);
    // The open editor's own window (see HostEditor::windowHandle), null without one: for
    // hosting layers that must name it to their host.
    void* editorWindow() const;
    // How the effect goes when the host closes it: the editor first, closed if the host
    // left it open, while every part of the effect it may read is still there; then the rest.
    static void destroy(EffectCore* effect);

protected:
    HostEditor* editor() const { return editor_; }
    audioMasterCallback hostCallback() const { return host_; }
    void setFlag(std::int32_t bit, bool state);
    // One host call; 0 without a host callback.
    VstIntPtr callHost(std::int32_t opcode, std::int32_t index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                       float opt = 0.0f);
    void storeSampleRate(float rate) { sampleRate_.store(rate, std::memory_order_relaxed); }
    void storeBlockSize(std::int32_t size) { blockSize_.store(size, std::memory_order_relaxed); }
    void storeCurrentProgram(std::int32_t program) { currentProgram_.store(program, std::memory_order_relaxed); }

private:
    std::atomic<float> sampleRate_{44100.0f};
    HostEditor* editor_ = nullptr;
    bool editorOpen_ = false;  // between effEditOpen and effEditClose
    audioMasterCallback host_;
    std::int32_t programCount_;
    std::int32_t parameterCount_;
    std::atomic<std::int32_t> currentProgram_{0};
    std::atomic<std::int32_t> blockSize_{1024};
    AEffect record_;
};

// For an owner that holds an effect in a unique_ptr: it goes the way a host closes it.
struct EffectDeleter {
    void operator()(EffectCore* effect) const { EffectCore::destroy(effect); }
};
