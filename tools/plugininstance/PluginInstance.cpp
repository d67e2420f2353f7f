/*
 * Implements PluginInstance: it loads a library, calls its entry with one of two static callbacks,
 * and reaches the record through dispatch and the helpers built on it. Each callback must find the
 * instance a request belongs to. callThroughUserWord reads the record's user word;
 * callThroughTable looks the record up in a process-wide map guarded by tableMutex. Both fall back
 * to the thread-local starting, because a plug-in may call its host from inside the entry, before
 * start has the record. answer then hands the call to that instance's responder.
 */
#include "PluginInstance.h"

#include "host/EffectOpcodes.h"
#include "host/HostOpcodes.h"
#include "platform/SharedLibrary.h"

#include <map>
#include <mutex>

namespace {

// Records routed by table, and the instance whose entry runs on this thread: requests
// made while the entry runs come before the record is known.
std::mutex tableMutex;
std::map<AEffect*, PluginInstance*>& table()
{
    static std::map<AEffect*, PluginInstance*> instances;
    return instances;
}
// Saved and restored around each entry call, so an entry that starts another instance on the same
// thread routes correctly after that inner start returns.
thread_local PluginInstance* starting = nullptr;

constexpr std::size_t kTextBytes = 512;

}  // namespace

PluginInstance::PluginInstance(Responder& responder, Routing routing) : responder_(responder), routing_(routing) {}

PluginInstance::~PluginInstance()
{
    close();
}

bool PluginInstance::load(const std::string& path)
{
    library_ = std::make_unique<SharedLibrary>(path);
    return library_->isLoaded();
}

PluginInstance::EntryFunction PluginInstance::entryPoint(const char* name) const
{
    return library_ ? reinterpret_cast<EntryFunction>(library_->symbol(name)) : nullptr;
}

AEffect* PluginInstance::start(EntryFunction entry)
{
    if (!entry)
        return nullptr;
    // On an instance already started, effClose goes to the old record before the new entry
    // replaces effect_.
    close();
    PluginInstance* const outer = starting;
    starting = this;
    effect_ = entry(routing_ == Routing::userWord ? &PluginInstance::callThroughUserWord
                                                  : &PluginInstance::callThroughTable);
    starting = outer;
    // A refused entry leaves effect_ null, so dispatch, close and the inline calls then do
    // nothing.
    if (!effect_)
        return nullptr;
    if (routing_ == Routing::recordTable) {
        std::lock_guard<std::mutex> lock(tableMutex);
        table()[effect_] = this;
    } else if (effect_->magic == kEffectMagic) {
        effect_->user = this;
    }
    return effect_;
}

VstIntPtr PluginInstance::close()
{
    if (!effect_)
        return 0;
    const VstIntPtr result = effect_->dispatcher(effect_, effClose, 0, 0, nullptr, 0.0f);
    // The table entry is erased only after the dispatcher returns, so requests made while closing
    // still find this instance.
    abandon();
    return result;
}

void PluginInstance::abandon()
{
    if (effect_ && routing_ == Routing::recordTable) {
        std::lock_guard<std::mutex> lock(tableMutex);
        table().erase(effect_);
    }
    effect_ = nullptr;
}

VstIntPtr PluginInstance::dispatch(std::int32_t opcode, std::int32_t index, VstIntPtr value, void* ptr, float opt)
{
    if (!effect_)
        return 0;
    // Going through close() keeps effect_ from pointing at a closed record.
    if (opcode == effClose)
        return close();
    return effect_->dispatcher(effect_, opcode, index, value, ptr, opt);
}

std::string PluginInstance::text(std::int32_t opcode, std::int32_t index, VstIntPtr value, VstIntPtr* result)
{
    // Zeroed so that a plug-in writing nothing yields "". The forced final zero cuts an
    // unterminated answer at 511 characters.
    char buffer[kTextBytes] = {};
    const VstIntPtr answered = dispatch(opcode, index, value, buffer);
    buffer[kTextBytes - 1] = '\0';
    if (result)
        *result = answered;
    return buffer;
}

std::string PluginInstance::parameterName(std::int32_t index)
{
    return text(effGetParamName, index);
}

std::string PluginInstance::parameterLabel(std::int32_t index)
{
    return text(effGetParamLabel, index);
}

std::string PluginInstance::parameterDisplay(std::int32_t index)
{
    return text(effGetParamDisplay, index);
}

std::int32_t PluginInstance::currentProgram()
{
    return static_cast<std::int32_t>(dispatch(effGetProgram));
}

void PluginInstance::selectProgram(std::int32_t program)
{
    dispatch(effSetProgram, 0, program);
}

VstIntPtr PluginInstance::sendEvents(const VstMidiEvent* events, std::size_t count)
{
    return dispatch(effProcessEvents, 0, 0, events_.point(events, count));
}

VstIntPtr VST_CALL PluginInstance::callThroughUserWord(AEffect* effect, std::int32_t opcode, std::int32_t index,
                                                       VstIntPtr value, void* ptr, float opt)
{
    // With no record yet, or a null user word, the request goes to the instance whose entry runs
    // on this thread.
    PluginInstance* instance = effect && effect->user ? static_cast<PluginInstance*>(effect->user) : starting;
    return answer(instance, HostCall{effect, opcode, index, value, ptr, opt});
}

VstIntPtr VST_CALL PluginInstance::callThroughTable(AEffect* effect, std::int32_t opcode, std::int32_t index,
                                                    VstIntPtr value, void* ptr, float opt)
{
    // A registered record wins; one not yet in the table, as during its entry, goes to starting.
    PluginInstance* instance = starting;
    {
        std::lock_guard<std::mutex> lock(tableMutex);
        auto found = table().find(effect);
        if (found != table().end())
            instance = found->second;
    }
    return answer(instance, HostCall{effect, opcode, index, value, ptr, opt});
}

VstIntPtr PluginInstance::answer(PluginInstance* instance, const HostCall& call)
{
    if (instance)
        return instance->responder_.respond(call);
    // Nobody's request (another thread while an entry runs): a host still knows its version.
    return call.opcode == audioMasterVersion ? kHostVersion : 0;
}
