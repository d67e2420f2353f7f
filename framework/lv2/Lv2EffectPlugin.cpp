/*
 * Hosts one effect of the library behind the LV2 entry points. create makes the effect through the
 * factory, wraps it, and opens it with the sample rate and the host's largest block. run sends
 * changed controls, MIDI and time positions to the effect through its descriptor record and splits
 * the audio at each position, then writes the parameter values to the control outputs. The
 * effect's own host callback finds the instance through the record's user field, and the state
 * interface saves and restores program and parameters as one float vector.
 */
#include "Lv2EffectPlugin.h"

#include "Lv2PluginIdentity.h"
#include "Lv2PortLayout.h"

#include "host/EffectOpcodes.h"
#include "host/HostOpcodes.h"
#include "host/PluginFactory.h"
#include "host/EffectCore.h"

#include <lv2/atom/util.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace {

constexpr std::int32_t kHostVersion = 2400;
constexpr std::int32_t kDefaultBlockSize = 4096;

// The largest block the host announced through its options, or the default.
std::int32_t maxBlockLength(const LV2_Feature* const* features, const Lv2Uris& uris)
{
    const auto* options = static_cast<const LV2_Options_Option*>(findLv2Feature(features, LV2_OPTIONS__options));
    const auto* mapper = static_cast<const LV2_URID_Map*>(findLv2Feature(features, LV2_URID__map));
    if (!options || !mapper)
        return kDefaultBlockSize;
    const LV2_URID key = mapper->map(mapper->handle, LV2_BUF_SIZE__maxBlockLength);
    // The option array ends with a zero key; the first entry with this key, an atom Int of four
    // bytes and a positive value wins, so an announced 512 becomes the effect's block size.
    for (; options->key != 0; ++options) {
        if (options->key == key && options->type == uris.atomInt && options->size == sizeof(std::int32_t) &&
            options->value) {
            const std::int32_t length = *static_cast<const std::int32_t*>(options->value);
            if (length > 0)
                return length;
        }
    }
    return kDefaultBlockSize;
}

// Compares bit patterns, not values: the NaN each last control starts with then differs from every
// real port value, so the first run forwards every connected control.
bool sameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof(float)) == 0;
}

}  // namespace

Lv2EffectPlugin* Lv2EffectPlugin::create(double sampleRate, const LV2_Feature* const* features)
{
    Lv2Uris uris;
    if (!uris.map(features))
        return nullptr;
    EffectCore* effect = nullptr;
    try {
        effect = createEffectInstance(&Lv2EffectPlugin::hostCallback);
    } catch (...) {
        return nullptr;
    }
    if (!effect)
        return nullptr;
    Lv2EffectPlugin* plugin = nullptr;
    try {
        plugin = new Lv2EffectPlugin(effect, uris, sampleRate);
    } catch (...) {
        // Out of memory: nothing may escape to the host.
        EffectCore::destroy(effect);
        return nullptr;
    }
    // Opened, then told the sample rate and block size before the host can activate it; the rate
    // passed is the checked one the instance holds.
    plugin->dispatch(effOpen);
    plugin->dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(plugin->sampleRate_));
    plugin->dispatch(effSetBlockSize, 0, maxBlockLength(features, uris));
    return plugin;
}

// A sample rate that is not finite or not above zero falls back to 44100; each control slot starts
// unconnected.
Lv2EffectPlugin::Lv2EffectPlugin(EffectCore* effect, const Lv2Uris& uris, double sampleRate)
    : core_(effect),
      effect_(effect->record()),
      uris_(uris),
      sampleRate_(std::isfinite(sampleRate) && sampleRate > 0.0 ? sampleRate : 44100.0),
      parameterCount_(effect_->numParams),
      controlIn_(static_cast<std::size_t>(parameterCount_), nullptr),
      controlOut_(static_cast<std::size_t>(parameterCount_), nullptr),
      lastControl_(new std::atomic<float>[static_cast<std::size_t>(parameterCount_)]),
      transport_(sampleRate_)
{
    for (std::int32_t index = 0; index < parameterCount_; ++index)
        lastControl_[static_cast<std::size_t>(index)].store(std::numeric_limits<float>::quiet_NaN(),
                                                             std::memory_order_relaxed);
    // Only from here on can the callback find this instance.
    effect_->user = this;
}

Lv2EffectPlugin::~Lv2EffectPlugin()
{
    // Switched off before closing, as a host would do; after effClose, core_ and effect_ point at
    // a destroyed effect.
    if (active_)
        deactivate();
    // effClose destroys the effect.
    dispatch(effClose);
}

