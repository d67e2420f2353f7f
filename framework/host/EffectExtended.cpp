/*
 * Second layer of the effect base: serves the host requests from effProcessEvents to
 * effBeginLoadProgram and wraps the host calls an effect makes. dispatch hands any opcode outside
 * that range to EffectCore::dispatch, rejects a null pointer for the requests in needsPointer,
 * then maps each opcode to a virtual handler, most of whose defaults answer false, 0 or null;
 * answer turns a bool result into 1 or 0. Each host* method makes one callHost request and
 * converts the reply, and hostSampleRate and hostBlockSize also store a positive reply in the
 * core. A group of helpers allocates, frees and copies speaker arrangements with room for at least
 * eight speakers.
 */
#include "EffectExtended.h"

#include "EffectOpcodes.h"
#include "HostEditor.h"
#include "HostOpcodes.h"
#include "IntegerConversion.h"

#include <cstddef>
#include <cstring>
#include <new>

namespace {

// Requests whose handler reads or writes through the pointer argument.
bool needsPointer(std::int32_t opcode)
{
    switch (opcode) {
    case effProcessEvents:
    case effString2Parameter:
    case effGetProgramNameIndexed:
    case effGetInputProperties:
    case effGetOutputProperties:
    case effOfflineNotify:
    case effOfflinePrepare:
    case effOfflineRun:
    case effProcessVarIo:
    case effGetEffectName:
    case effGetErrorText:
    case effGetVendorString:
    case effGetProductString:
    case effCanDo:
    case effGetParameterProperties:
    case effGetMidiProgramName:
    case effGetCurrentMidiProgram:
    case effGetMidiProgramCategory:
    case effGetMidiKeyName:
    case effShellGetNextPlugin:
    case effBeginLoadBank:
    case effBeginLoadProgram:
        return true;
    default:
        return false;
    }
}

VstIntPtr answer(bool result)
{
    return result ? 1 : 0;
}

// The header up to speakers plus one VstSpeakerProperties per speaker, for max(channelCount, 8)
// speakers: three channels still get eight slots, twelve get twelve.
std::size_t arrangementBytes(std::int32_t channelCount)
{
    const std::size_t speakers = channelCount > 8 ? static_cast<std::size_t>(channelCount) : 8;
    return offsetof(VstSpeakerArrangement, speakers) + speakers * sizeof(VstSpeakerProperties);
}

}  // namespace

EffectExtended::EffectExtended(audioMasterCallback host, std::int32_t programCount, std::int32_t parameterCount)
    : EffectCore(host, programCount, parameterCount)
{
}

EffectExtended::~EffectExtended() = default;

