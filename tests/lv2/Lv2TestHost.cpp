/*
 * Hosts one LV2 plug-in through lilv the way a real host does, so tests can run it block by block
 * and save or restore its state. The constructor builds the map, unmap and options features, loads
 * the bundle, finds the plug-in under its urn URI, instantiates it, and connects every control
 * port to ports_ and the event input to sequence_. queueMidi and queuePosition only collect
 * events. run, or writeEvents followed by runWritten, forges them into one atom sequence, empties
 * the queue, connects the block's audio buffers and runs the plug-in. saveState and restoreState
 * go through lilv, with the static portValue and setPortValue callbacks reaching the control
 * values by port symbol.
 */
#include "Lv2TestHost.h"

#include "lv2/Lv2PortLayout.h"

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/midi/midi.h>
#include <lv2/time/time.h>

#include <algorithm>
#include <cstring>

namespace {

// The sequence buffer holds 65536 bytes. sequence_ counts it in 64-bit words (8192 of them) so the
// atoms written into it stay 8-byte aligned.
constexpr std::size_t kSequenceBytes = 1 << 16;

}  // namespace

Lv2TestHost::Lv2TestHost(const std::string& folder, const std::string& name, double sampleRate,
                         std::int32_t maxBlock)
    : maxBlock_(maxBlock), sequence_(kSequenceBytes / sizeof(std::uint64_t))
{
    // The option's value points at the member maxBlock_, so it stays valid for as long as the host
    // exists. The all-zero second entry ends the options list.
    options_[0] = {LV2_OPTIONS_INSTANCE, 0, urids_.map(LV2_BUF_SIZE__maxBlockLength), sizeof(std::int32_t),
                   urids_.map(LV2_ATOM__Int), &maxBlock_};
    options_[1] = {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr};
    mapFeature_ = {LV2_URID__map, urids_.mapFeature()};
    unmapFeature_ = {LV2_URID__unmap, urids_.unmapFeature()};
    optionsFeature_ = {LV2_OPTIONS__options, options_};
    features_[0] = &mapFeature_;
    features_[1] = &unmapFeature_;
    features_[2] = &optionsFeature_;
    // The null entry ends the feature list, which is passed both to instantiation and to the state
    // calls.
    features_[3] = nullptr;
    // The forge maps URIs through the same map the plug-in receives, so the URIDs it writes match
    // the ones the plug-in looks up.
    lv2_atom_forge_init(&forge_, urids_.mapFeature());

    world_ = lilv_world_new();
    // For example, folder "b" and name "kzm" give "b/kzm.lv2/", the bundle directory, with its
    // trailing slash.
    const std::string path = folder + "/" + name + ".lv2/";
    LilvNode* bundle = lilv_new_file_uri(world_, nullptr, path.c_str());
    lilv_world_load_bundle(world_, bundle);
    lilv_node_free(bundle);
    const LilvPlugins* plugins = lilv_world_get_all_plugins(world_);
    const std::string uri = "urn:vorlakware:lv2:" + name;
    LilvNode* uriNode = lilv_new_uri(world_, uri.c_str());
    plugin_ = lilv_plugins_get_by_uri(plugins, uriNode);
    lilv_node_free(uriNode);
    // When the plug-in is missing, instance_ stays null and ok() reports false. The destructor
    // still frees world_.
    if (!plugin_)
        return;
    const std::uint32_t ports = lilv_plugin_get_num_ports(plugin_);
    // The formula takes the layout's ports for zero parameters away from the total and halves the
    // rest, so it holds only if each parameter adds exactly one control input and one control
    // output.
    parameterCount_ = (ports - lv2ports::portCount(0)) / 2;
    ports_.assign(ports, 0.0f);
    std::vector<float> defaults(ports, 0.0f);
    // lilv fills defaults for every port. Only the control inputs take theirs; the outputs start
    // at zero.
    lilv_plugin_get_port_ranges_float(plugin_, nullptr, nullptr, defaults.data());
    for (std::uint32_t p = 0; p < parameterCount_; ++p)
        ports_[lv2ports::controlInput(p)] = defaults[lv2ports::controlInput(p)];
    instance_ = lilv_plugin_instantiate(plugin_, sampleRate, features_);
    if (!instance_)
        return;
    // The instance keeps pointers into ports_, so ports_ must never be resized once these
    // connections are made.
    for (std::uint32_t p = 0; p < parameterCount_; ++p) {
        lilv_instance_connect_port(instance_, lv2ports::controlInput(p), &ports_[lv2ports::controlInput(p)]);
        lilv_instance_connect_port(instance_, lv2ports::controlOutput(parameterCount_, p),
                                   &ports_[lv2ports::controlOutput(parameterCount_, p)]);
    }
    // The event input is connected only once. writeEvents rewrites this same buffer before each
    // run.
    lilv_instance_connect_port(instance_, lv2ports::eventInput(parameterCount_), sequence_.data());
}