VstIntPtr Lv2EffectPlugin::dispatch(std::int32_t opcode, std::int32_t index, VstIntPtr value, void* ptr, float opt)
{
    return effect_->dispatcher(effect_, opcode, index, value, ptr, opt);
}

VstIntPtr VST_CALL Lv2EffectPlugin::hostCallback(AEffect* effect, std::int32_t opcode, std::int32_t, VstIntPtr,
                                                 void* ptr, float)
{
    // While the effect's constructor runs, the record does not know its instance yet.
    auto* plugin = effect ? static_cast<Lv2EffectPlugin*>(effect->user) : nullptr;
    if (opcode == audioMasterVersion)
        return kHostVersion;
    return plugin ? plugin->answer(opcode, ptr) : 0;
}

VstIntPtr Lv2EffectPlugin::answer(std::int32_t opcode, void* ptr)
{
    switch (opcode) {
    case audioMasterGetTime:
        return reinterpret_cast<VstIntPtr>(transport_.timeInfo());
    case audioMasterTempoAt:
        return transport_.tempoAt();
    case audioMasterGetSampleRate:
        // Rounded to the nearest whole rate, e.g. 44100.6 gives 44101.
        return static_cast<VstIntPtr>(std::lround(sampleRate_));
    case audioMasterWantMidi:
        return 1;
    case audioMasterCanDo: {
        const char* asked = static_cast<const char*>(ptr);
        if (!asked)
            return 0;
        // Only these three capabilities are confirmed; a null or any other string gets 0.
        return std::strcmp(asked, "sendVstEvents") == 0 || std::strcmp(asked, "sendVstMidiEvent") == 0 ||
                       std::strcmp(asked, "sendVstTimeInfo") == 0
                   ? 1
                   : 0;
    }
    default:
        return 0;
    }
}

void Lv2EffectPlugin::connectPort(std::uint32_t port, void* data)
{
    const auto count = static_cast<std::uint32_t>(parameterCount_);
    // Control ports map by offset, e.g. controlInput(3) lands in controlIn_[3]; the output and
    // event port numbers depend on the parameter count, and any other port is ignored.
    if (port == lv2ports::kAudioInLeft || port == lv2ports::kAudioInRight)
        audioIn_[port - lv2ports::kAudioInLeft] = static_cast<float*>(data);
    else if (port == lv2ports::kAudioOutLeft || port == lv2ports::kAudioOutRight)
        audioOut_[port - lv2ports::kAudioOutLeft] = static_cast<float*>(data);
    else if (port >= lv2ports::controlInput(0) && port < lv2ports::controlInput(count))
        controlIn_[port - lv2ports::controlInput(0)] = static_cast<const float*>(data);
    else if (port >= lv2ports::controlOutput(count, 0) && port < lv2ports::controlOutput(count, count))
        controlOut_[port - lv2ports::controlOutput(count, 0)] = static_cast<float*>(data);
    else if (port == lv2ports::eventInput(count))
        events_ = static_cast<const LV2_Atom_Sequence*>(data);
}

void Lv2EffectPlugin::activate()
{
    if (active_)
        return;
    dispatch(effMainsChanged, 0, 1);
    active_ = true;
    // Set only when the host has not yet told the transport a position.
    tempoAwaited_ = !transport_.toldByHost();
}

void Lv2EffectPlugin::deactivate()
{
    if (!active_)
        return;
    dispatch(effMainsChanged, 0, 0);
    active_ = false;
}

void Lv2EffectPlugin::takeControls()
{
    for (std::int32_t index = 0; index < parameterCount_; ++index) {
        const float* port = controlIn_[static_cast<std::size_t>(index)];
        if (!port)
            continue;
        const float value = *port;
        std::atomic<float>& last = lastControl_[static_cast<std::size_t>(index)];
        // Unchanged controls are not sent again, so a value the effect changed itself, for
        // instance from MIDI, stays until the host moves the control.
        if (sameBits(value, last.load(std::memory_order_relaxed)))
            continue;
        last.store(value, std::memory_order_relaxed);
        // The parameter trampoline clamps to 0..1 and drops NaN; a NaN is still stored as last, so
        // it is not retried.
        effect_->setParameter(effect_, index, value);
    }
}

