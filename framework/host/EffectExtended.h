// Second layer of the effect base: requests 25 to 76 and the host-call wrappers.
#pragma once

#include "EffectCore.h"
#include "OpaqueRecords.h"
#include "SpeakerArrangement.h"
#include "VstEvents.h"
#include "VstTimeInfo.h"

// Extends EffectCore with a long run of virtual operations and three plain member functions; a
// derived effect such as ParameterEffect answers a request by overriding the matching operation,
// and may mark its version final.
class EffectExtended : public EffectCore {
public:
    // Takes the host's callback along with the program and parameter counts; ParameterEffect
    // supplies such counts from its template arguments, cast to 32 bits.
    EffectExtended(audioMasterCallback host, std::int32_t programCount, std::int32_t parameterCount);

    // EffectCore's destructor is virtual, so deleting the object through an EffectCore pointer
    // also runs this one.
    ~EffectExtended() override;
    // Overrides EffectCore's entry for host requests: opcode picks the request, and index, value,
    // ptr and opt carry its arguments. The answer is a VstIntPtr, which RecordLayout checks is as
    // wide as a pointer, so it can carry a pointer as well as a number.
    VstIntPtr dispatch(std::int32_t opcode, std::int32_t index, VstIntPtr value, void* ptr, float opt) override;