Lv2TestHost::~Lv2TestHost()
{
    if (instance_)
        lilv_instance_free(instance_);
    lilv_world_free(world_);
}

std::string Lv2TestHost::symbol(std::uint32_t port) const
{
    const LilvPort* found = lilv_plugin_get_port_by_index(plugin_, port);
    // A port index the plug-in does not have gives an empty string.
    return found ? lilv_node_as_string(lilv_port_get_symbol(plugin_, found)) : std::string();
}

void Lv2TestHost::setControl(std::uint32_t parameter, float value)
{
    // This writes the buffer the port is connected to, so the plug-in sees the new value at its
    // next run.
    ports_[lv2ports::controlInput(parameter)] = value;
}

float Lv2TestHost::control(std::uint32_t parameter) const
{
    return ports_[lv2ports::controlInput(parameter)];
}

float Lv2TestHost::output(std::uint32_t parameter) const
{
    return ports_[lv2ports::controlOutput(parameterCount_, parameter)];
}

void Lv2TestHost::queueMidi(std::uint32_t frame, std::vector<std::uint8_t> bytes)
{
    // The frame counts from the start of the next run's block.
    queued_.push_back({frame, std::move(bytes), {}});
}

void Lv2TestHost::queuePosition(std::uint32_t frame, const Lv2TimePosition& position)
{
    queued_.push_back({frame, {}, position});
}

void Lv2TestHost::activate()
{
    lilv_instance_activate(instance_);
}

void Lv2TestHost::deactivate()
{
    lilv_instance_deactivate(instance_);
}

void Lv2TestHost::writeEvents()
{
    // A stable sort keeps events at the same frame in the order they were queued. For example, a
    // position and a note queued at frame 0 arrive in that order, and the sequence's times never
    // decrease.
    std::stable_sort(queued_.begin(), queued_.end(),
                     [](const Queued& a, const Queued& b) { return a.frame < b.frame; });
    // The forge starts again at the front of the buffer, overwriting the previous run's sequence.
    lv2_atom_forge_set_buffer(&forge_, reinterpret_cast<std::uint8_t*>(sequence_.data()), kSequenceBytes);
    LV2_Atom_Forge_Frame sequence;
    // Unit 0 makes the sequence carry frame times, which is what lv2_atom_forge_frame_time writes.
    lv2_atom_forge_sequence_head(&forge_, &sequence, 0);
    for (const Queued& event : queued_) {
        lv2_atom_forge_frame_time(&forge_, event.frame);
        if (!event.midi.empty()) {
            lv2_atom_forge_atom(&forge_, static_cast<std::uint32_t>(event.midi.size()), urids_.map(LV2_MIDI__MidiEvent));
            lv2_atom_forge_write(&forge_, event.midi.data(), static_cast<std::uint32_t>(event.midi.size()));
            continue;
        }
        // The types hosts send each field in; the beat as a double, exact.
        const Lv2TimePosition& p = event.position;
        LV2_Atom_Forge_Frame object;
        lv2_atom_forge_object(&forge_, &object, 0, urids_.map(LV2_TIME__Position));
        auto key = [this](const char* uri) { lv2_atom_forge_key(&forge_, urids_.map(uri)); };
        // Only the fields that are set are written; the others are left out of the object
        // entirely.
        if (p.frame) {
            key(LV2_TIME__frame);
            lv2_atom_forge_long(&forge_, static_cast<std::int64_t>(*p.frame));
        }
        if (p.speed) {
            key(LV2_TIME__speed);
            lv2_atom_forge_float(&forge_, static_cast<float>(*p.speed));
        }
        if (p.bar) {
            key(LV2_TIME__bar);
            lv2_atom_forge_long(&forge_, static_cast<std::int64_t>(*p.bar));
        }
        if (p.barBeat) {
            key(LV2_TIME__barBeat);
            lv2_atom_forge_float(&forge_, static_cast<float>(*p.barBeat));
        }
        if (p.beat) {
            key(LV2_TIME__beat);
            lv2_atom_forge_double(&forge_, *p.beat);
        }
        if (p.beatUnit) {
            key(LV2_TIME__beatUnit);
            lv2_atom_forge_int(&forge_, static_cast<std::int32_t>(*p.beatUnit));
        }
        if (p.beatsPerBar) {
            key(LV2_TIME__beatsPerBar);
            lv2_atom_forge_float(&forge_, static_cast<float>(*p.beatsPerBar));
        }
        if (p.beatsPerMinute) {
            key(LV2_TIME__beatsPerMinute);
            lv2_atom_forge_float(&forge_, static_cast<float>(*p.beatsPerMinute));
        }
        lv2_atom_forge_pop(&forge_, &object);
    }
    lv2_atom_forge_pop(&forge_, &sequence);
    // Clearing the queue means each event reaches exactly one run. renderLv2's start position is
    // therefore seen only by the first block.
    queued_.clear();
}