void Lv2EffectPlugin::processStretch(std::uint32_t from, std::uint32_t to)
{
    // Events go out even for an empty stretch, so those gathered before a position reach the
    // effect before it.
    if (midi_.count() > 0) {
        dispatch(effProcessEvents, 0, 0, midi_.events());
        midi_.clear();
    }
    if (to <= from)
        return;
    tempoAwaited_ = false;
    // With any of the four buffers unconnected no audio is processed, but the transport still
    // advances.
    if (audioIn_[0] && audioIn_[1] && audioOut_[0] && audioOut_[1]) {
        float* inputs[2] = {audioIn_[0] + from, audioIn_[1] + from};
        float* outputs[2] = {audioOut_[0] + from, audioOut_[1] + from};
        effect_->processReplacing(effect_, inputs, outputs, static_cast<std::int32_t>(to - from));
    }
    transport_.advance(static_cast<std::int64_t>(to - from));
}

void Lv2EffectPlugin::run(std::uint32_t frames)
{
    // Larger runs go in stretches the effect's frame counts can hold.
    constexpr std::uint32_t kLongest = 1u << 30;
    takeControls();
    midi_.clear();
    std::uint32_t start = 0;
    if (events_ && events_->atom.size >= sizeof(LV2_Atom_Sequence_Body)) {
        LV2_ATOM_SEQUENCE_FOREACH (events_, event) {
            // Events are in time order; a time stamp outside the run counts as its edge.
            const std::int64_t stamp = event->time.frames;
            // A stamp before the current stretch counts at its start and one past the run at its
            // end, e.g. 300 in a run of 256 counts at 256.
            const auto frame = static_cast<std::uint32_t>(
                stamp < static_cast<std::int64_t>(start) ? start
                                                           : (stamp > static_cast<std::int64_t>(frames) ? frames : stamp));
            if (event->body.type == uris_.midiEvent) {
                // MIDI deltas are relative to the current stretch: after a position at frame 100,
                // a note at 150 gets delta 50.
                midi_.add(static_cast<std::int32_t>(frame - start),
                          static_cast<const std::uint8_t*>(LV2_ATOM_BODY_CONST(&event->body)), event->body.size);
            } else if (const auto position = Lv2TimePosition::read(&event->body, uris_)) {
                // The effect reads the transport once per block: a new position starts one.
                processStretch(start, frame);
                start = frame;
                transport_.apply(*position);
                // Still set only if no frame was processed since resuming, since the
                // processStretch call above clears it once it processes frames.
                if (tempoAwaited_) {
                    tempoAwaited_ = false;
                    core_->onTempoKnownAfterResume();
                }
            }
        }
    }
    // frames fits in 32 bits, so this loop runs at most three times.
    while (frames - start > kLongest) {
        processStretch(start, start + kLongest);
        start += kLongest;
    }
    processStretch(start, frames);
    // The values the effect holds go out after the run, so a change made by MIDI reaches the host.
    for (std::int32_t index = 0; index < parameterCount_; ++index) {
        if (float* port = controlOut_[static_cast<std::size_t>(index)])
            *port = effect_->getParameter(effect_, index);
    }
}

// The state is one vector of floats: the current program, each parameter's value, and
// each control input's value at the last run. Restoring the last inputs too means that a
// host restoring its saved control values after the state changes nothing: values a MIDI
// message set after the controls last moved are kept.
LV2_State_Status Lv2EffectPlugin::save(LV2_State_Store_Function store, LV2_State_Handle handle)
{
    if (!store)
        return LV2_STATE_ERR_UNKNOWN;
    const auto count = static_cast<std::size_t>(parameterCount_);
    // E.g. three parameters give seven floats: program, three values, three last inputs.
    std::vector<float> values(1 + 2 * count);
    values[0] = static_cast<float>(dispatch(effGetProgram));
    for (std::size_t index = 0; index < count; ++index) {
        const float value = effect_->getParameter(effect_, static_cast<std::int32_t>(index));
        values[1 + index] = value;
        const float last = lastControl_[index].load(std::memory_order_relaxed);
        // Before the first run the last inputs are NaN; the current value is saved instead.
        values[1 + count + index] = std::isfinite(last) ? last : value;
    }
    // The vector body is its child size and type followed by the floats, so seven floats take 8 +
    // 28 = 36 bytes.
    std::vector<std::uint8_t> body(sizeof(LV2_Atom_Vector_Body) + values.size() * sizeof(float));
    LV2_Atom_Vector_Body head{sizeof(float), uris_.atomFloat};
    std::memcpy(body.data(), &head, sizeof(head));
    std::memcpy(body.data() + sizeof(head), values.data(), values.size() * sizeof(float));
    return store(handle, uris_.stateParameters, body.data(), body.size(), uris_.atomVector,
                 LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE);
}