VstIntPtr EffectExtended::dispatch(std::int32_t opcode, std::int32_t index, VstIntPtr value, void* ptr, float opt)
{
    // Requests below effProcessEvents or above effBeginLoadProgram, all of EffectCore's included,
    // go to the base dispatcher.
    if (opcode < effProcessEvents || opcode > effBeginLoadProgram)
        return EffectCore::dispatch(opcode, index, value, ptr, opt);
    // The check comes after the range test, so the base's own pointer check handles the base's
    // requests.
    if (!ptr && needsPointer(opcode))
        return 0;
    // Several handlers take value as a 32-bit number, so it is narrowed here once.
    const auto value32 = static_cast<std::int32_t>(value);
    char* text = static_cast<char*>(ptr);
    switch (opcode) {
    case effProcessEvents:
        // The handler's result goes straight back to the host; the default answers 0.
        return handleEvents(static_cast<VstEvents*>(ptr));
    case effCanBeAutomated:
        return answer(parameterAutomatable(index));
    case effString2Parameter:
        return answer(parameterFromText(index, text));
    case effGetNumProgramCategories:
        return programCategoryCount();
    case effGetProgramNameIndexed:
        return answer(programNameAt(value32, index, text));
    case effCopyProgram:
        return answer(copyProgramTo(index));
    case effConnectInput:
        // Connection changes always answer 1, whatever the handler does.
        onInputConnected(index, value != 0);
        return 1;
    case effConnectOutput:
        onOutputConnected(index, value != 0);
        return 1;
    case effGetInputProperties:
        return answer(inputPinProperties(index, static_cast<VstPinProperties*>(ptr)));
    case effGetOutputProperties:
        return answer(outputPinProperties(index, static_cast<VstPinProperties*>(ptr)));
    case effGetPlugCategory:
        return plugCategory();
    case effGetCurrentPosition:
        return currentPosition();
    case effGetDestinationBuffer:
        // The buffer address goes back as an integer, so the default null answers 0.
        return reinterpret_cast<VstIntPtr>(destinationBuffer());
    case effOfflineNotify:
        return answer(offlineNotice(static_cast<VstAudioFile*>(ptr), value32, index != 0));
    case effOfflinePrepare:
        return answer(offlinePrepareTasks(static_cast<VstOfflineTask*>(ptr), value32));
    case effOfflineRun:
        return answer(offlineRunTasks(static_cast<VstOfflineTask*>(ptr), value32));
    case effProcessVarIo:
        return answer(handleVarIo(static_cast<VstVariableIo*>(ptr)));
    case effSetSpeakerArrangement:
        // The input arrangement arrives as an address in value and the output arrangement in ptr;
        // neither is checked for null before the handler runs.
        return answer(acceptSpeakerArrangement(reinterpret_cast<VstSpeakerArrangement*>(value),
                                               static_cast<VstSpeakerArrangement*>(ptr)));
    case effSetBlockSizeAndSampleRate:
        // By default both are stored in the core, and the answer is always 1.
        changeBlockSizeAndRate(value32, opt);
        return 1;
    case effSetBypass:
        return answer(changeBypass(value != 0));
    case effGetEffectName:
        return answer(effectNameText(text));
    case effGetErrorText:
        return answer(errorText(text));
    case effGetVendorString:
        return answer(vendorText(text));
    case effGetProductString:
        return answer(productText(text));
    case effGetVendorVersion:
        return vendorVersionNumber();
    case effVendorSpecific:
        // The handler gets index, the full pointer-sized value, ptr and opt as they came, and its
        // reply goes back unchanged.
        return vendorCall(index, value, ptr, opt);
    case effCanDo:
        // Unlike the bool handlers, its number goes back as is; the default is 0.
        return answerCanDo(text);
    case effGetTailSize:
        return tailSize();
    case effIdle:
        return effectIdle();
    case effGetIcon:
        return reinterpret_cast<VstIntPtr>(iconHandle());
    case effSetViewPosition:
        return answer(moveView(index, value32));
    case effGetParameterProperties:
        return answer(parameterProperties(index, static_cast<VstParameterProperties*>(ptr)));
    case effKeysRequired:
        // Inverted: the host gets 0 when the effect needs keys and 1 when it does not.
        return needsKeys() ? 0 : 1;
    case effGetVstVersion:
        return interfaceVersion();
    case effEditKeyDown:
    // Both key cases build the same record and differ only in which editor method receives it;
    // without an editor the answer is 0.
    case effEditKeyUp: {
        HostEditor* editor = editorObject();
        if (!editor)
            return 0;
        // The key arrives in the scalar arguments: index is the character, the low byte of value
        // is the virtual key, and the low byte of opt as an integer is the modifiers, so value
        // 0x1234 gives virt 0x34.
        VstKeyCode key{};
        key.character = index;
        key.virt = static_cast<unsigned char>(value & 0xFF);
        key.modifier = static_cast<unsigned char>(truncateToInt32(opt) & 0xFF);
        return opcode == effEditKeyDown ? editor->handleKeyPress(&key) : editor->handleKeyRelease(&key);
    }
    case effSetEditKnobMode: {
        HostEditor* editor = editorObject();
        return editor ? editor->setDialMode(value32) : 0;
    }
    case effGetMidiProgramName:
        return midiProgramName(index, static_cast<MidiProgramName*>(ptr));
    case effGetCurrentMidiProgram:
        return currentMidiProgram(index, static_cast<MidiProgramName*>(ptr));
    case effGetMidiProgramCategory:
        return midiProgramCategory(index, static_cast<MidiProgramCategory*>(ptr));
    case effHasMidiProgramsChanged:
        return answer(midiProgramsChanged(index));
    case effGetMidiKeyName:
        return answer(midiKeyName(index, static_cast<MidiKeyName*>(ptr)));
    case effBeginSetProgram:
        return answer(beforeProgramChange());
    case effEndSetProgram:
        return answer(afterProgramChange());
    case effGetSpeakerArrangement:
        // Two addresses for the handler to fill in; the default writes null through each one that
        // is not null and answers 0.
        return answer(reportSpeakerArrangement(reinterpret_cast<VstSpeakerArrangement**>(value),
                                               static_cast<VstSpeakerArrangement**>(ptr)));
    case effShellGetNextPlugin:
        return nextShellPlugin(text);
    case effStartProcess:
        return onStartProcess();
    case effStopProcess:
        return onStopProcess();
    case effSetTotalSampleToProcess:
        // Narrowed to 32 bits, and the default simply echoes the count back.
        return totalSamplesToProcess(value32);
    case effSetPanLaw:
        return answer(changePanLaw(value32, opt));
    case effBeginLoadBank:
        return beforeBankLoad(static_cast<VstPatchChunkInfo*>(ptr));
    case effBeginLoadProgram:
        return beforeProgramLoad(static_cast<VstPatchChunkInfo*>(ptr));
    default:
        return 0;
    }
}

