/*
 * Builds the descriptor record the host reads and turns host requests into calls on overridable
 * handlers. The constructor zeroes the record, fills in counts and defaults, points its function
 * slots at the trampolines and sets object to this. dispatch first rejects null pointers, then
 * switches on the opcode to a virtual method, and many of those methods do nothing or return 0
 * until a subclass overrides them. Sample rate, block size and current program are relaxed
 * atomics, so reads and writes from different threads do not race on them. The editor is owned:
 * installEditor replaces it, and destroy closes and deletes it before the effect.
 */
#include "EffectCore.h"

#include "EffectOpcodes.h"
#include "HostEditor.h"
#include "HostOpcodes.h"
#include "IntegerConversion.h"
#include "Trampolines.h"
#include "ValueText.h"

#include <cstring>

namespace {

// Requests whose pointer argument the handler writes to or reads from: a host that
// passes null gets 0 and nothing happens.
bool needsPointer(std::int32_t opcode)
{
    switch (opcode) {
    case effSetProgramName:
    case effGetProgramName:
    case effGetParamLabel:
    case effGetParamDisplay:
    case effGetParamName:
    case effEditGetRect:
    case effGetChunk:
    case effSetChunk:
        return true;
    default:
        return false;
    }
}

}  // namespace

EffectCore::EffectCore(audioMasterCallback host, std::int32_t programCount, std::int32_t parameterCount)
    : host_(host), programCount_(programCount), parameterCount_(parameterCount)
{
    // Zeroing first makes every field not set below, flags and the reserved and padding fields
    // included, start at 0, so setFlag later ORs bits into a clean value.
    std::memset(&record_, 0, sizeof record_);
    record_.magic = kEffectMagic;
    record_.dispatcher = dispatcherTrampoline;
    record_.process = processTrampoline;
    record_.setParameter = setParameterTrampoline;
    record_.getParameter = getParameterTrampoline;
    record_.numPrograms = programCount;
    record_.numParams = parameterCount;
    // One input and two outputs until assignInputCount or assignOutputCount changes them.
    record_.numInputs = 1;
    record_.numOutputs = 2;
    record_.ioRatio = 1.0f;
    record_.object = this;
    record_.uniqueID = fourCharCode("NoEf");
    record_.version = 1;
    record_.processReplacing = processReplacingTrampoline;
}

EffectCore::~EffectCore()
{
    // Only an effect deleted without destroy() still has its editor here.
    delete editor_;
    // A host that keeps using the record after effClose finds no effect behind it.
    record_.magic = 0;
    record_.object = nullptr;
}

void* EffectCore::editorWindow() const
{
    // The window is asked for only while the host has the editor open; an editor that is installed
    // but closed gives null.
    return editor_ && editorOpen_ ? editor_->windowHandle() : nullptr;
}

void EffectCore::installEditor(HostEditor* editor)
{
    // The effect owns its editor: one replaced by another would otherwise be lost.
    if (editor_ && editor_ != editor) {
        // The old editor's view is closed before the object behind it is deleted.
        if (editorOpen_)
            editor_->closeEditor();
        editorOpen_ = false;
        delete editor_;
    }
    editor_ = editor;
    // Passing null removes any old editor and also clears the has-editor flag.
    setFlag(effFlagsHasEditor, editor != nullptr);
}

void EffectCore::destroy(EffectCore* effect)
{
    if (!effect)
        return;
    // The link is cleared before the delete so that ~EffectCore, which deletes editor_, does not
    // delete the same editor a second time.
    if (HostEditor* editor = effect->editor_) {
        if (effect->editorOpen_)
            editor->closeEditor();
        effect->editor_ = nullptr;
        effect->editorOpen_ = false;
        delete editor;
    }
    delete effect;
}

void EffectCore::setFlag(std::int32_t bit, bool state)
{
    if (state)
        record_.flags |= bit;
    else
        record_.flags &= ~bit;
}