LV2_State_Status Lv2EffectPlugin::restore(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle)
{
    if (!retrieve)
        return LV2_STATE_ERR_UNKNOWN;
    std::size_t size = 0;
    std::uint32_t type = 0;
    std::uint32_t flags = 0;
    const void* data = retrieve(handle, uris_.stateParameters, &size, &type, &flags);
    if (!data)
        return LV2_STATE_ERR_NO_PROPERTY;
    const auto count = static_cast<std::size_t>(parameterCount_);
    LV2_Atom_Vector_Body head{};
    // The size must match this parameter count exactly, so a state with a different count is
    // refused as a bad type.
    if (type != uris_.atomVector || size != sizeof(head) + (1 + 2 * count) * sizeof(float))
        return LV2_STATE_ERR_BAD_TYPE;
    std::memcpy(&head, data, sizeof(head));
    if (head.child_type != uris_.atomFloat || head.child_size != sizeof(float))
        return LV2_STATE_ERR_BAD_TYPE;
    std::vector<float> values(1 + 2 * count);
    std::memcpy(values.data(), static_cast<const std::uint8_t*>(data) + sizeof(head), values.size() * sizeof(float));
    const float program = values[0];
    // Only a finite index below the program count is applied, truncated, e.g. 2.0 selects program
    // 2.
    if (std::isfinite(program) && program >= 0.0f && program < static_cast<float>(effect_->numPrograms))
        dispatch(effSetProgram, 0, static_cast<VstIntPtr>(program));
    for (std::size_t index = 0; index < count; ++index) {
        // Parameters are set after the program, so the saved values are the ones left; storing the
        // last inputs keeps the next run from sending unchanged controls again.
        effect_->setParameter(effect_, static_cast<std::int32_t>(index), values[1 + index]);
        lastControl_[index].store(values[1 + count + index], std::memory_order_relaxed);
    }
    return LV2_STATE_SUCCESS;
}

namespace {

LV2_Handle instantiateEntry(const LV2_Descriptor*, double sampleRate, const char*, const LV2_Feature* const* features)
{
    return Lv2EffectPlugin::create(sampleRate, features);
}

Lv2EffectPlugin* pluginOf(LV2_Handle instance)
{
    return static_cast<Lv2EffectPlugin*>(instance);
}

void connectPortEntry(LV2_Handle instance, uint32_t port, void* data)
{
    if (instance)
        pluginOf(instance)->connectPort(port, data);
}

void activateEntry(LV2_Handle instance)
{
    if (instance)
        pluginOf(instance)->activate();
}

void runEntry(LV2_Handle instance, uint32_t frames)
{
    if (instance)
        pluginOf(instance)->run(frames);
}

void deactivateEntry(LV2_Handle instance)
{
    if (instance)
        pluginOf(instance)->deactivate();
}

void cleanupEntry(LV2_Handle instance)
{
    // The destructor switches the effect off and closes it; deleting null does nothing.
    delete pluginOf(instance);
}

// Saving and restoring allocate; running out of memory fails the call, nothing more.
LV2_State_Status saveState(LV2_Handle instance, LV2_State_Store_Function store, LV2_State_Handle handle, uint32_t,
                           const LV2_Feature* const*)
{
    try {
        return instance ? pluginOf(instance)->save(store, handle) : LV2_STATE_ERR_UNKNOWN;
    } catch (...) {
        return LV2_STATE_ERR_UNKNOWN;
    }
}

LV2_State_Status restoreState(LV2_Handle instance, LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle,
                              uint32_t, const LV2_Feature* const*)
{
    try {
        return instance ? pluginOf(instance)->restore(retrieve, handle) : LV2_STATE_ERR_UNKNOWN;
    } catch (...) {
        return LV2_STATE_ERR_UNKNOWN;
    }
}

const void* extensionDataEntry(const char* uri)
{
    // Only the state interface is offered; any other request gets null.
    static const LV2_State_Interface state{saveState, restoreState};
    return uri && std::strcmp(uri, LV2_STATE__interface) == 0 ? &state : nullptr;
}

}  // namespace

const LV2_Descriptor* Lv2EffectPlugin::descriptor()
{
    static const LV2_Descriptor plugin{kLv2PluginUri,  instantiateEntry, connectPortEntry, activateEntry, runEntry,
                                       deactivateEntry, cleanupEntry,     extensionDataEntry};
    return &plugin;
}