HostEditor* EffectExtended::editorObject()
{
    // The core's editor, null when none is installed.
    return editor();
}

VstIntPtr EffectExtended::hostWantEvents(std::int32_t filter)
{
    // The event filter goes as value.
    return callHost(audioMasterWantMidi, 0, filter);
}

VstTimeInfo* EffectExtended::hostTimeInfo(std::int32_t filter)
{
    // The reply is read as an address, so a host that answers 0, or no callback at all, gives
    // null.
    return reinterpret_cast<VstTimeInfo*>(callHost(audioMasterGetTime, 0, filter));
}

VstIntPtr EffectExtended::hostTempoAt(std::int32_t samplePosition)
{
    // The sample position travels as value.
    return callHost(audioMasterTempoAt, 0, samplePosition);
}

std::int32_t EffectExtended::handleEvents(VstEvents*)
{
    return 0;
}

std::int32_t EffectExtended::hostAutomatableCount()
{
    return static_cast<std::int32_t>(callHost(audioMasterGetNumAutomatableParameters));
}

std::int32_t EffectExtended::hostParameterQuantization()
{
    return static_cast<std::int32_t>(callHost(audioMasterGetParameterQuantization));
}

bool EffectExtended::parameterAutomatable(std::int32_t)
{
    return true;
}

bool EffectExtended::parameterFromText(std::int32_t, char*)
{
    return false;
}

float EffectExtended::channelParameter(std::int32_t, std::int32_t)
{
    return 0.0f;
}

std::int32_t EffectExtended::programCategoryCount()
{
    return 1;
}

bool EffectExtended::programNameAt(std::int32_t, std::int32_t, char*)
{
    return false;
}

bool EffectExtended::copyProgramTo(std::int32_t)
{
    return false;
}

bool EffectExtended::hostIoChanged()
{
    return callHost(audioMasterIOChanged) != 0;
}

bool EffectExtended::hostNeedIdle()
{
    return callHost(audioMasterNeedIdle) != 0;
}

bool EffectExtended::hostSizeWindow(std::int32_t width, std::int32_t height)
{
    // Width goes as index and height as value.
    return callHost(audioMasterSizeWindow, width, height) != 0;
}

float EffectExtended::hostSampleRate()
{
    const VstIntPtr rate = callHost(audioMasterGetSampleRate);
    // Only a positive reply replaces the stored rate, so a 0 reply or a missing callback returns
    // the last rate kept, 44100 at the start.
    if (rate > 0)
        storeSampleRate(static_cast<float>(rate));
    return currentSampleRate();
}

std::int32_t EffectExtended::hostBlockSize()
{
    const VstIntPtr size = callHost(audioMasterGetBlockSize);
    // The same rule for block size, which is 1024 before anything is stored.
    if (size > 0)
        storeBlockSize(static_cast<std::int32_t>(size));
    return currentBlockSize();
}

std::int32_t EffectExtended::hostInputLatency()
{
    return static_cast<std::int32_t>(callHost(audioMasterGetInputLatency));
}

std::int32_t EffectExtended::hostOutputLatency()
{
    return static_cast<std::int32_t>(callHost(audioMasterGetOutputLatency));
}