void Lv2TestHost::run(const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                      std::uint32_t frames)
{
    // A sequence is written even when nothing is queued, so the plug-in reads an empty sequence
    // rather than the previous block's events.
    writeEvents();
    runWritten(inLeft, inRight, outLeft, outRight, frames);
}

void Lv2TestHost::runWritten(const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                             std::uint32_t frames)
{
    // The audio ports are connected anew on every run because callers pass pointers that move with
    // each block, as renderLv2 does.
    lilv_instance_connect_port(instance_, lv2ports::kAudioInLeft, const_cast<float*>(inLeft));
    lilv_instance_connect_port(instance_, lv2ports::kAudioInRight, const_cast<float*>(inRight));
    lilv_instance_connect_port(instance_, lv2ports::kAudioOutLeft, outLeft);
    lilv_instance_connect_port(instance_, lv2ports::kAudioOutRight, outRight);
    lilv_instance_run(instance_, frames);
}

// This is the getter for lilv_state_new_from_instance. It scans the control inputs by symbol and
// returns a pointer into ports_; an unknown symbol gives size 0, type 0 and null.
const void* Lv2TestHost::portValue(const char* symbol, void* host, std::uint32_t* size, std::uint32_t* type)
{
    auto* self = static_cast<Lv2TestHost*>(host);
    for (std::uint32_t p = 0; p < self->parameterCount_; ++p) {
        if (self->symbol(lv2ports::controlInput(p)) == symbol) {
            *size = sizeof(float);
            *type = self->urids_.map(LV2_ATOM__Float);
            return &self->ports_[lv2ports::controlInput(p)];
        }
    }
    *size = 0;
    *type = 0;
    return nullptr;
}

void Lv2TestHost::setPortValue(const char* symbol, void* host, const void* value, std::uint32_t size,
                               std::uint32_t type)
{
    auto* self = static_cast<Lv2TestHost*>(host);
    // Values that are not a single Float atom are ignored, leaving the control unchanged.
    if (size != sizeof(float) || type != self->urids_.map(LV2_ATOM__Float))
        return;
    for (std::uint32_t p = 0; p < self->parameterCount_; ++p) {
        if (self->symbol(lv2ports::controlInput(p)) == symbol)
            std::memcpy(&self->ports_[lv2ports::controlInput(p)], value, sizeof(float));
    }
}

LilvState* Lv2TestHost::saveState()
{
    // The directory arguments are null and the flags are 0. Passing features_ gives the state
    // interface the same map and unmap the instance has.
    return lilv_state_new_from_instance(plugin_, instance_, urids_.mapFeature(), nullptr, nullptr, nullptr, nullptr,
                                        &Lv2TestHost::portValue, this, 0, features_);
}

void Lv2TestHost::restoreState(const LilvState* state)
{
    // Control values come back through setPortValue into ports_, so they take effect at the next
    // run.
    lilv_state_restore(state, instance_, &Lv2TestHost::setPortValue, this, 0, features_);
}

LilvState* Lv2TestHost::throughText(const LilvState* state)
{
    // The state is serialised under a fixed subject URI with no base. A null result returns null;
    // otherwise the text, allocated by lilv, is released with lilv_free once it has been parsed
    // back.
    char* text = lilv_state_to_string(world_, urids_.mapFeature(), urids_.unmapFeature(), state,
                                      "urn:vorlakware:test:state", nullptr);
    if (!text)
        return nullptr;
    LilvState* read = lilv_state_new_from_string(world_, urids_.mapFeature(), text);
    lilv_free(text);
    return read;
}