VstIntPtr EffectCore::callHost(std::int32_t opcode, std::int32_t index, VstIntPtr value, void* ptr, float opt)
{
    return host_ ? host_(&record_, opcode, index, value, ptr, opt) : 0;
}

void EffectCore::setParameterValue(std::int32_t, float) {}

float EffectCore::parameterValue(std::int32_t)
{
    return 0.0f;
}

void EffectCore::automateParameter(std::int32_t index, float value)
{
    // The value is stored first, then reported to the host through audioMasterAutomate, with the
    // index as index and the new value in opt.
    setParameterValue(index, value);
    callHost(audioMasterAutomate, index, 0, nullptr, value);
}

void EffectCore::processOverwriting(float**, float**, std::int32_t) {}

VstIntPtr EffectCore::dispatch(std::int32_t opcode, std::int32_t index, VstIntPtr value, void* ptr, float opt)
{
    // For the requests in needsPointer, a null pointer returns 0 before any handler runs.
    if (!ptr && needsPointer(opcode))
        return 0;
    char* text = static_cast<char*>(ptr);
    switch (opcode) {
    case effOpen:
        onOpen();
        return 0;
    case effClose:
        onClose();
        return 0;
    case effSetProgram:
        // Program numbers that are negative or not below programCount_ are ignored: with 4
        // programs, 3 is selected and 4 is dropped.
        if (value >= 0 && value < programCount_)
            selectProgram(static_cast<std::int32_t>(value));
        return 0;
    case effGetProgram:
        return currentProgram();
    case effSetProgramName:
        renameProgram(text);
        return 0;
    case effGetProgramName:
        copyProgramName(text);
        return 0;
    case effGetParamLabel:
        copyParameterLabel(index, text);
        return 0;
    case effGetParamDisplay:
        copyParameterDisplay(index, text);
        return 0;
    case effGetParamName:
        copyParameterName(index, text);
        return 0;
    case effGetVu:
        // The level is scaled to a 16-bit range, so 1.0 answers 32767.
        return truncateToInt32(static_cast<double>(vuLevel() * 32767.0f));
    case effSetSampleRate:
        changeSampleRate(opt);
        return 0;
    case effSetBlockSize:
        changeBlockSize(static_cast<std::int32_t>(value));
        return 0;
    case effMainsChanged:
        // Zero suspends; any other value resumes.
        if (value == 0)
            onSuspend();
        else
            onResume();
        return 0;
    case effEditGetRect:
        // The editor fills the host's pointer with its rectangle; without an editor the answer is
        // 0.
        return editor_ ? editor_->editorRect(static_cast<ERect**>(ptr)) : 0;
    case effEditOpen:
        if (!editor_)
            return 0;
        // The open flag is set before openEditor runs and whatever it returns, so editorWindow and
        // destroy treat the editor as open from here on.
        editorOpen_ = true;
        return editor_->openEditor(ptr);
    case effEditClose:
        if (editor_)
            editor_->closeEditor();
        // Cleared even when no editor is installed.
        editorOpen_ = false;
        return 0;
    case effEditIdle:
        if (editor_)
            editor_->idleTick();
        return 0;
    case effIdentify:
        return fourCharCode("NvEf");
    case effGetChunk:
        // A nonzero index is passed on as isPreset.
        return saveChunk(static_cast<void**>(ptr), index != 0);
    case effSetChunk:
        return loadChunk(ptr, static_cast<std::int32_t>(value), index != 0);
    default:
        return 0;
    }
}

void EffectCore::onOpen() {}
void EffectCore::onClose() {}

std::int32_t EffectCore::currentProgram()
{
    return currentProgram_.load(std::memory_order_relaxed);
}

void EffectCore::selectProgram(std::int32_t program)
{
    storeCurrentProgram(program);
}

void EffectCore::renameProgram(char*) {}

void EffectCore::copyProgramName(char* text)
{
    // An empty string: only the first byte is written.
    if (text)
        *text = '\0';
}