AEffect* EffectExtended::hostPreviousPlug(std::int32_t pin)
{
    // The pin goes as value, and the reply is read as another effect's record, null when the host
    // answers 0.
    return reinterpret_cast<AEffect*>(callHost(audioMasterGetPreviousPlug, 0, pin));
}

AEffect* EffectExtended::hostNextPlug(std::int32_t pin)
{
    return reinterpret_cast<AEffect*>(callHost(audioMasterGetNextPlug, 0, pin));
}

void EffectExtended::onInputConnected(std::int32_t, bool) {}
void EffectExtended::onOutputConnected(std::int32_t, bool) {}

bool EffectExtended::inputPinProperties(std::int32_t, VstPinProperties*)
{
    return false;
}

bool EffectExtended::outputPinProperties(std::int32_t, VstPinProperties*)
{
    return false;
}

std::int32_t EffectExtended::plugCategory()
{
    // Only the synth flag decides; this default never answers kPlugCategEffect.
    return (record()->flags & effFlagsIsSynth) ? kPlugCategSynth : kPlugCategUnknown;
}

std::int32_t EffectExtended::hostWillReplace()
{
    return static_cast<std::int32_t>(callHost(audioMasterWillReplaceOrAccumulate));
}

std::int32_t EffectExtended::hostProcessLevel()
{
    return static_cast<std::int32_t>(callHost(audioMasterGetCurrentProcessLevel));
}

std::int32_t EffectExtended::hostAutomationState()
{
    return static_cast<std::int32_t>(callHost(audioMasterGetAutomationState));
}

void EffectExtended::declareAsync(bool state)
{
    setFlag(effFlagsExtIsAsync, state);
}

void EffectExtended::declareExternalBuffer(bool state)
{
    setFlag(effFlagsExtHasBuffer, state);
}

std::int32_t EffectExtended::currentPosition()
{
    return 0;
}

float* EffectExtended::destinationBuffer()
{
    return nullptr;
}

bool EffectExtended::hostOfflineRead(VstOfflineTask* task, std::int32_t option, bool readSource)
{
    // readSource goes as index 1 or 0, the option as value and the task as ptr.
    return callHost(audioMasterOfflineRead, readSource ? 1 : 0, option, task) != 0;
}

bool EffectExtended::hostOfflineWrite(VstOfflineTask* task, std::int32_t option)
{
    return callHost(audioMasterOfflineWrite, 0, option, task) != 0;
}

bool EffectExtended::hostOfflineStart(VstAudioFile* files, std::int32_t count, std::int32_t newCount)
{
    // newCount goes as index and count as value.
    return callHost(audioMasterOfflineStart, newCount, count, files) != 0;
}

bool EffectExtended::hostOfflineCurrentPass()
{
    return callHost(audioMasterOfflineGetCurrentPass) != 0;
}

bool EffectExtended::hostOfflineCurrentMetaPass()
{
    return callHost(audioMasterOfflineGetCurrentMetaPass) != 0;
}

bool EffectExtended::offlineNotice(VstAudioFile*, std::int32_t, bool)
{
    return false;
}

bool EffectExtended::offlinePrepareTasks(VstOfflineTask*, std::int32_t)
{
    return false;
}

bool EffectExtended::offlineRunTasks(VstOfflineTask*, std::int32_t)
{
    return false;
}

std::int32_t EffectExtended::offlinePassCount()
{
    return 0;
}

std::int32_t EffectExtended::offlineMetaPassCount()
{
    return 0;
}

VstIntPtr EffectExtended::hostSetOutputSampleRate(float rate)
{
    // The rate travels in opt, the float argument.
    return callHost(audioMasterSetOutputSampleRate, 0, 0, nullptr, rate);
}

VstSpeakerArrangement* EffectExtended::hostInputArrangement()
{
    return reinterpret_cast<VstSpeakerArrangement*>(callHost(audioMasterGetInputSpeakerArrangement));
}

VstSpeakerArrangement* EffectExtended::hostOutputArrangement()
{
    return reinterpret_cast<VstSpeakerArrangement*>(callHost(audioMasterGetOutputSpeakerArrangement));
}