    // Appended virtual operations, in slot order after the first layer's.
    virtual HostEditor* editorObject();
    virtual VstIntPtr hostWantEvents(std::int32_t filter);
    virtual VstTimeInfo* hostTimeInfo(std::int32_t filter);
    virtual VstIntPtr hostTempoAt(std::int32_t samplePosition);
    // ParameterEffect's final version walks the list in order, hands each MIDI event to handleMidi
    // as a MidiMessage, skips null entries and other event types, and answers 1.
    virtual std::int32_t handleEvents(VstEvents* events);
    virtual std::int32_t hostAutomatableCount();
    virtual std::int32_t hostParameterQuantization();
    virtual bool parameterAutomatable(std::int32_t index);
    virtual bool parameterFromText(std::int32_t index, char* text);
    virtual float channelParameter(std::int32_t channel, std::int32_t index);
    virtual std::int32_t programCategoryCount();
    virtual bool programNameAt(std::int32_t category, std::int32_t index, char* text);
    // ParameterEffect's version answers false for a destination outside its programs; otherwise it
    // copies the current program's values and name over that program.
    virtual bool copyProgramTo(std::int32_t destination);
    virtual bool hostIoChanged();
    virtual bool hostNeedIdle();
    virtual bool hostSizeWindow(std::int32_t width, std::int32_t height);
    virtual float hostSampleRate();
    virtual std::int32_t hostBlockSize();
    virtual std::int32_t hostInputLatency();
    virtual std::int32_t hostOutputLatency();
    virtual AEffect* hostPreviousPlug(std::int32_t pin);
    virtual AEffect* hostNextPlug(std::int32_t pin);
    virtual void onInputConnected(std::int32_t index, bool state);
    virtual void onOutputConnected(std::int32_t index, bool state);
    // VstPinProperties and the other records from OpaqueRecords.h are only declared in this
    // header, so code that sees just this header can pass their pointers on but cannot read or
    // fill their fields.
    virtual bool inputPinProperties(std::int32_t index, VstPinProperties* properties);
    virtual bool outputPinProperties(std::int32_t index, VstPinProperties* properties);
    virtual std::int32_t plugCategory();
    virtual std::int32_t hostWillReplace();
    virtual std::int32_t hostProcessLevel();
    virtual std::int32_t hostAutomationState();
    virtual void declareAsync(bool state);
    virtual void declareExternalBuffer(bool state);
    virtual std::int32_t currentPosition();
    virtual float* destinationBuffer();
    virtual bool hostOfflineRead(VstOfflineTask* task, std::int32_t option, bool readSource);
    virtual bool hostOfflineWrite(VstOfflineTask* task, std::int32_t option);
    virtual bool hostOfflineStart(VstAudioFile* files, std::int32_t count, std::int32_t newCount);
    virtual bool hostOfflineCurrentPass();
    virtual bool hostOfflineCurrentMetaPass();
    virtual bool offlineNotice(VstAudioFile* files, std::int32_t count, bool start);
    virtual bool offlinePrepareTasks(VstOfflineTask* tasks, std::int32_t count);
    virtual bool offlineRunTasks(VstOfflineTask* tasks, std::int32_t count);
    virtual std::int32_t offlinePassCount();
    virtual std::int32_t offlineMetaPassCount();
    virtual VstIntPtr hostSetOutputSampleRate(float rate);
    virtual VstSpeakerArrangement* hostInputArrangement();
    virtual VstSpeakerArrangement* hostOutputArrangement();
    virtual bool hostVendorText(char* text);
    virtual bool hostProductText(char* text);
    virtual std::int32_t hostVendorVersionNumber();
    // Has the argument shape of dispatch after the opcode: a 32-bit value, a pointer-sized value,
    // a pointer and a float.
    virtual VstIntPtr hostVendorCall(std::int32_t a, VstIntPtr b, void* ptr, float opt);
    virtual bool hostCanDo(char* text);
    virtual void declareSynth(bool state);
    virtual void declareNoTail(bool state);
    virtual std::int32_t hostLanguage();
    virtual void* hostOpenWindow(VstWindow* window);
    virtual bool hostCloseWindow(VstWindow* window);
    virtual void* hostDirectory();
    virtual bool hostUpdateDisplay();
    virtual bool handleVarIo(VstVariableIo* io);
    virtual bool acceptSpeakerArrangement(VstSpeakerArrangement* input, VstSpeakerArrangement* output);
    // Takes the addresses of the caller's pointers, so an override can answer with arrangement
    // records of its own by storing their addresses there.
    virtual bool reportSpeakerArrangement(VstSpeakerArrangement** input, VstSpeakerArrangement** output);
    virtual void changeBlockSizeAndRate(std::int32_t size, float rate);
    virtual bool changeBypass(bool state);
    virtual bool effectNameText(char* text);
    virtual bool errorText(char* text);
    virtual bool vendorText(char* text);
    virtual bool productText(char* text);
    virtual std::int32_t vendorVersionNumber();
    // Same argument shape as hostVendorCall, for calls coming in rather than going out.
    virtual VstIntPtr vendorCall(std::int32_t a, VstIntPtr b, void* ptr, float opt);
    virtual std::int32_t answerCanDo(char* text);
    virtual void* iconHandle();
    virtual bool moveView(std::int32_t x, std::int32_t y);
    virtual std::int32_t tailSize();
    virtual std::int32_t effectIdle();
    virtual bool parameterProperties(std::int32_t index, VstParameterProperties* properties);
    virtual bool needsKeys();
    virtual std::int32_t interfaceVersion();
    virtual std::int32_t midiProgramName(std::int32_t channel, MidiProgramName* name);
    virtual std::int32_t currentMidiProgram(std::int32_t channel, MidiProgramName* name);
    virtual std::int32_t midiProgramCategory(std::int32_t channel, MidiProgramCategory* category);
    virtual bool midiProgramsChanged(std::int32_t channel);
    virtual bool midiKeyName(std::int32_t channel, MidiKeyName* name);
    virtual bool beforeProgramChange();
    virtual bool afterProgramChange();
    virtual bool hostBeginEdit(std::int32_t index);
    virtual bool hostEndEdit(std::int32_t index);
    virtual bool hostOpenFileSelector(VstFileSelect* selector);
    virtual std::int32_t totalSamplesToProcess(std::int32_t count);
    virtual std::int32_t nextShellPlugin(char* name);
    virtual std::int32_t onStartProcess();
    virtual std::int32_t onStopProcess();
    virtual bool changePanLaw(std::int32_t type, float value);
    virtual std::int32_t beforeBankLoad(VstPatchChunkInfo* info);
    virtual std::int32_t beforeProgramLoad(VstPatchChunkInfo* info);
    // These also take the address of a caller's pointer, so create and clone can hand back a
    // record through it and release can reset it.
    virtual bool createArrangement(VstSpeakerArrangement** arrangement, std::int32_t channelCount);
    virtual bool releaseArrangement(VstSpeakerArrangement** arrangement);
    virtual bool copySpeakerProperties(VstSpeakerProperties* to, VstSpeakerProperties* from);
    virtual bool cloneArrangement(VstSpeakerArrangement** to, VstSpeakerArrangement* from);

    // These three are not virtual: a call binds to this class's version whatever the object's
    // dynamic type, and a subclass function with the same name hides it rather than overriding it.
    bool hostCloseFileSelector(VstFileSelect* selector);
    bool hostChunkFile(void* record);
    bool hostSendEvents(VstEvents* events);
};