void EffectCore::copyParameterLabel(std::int32_t, char* text)
{
    if (text)
        *text = '\0';
}

void EffectCore::copyParameterDisplay(std::int32_t, char* text)
{
    if (text)
        *text = '\0';
}

void EffectCore::copyParameterName(std::int32_t, char* text)
{
    if (text)
        *text = '\0';
}

float EffectCore::vuLevel()
{
    return 0.0f;
}

std::int32_t EffectCore::saveChunk(void**, bool)
{
    return 0;
}

std::int32_t EffectCore::loadChunk(void*, std::int32_t, bool)
{
    return 0;
}

void EffectCore::changeSampleRate(float rate)
{
    storeSampleRate(rate);
}

void EffectCore::changeBlockSize(std::int32_t size)
{
    storeBlockSize(size);
}

void EffectCore::onSuspend() {}
void EffectCore::onResume() {}

void EffectCore::assignUniqueId(std::int32_t id)
{
    record_.uniqueID = id;
}

void EffectCore::assignInputCount(std::int32_t count)
{
    record_.numInputs = count;
}

void EffectCore::assignOutputCount(std::int32_t count)
{
    record_.numOutputs = count;
}

void EffectCore::declareVu(bool state)
{
    setFlag(effFlagsHasVu, state);
}

void EffectCore::declareClip(bool state)
{
    setFlag(effFlagsHasClip, state);
}

void EffectCore::declareMono(bool state)
{
    setFlag(effFlagsCanMono, state);
}

void EffectCore::declareReplacing(bool state)
{
    setFlag(effFlagsCanReplacing, state);
}

void EffectCore::declareChunks(bool state)
{
    setFlag(effFlagsProgramChunks, state);
}

void EffectCore::assignRealtimeQualities(std::int32_t qualities)
{
    record_.realQualities = qualities;
}

void EffectCore::assignOfflineQualities(std::int32_t qualities)
{
    record_.offQualities = qualities;
}

void EffectCore::assignInitialDelay(std::int32_t delay)
{
    record_.initialDelay = delay;
}

float EffectCore::currentSampleRate()
{
    return sampleRate_.load(std::memory_order_relaxed);
}

std::int32_t EffectCore::currentBlockSize()
{
    return blockSize_.load(std::memory_order_relaxed);
}

std::int32_t EffectCore::hostVersion()
{
    // A host that answers 0, or no callback at all, is reported as version 1.
    const auto answer = static_cast<std::int32_t>(callHost(audioMasterVersion));
    return answer != 0 ? answer : 1;
}

std::int32_t EffectCore::hostCurrentId()
{
    return static_cast<std::int32_t>(callHost(audioMasterCurrentId));
}

std::int32_t EffectCore::hostIdle()
{
    return static_cast<std::int32_t>(callHost(audioMasterIdle));
}

bool EffectCore::hostInputConnected(std::int32_t index)
{
    // A reply of 0 counts as connected; value 0 asks about an input, and hostOutputConnected sends
    // 1 for an output.
    return callHost(audioMasterPinConnected, index, 0) == 0;
}

bool EffectCore::hostOutputConnected(std::int32_t index)
{
    return callHost(audioMasterPinConnected, index, 1) == 0;
}

void EffectCore::formatDecibels(float value, char* text)
{
    valuetext::formatDecibels(value, text);
}

void EffectCore::formatHertz(float periodSamples, char* text)
{
    // Uses the stored sample rate, so the text follows the last rate that was set.
    valuetext::formatHertz(periodSamples, currentSampleRate(), text);
}

void EffectCore::formatMilliseconds(float lengthSamples, char* text)
{
    valuetext::formatMilliseconds(lengthSamples, currentSampleRate(), text);
}

void EffectCore::formatFloat(float value, char* text)
{
    valuetext::formatFloat(value, text);
}

void EffectCore::formatInteger(std::int32_t value, char* text)
{
    valuetext::formatInteger(value, text);
}