bool EffectExtended::hostVendorText(char* text)
{
    return callHost(audioMasterGetVendorString, 0, 0, text) != 0;
}

bool EffectExtended::hostProductText(char* text)
{
    return callHost(audioMasterGetProductString, 0, 0, text) != 0;
}

std::int32_t EffectExtended::hostVendorVersionNumber()
{
    return static_cast<std::int32_t>(callHost(audioMasterGetVendorVersion));
}

VstIntPtr EffectExtended::hostVendorCall(std::int32_t a, VstIntPtr b, void* ptr, float opt)
{
    return callHost(audioMasterVendorSpecific, a, b, ptr, opt);
}

bool EffectExtended::hostCanDo(char* text)
{
    return callHost(audioMasterCanDo, 0, 0, text) != 0;
}

void EffectExtended::declareSynth(bool state)
{
    setFlag(effFlagsIsSynth, state);
}

void EffectExtended::declareNoTail(bool state)
{
    setFlag(effFlagsNoSoundInStop, state);
}

std::int32_t EffectExtended::hostLanguage()
{
    return static_cast<std::int32_t>(callHost(audioMasterGetLanguage));
}

void* EffectExtended::hostOpenWindow(VstWindow* window)
{
    return reinterpret_cast<void*>(callHost(audioMasterOpenWindow, 0, 0, window));
}

bool EffectExtended::hostCloseWindow(VstWindow* window)
{
    return callHost(audioMasterCloseWindow, 0, 0, window) != 0;
}

void* EffectExtended::hostDirectory()
{
    return reinterpret_cast<void*>(callHost(audioMasterGetDirectory));
}

bool EffectExtended::hostUpdateDisplay()
{
    return callHost(audioMasterUpdateDisplay) != 0;
}

bool EffectExtended::handleVarIo(VstVariableIo*)
{
    return false;
}

bool EffectExtended::acceptSpeakerArrangement(VstSpeakerArrangement*, VstSpeakerArrangement*)
{
    return false;
}

bool EffectExtended::reportSpeakerArrangement(VstSpeakerArrangement** input, VstSpeakerArrangement** output)
{
    if (input)
        *input = nullptr;
    if (output)
        *output = nullptr;
    return false;
}

void EffectExtended::changeBlockSizeAndRate(std::int32_t size, float rate)
{
    storeBlockSize(size);
    // Block size is stored before sample rate; these are two separate relaxed stores, so a reader
    // may see one changed without the other.
    storeSampleRate(rate);
}

bool EffectExtended::changeBypass(bool)
{
    return false;
}

bool EffectExtended::effectNameText(char*)
{
    return false;
}

bool EffectExtended::errorText(char*)
{
    return false;
}

bool EffectExtended::vendorText(char*)
{
    return false;
}

bool EffectExtended::productText(char*)
{
    return false;
}

std::int32_t EffectExtended::vendorVersionNumber()
{
    return 0;
}

VstIntPtr EffectExtended::vendorCall(std::int32_t, VstIntPtr, void*, float)
{
    return 0;
}

std::int32_t EffectExtended::answerCanDo(char*)
{
    return 0;
}

void* EffectExtended::iconHandle()
{
    return nullptr;
}

bool EffectExtended::moveView(std::int32_t, std::int32_t)
{
    return false;
}

std::int32_t EffectExtended::tailSize()
{
    return 0;
}

std::int32_t EffectExtended::effectIdle()
{
    return 0;
}

bool EffectExtended::parameterProperties(std::int32_t, VstParameterProperties*)
{
    return false;
}

bool EffectExtended::needsKeys()
{
    return false;
}

std::int32_t EffectExtended::interfaceVersion()
{
    return 2300;
}

std::int32_t EffectExtended::midiProgramName(std::int32_t, MidiProgramName*)
{
    return 0;
}

std::int32_t EffectExtended::currentMidiProgram(std::int32_t, MidiProgramName*)
{
    // The default answer is -1, unlike the 0 of the other MIDI handlers.
    return -1;
}

std::int32_t EffectExtended::midiProgramCategory(std::int32_t, MidiProgramCategory*)
{
    return 0;
}

bool EffectExtended::midiProgramsChanged(std::int32_t)
{
    return false;
}

