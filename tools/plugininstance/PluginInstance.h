// One plug-in as a host holds it: the library it came from, the record its entry
// answered and the callback through which it asks its host. Every request reaches the
// responder the instance was made with, whichever instance or thread it comes from;
// the rest is the host's side of the record: dispatch, texts, parameters, programs,
// events and audio. The audio calls are inline: a block costs the plug-in's own call.
//
//   PluginInstance plugin(responder);
//   plugin.load("VORTREM.so");
//   plugin.start(plugin.entryPoint("main"));
//   plugin.dispatch(effOpen);
#pragma once

#include "EventPointerList.h"
#include "HostCall.h"
#include "Responder.h"

#include "host/AEffect.h"
#include "host/VstEvents.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class SharedLibrary;

class PluginInstance {
public:
    using EntryFunction = AEffect*(VST_CALL*)(audioMasterCallback);

    // How a request finds its instance: through the record's user word, which is the
    // host's to write; or through a table of records, which leaves the record exactly
    // as the plug-in built it.
    enum class Routing { userWord, recordTable };

    // The version a host reports; also what a version request no instance claims gets.
    static constexpr std::int32_t kHostVersion = 2400;

    explicit PluginInstance(Responder& responder, Routing routing = Routing::userWord);
    // Closes the record if it is still open; owners whose responder goes first close it before.
    ~PluginInstance();
    PluginInstance(const PluginInstance&) = delete;
    PluginInstance& operator=(const PluginInstance&) = delete;

    // Loads the library; false when it cannot (library()->error() says why).
    bool load(const std::string& path);
    // The library loaded, or null.
    const SharedLibrary* library() const { return library_.get(); }
    // An entry function the library exports under the name, or null.
    EntryFunction entryPoint(const char* name) const;

    // Calls the entry with the callback; the record, or null when the entry refuses.
    // A record still open is closed first. A record without the effect magic is never
    // written to.
    AEffect* start(EntryFunction entry);
    AEffect* effect() const { return effect_; }
    // effClose; the record is forgotten. Answers what the dispatcher answered.
    VstIntPtr close();
    // Forgets the record without a word to the plug-in: for a record that is no effect.
    void abandon();

    // 0 without a record; effClose goes through close().
    VstIntPtr dispatch(std::int32_t opcode, std::int32_t index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                       float opt = 0.0f);
    // A text request answered into a fresh, zeroed buffer, generous because some
    // plug-ins overrun the lengths hosts nominally allow. The dispatcher's result goes
    // to result when asked for.
    std::string text(std::int32_t opcode, std::int32_t index = 0, VstIntPtr value = 0, VstIntPtr* result = nullptr);
    std::string parameterName(std::int32_t index);
    std::string parameterLabel(std::int32_t index);
    std::string parameterDisplay(std::int32_t index);
    float parameter(std::int32_t index) const { return effect_ ? effect_->getParameter(effect_, index) : 0.0f; }
    void setParameter(std::int32_t index, float value)
    {
        if (effect_)
            effect_->setParameter(effect_, index, value);
    }
    std::int32_t currentProgram();
    void selectProgram(std::int32_t program);

    // effProcessEvents with a list of the events, built in storage kept between calls.
    VstIntPtr sendEvents(const VstMidiEvent* events, std::size_t count);

    void processReplacing(float** inputs, float** outputs, std::int32_t frames)
    {
        if (effect_)
            effect_->processReplacing(effect_, inputs, outputs, frames);
    }
    // The accumulating call: the plug-in adds to what the outputs hold.
    void processAdding(float** inputs, float** outputs, std::int32_t frames)
    {
        if (effect_)
            effect_->process(effect_, inputs, outputs, frames);
    }

private:
    static VstIntPtr VST_CALL callThroughUserWord(AEffect* effect, std::int32_t opcode, std::int32_t index,
                                                  VstIntPtr value, void* ptr, float opt);
    static VstIntPtr VST_CALL callThroughTable(AEffect* effect, std::int32_t opcode, std::int32_t index,
                                               VstIntPtr value, void* ptr, float opt);
    static VstIntPtr answer(PluginInstance* instance, const HostCall& call);

    Responder& responder_;
    Routing routing_;
    std::unique_ptr<SharedLibrary> library_;
    AEffect* effect_ = nullptr;
    EventPointerList events_;
};