bool EffectExtended::midiKeyName(std::int32_t, MidiKeyName*)
{
    return false;
}

bool EffectExtended::beforeProgramChange()
{
    return false;
}

bool EffectExtended::afterProgramChange()
{
    return false;
}

bool EffectExtended::hostBeginEdit(std::int32_t index)
{
    return callHost(audioMasterBeginEdit, index) != 0;
}

bool EffectExtended::hostEndEdit(std::int32_t index)
{
    return callHost(audioMasterEndEdit, index) != 0;
}

bool EffectExtended::hostOpenFileSelector(VstFileSelect* selector)
{
    // A null selector gives false without calling the host.
    return selector && callHost(audioMasterOpenFileSelector, 0, 0, selector) != 0;
}

std::int32_t EffectExtended::totalSamplesToProcess(std::int32_t count)
{
    return count;
}

std::int32_t EffectExtended::nextShellPlugin(char*)
{
    return 0;
}

std::int32_t EffectExtended::onStartProcess()
{
    return 0;
}

std::int32_t EffectExtended::onStopProcess()
{
    return 0;
}

bool EffectExtended::changePanLaw(std::int32_t, float)
{
    return false;
}

std::int32_t EffectExtended::beforeBankLoad(VstPatchChunkInfo*)
{
    return 0;
}

std::int32_t EffectExtended::beforeProgramLoad(VstPatchChunkInfo*)
{
    return 0;
}

bool EffectExtended::createArrangement(VstSpeakerArrangement** arrangement, std::int32_t channelCount)
{
    // A null out-pointer or a negative count fails before anything is freed.
    if (!arrangement || channelCount < 0)
        return false;
    // Whatever *arrangement already holds is freed first, so the caller passes null or an
    // arrangement made here; if the allocation then fails, *arrangement stays null.
    releaseArrangement(arrangement);
    // Raw memory from nothrow operator new, so a failure gives null instead of throwing;
    // releaseArrangement frees it with the matching operator delete.
    void* memory = ::operator new(arrangementBytes(channelCount), std::nothrow);
    if (!memory)
        return false;
    // Zeroed, so type and every speaker entry start at 0.
    std::memset(memory, 0, arrangementBytes(channelCount));
    auto* created = static_cast<VstSpeakerArrangement*>(memory);
    // numChannels records the requested count even when more slots were allocated.
    created->numChannels = channelCount;
    *arrangement = created;
    return true;
}

bool EffectExtended::releaseArrangement(VstSpeakerArrangement** arrangement)
{
    if (!arrangement)
        return false;
    ::operator delete(*arrangement);
    *arrangement = nullptr;
    // Answers true even when *arrangement was already null, since operator delete does nothing for
    // null.
    return true;
}

bool EffectExtended::copySpeakerProperties(VstSpeakerProperties* to, VstSpeakerProperties* from)
{
    if (!to || !from)
        return false;
    std::memcpy(to, from, sizeof *to);
    return true;
}

bool EffectExtended::cloneArrangement(VstSpeakerArrangement** to, VstSpeakerArrangement* from)
{
    // A null source or destination fails and leaves *to untouched.
    if (!from || !to)
        return false;
    // createArrangement frees what *to held and sizes the copy for from->numChannels entries, with
    // at least eight slots.
    if (!createArrangement(to, from->numChannels))
        return false;
    (*to)->type = from->type;
    // Only the first numChannels entries are copied; any further slots of a small arrangement stay
    // zero.
    for (std::int32_t i = 0; i < from->numChannels; ++i)
        copySpeakerProperties(&(*to)->speakers[i], &from->speakers[i]);
    return true;
}

bool EffectExtended::hostCloseFileSelector(VstFileSelect* selector)
{
    // The same null rule as for opening a selector.
    return selector && callHost(audioMasterCloseFileSelector, 0, 0, selector) != 0;
}

bool EffectExtended::hostChunkFile(void* record)
{
    // A null record gives false without calling the host.
    return record && callHost(audioMasterGetChunkFile, 0, 0, record) != 0;
}

bool EffectExtended::hostSendEvents(VstEvents* events)
{
    // Only a reply of exactly 1 counts as success; any other nonzero reply gives false.
    return callHost(audioMasterProcessEvents, 0, 0, events) == 1;
}
