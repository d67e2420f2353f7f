/*
 * Plays one LV2 host session over the library's plug-in descriptor. run reads a start byte that
 * chooses the features, rate and first connections, then decodes up to 200 operations. Runs fill
 * the input ports, write an atom sequence with the forge into sequence_, call run, and check the
 * control outputs and finiteness. Port buffers, controls, the saved state and its type live in the
 * session and outlive any single operation. Save and restore reach them through the handle the
 * plug-in passes back to the callbacks.
 */
#include "Lv2FuzzSession.h"

#include "AudioCallWatch.h"
#include "FiniteOutputWatch.h"
#include "FuzzFailure.h"

#include "lv2/Lv2EffectPlugin.h"
#include "lv2/Lv2PortLayout.h"

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/midi/midi.h>
#include <lv2/time/time.h>

#include <cmath>
#include <cstring>

namespace {

// The operation byte is taken modulo kCount, so kExtension is reached through the default case.
enum Operation : std::uint8_t { kConnect, kControl, kActivate, kDeactivate, kRun, kSave, kRestore, kExtension, kCount };

// 64 KiB held as 64-bit words, 8192 of them, so the buffer has the 8-byte alignment atoms keep.
constexpr std::size_t kSequenceBytes = 1 << 16;
constexpr int kMostOperations = 200;
// The event count is a byte modulo this, so 0 to 39 events a run.
constexpr int kMostEvents = 40;

// One watch for the process; each session sets its rate and restarts it before any run.
FiniteOutputWatch finiteWatch;

}  // namespace

// The audio buffers are sized for the longest run, and the forge is given the session's URI map.
Lv2FuzzSession::Lv2FuzzSession()
    : descriptor_(Lv2EffectPlugin::descriptor()), sequence_(kSequenceBytes / sizeof(std::uint64_t))
{
    for (std::vector<float>& buffer : audio_)
        buffer.assign(kMaxFrames, 0.0f);
    lv2_atom_forge_init(&forge_, urids_.feature());
}

// Also covers an instance made without the map, which run returns early on.
Lv2FuzzSession::~Lv2FuzzSession()
{
    if (instance_)
        descriptor_->cleanup(instance_);
}

// Start bits: bit 0 leaves the map out, bit 1 reads the rate, bit 2 types the block length as a
// float, bit 3 adds the options feature, and bit 4 leaves every port unconnected.
void Lv2FuzzSession::run(ByteReader& input)
{
    const std::uint8_t start = input.byte();
    const bool withMap = (start & 1) == 0;
    rate_ = start & 2 ? input.anyDouble() : 44100.0;
    // The block length is any 32-bit integer, negative included, and the option points at it.
    maxBlock_ = input.integer();
    options_[0] = {LV2_OPTIONS_INSTANCE, 0, urids_.map(LV2_BUF_SIZE__maxBlockLength), sizeof(std::int32_t),
                   urids_.map(start & 4 ? LV2_ATOM__Float : LV2_ATOM__Int), &maxBlock_};
    // The all-zero option ends the list.
    options_[1] = {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr};
    mapFeature_ = {LV2_URID__map, urids_.feature()};
    optionsFeature_ = {LV2_OPTIONS__options, options_};
    // Without the map, the options feature takes the first slot, and bit 3 can give it a second
    // time.
    const LV2_Feature* features[] = {withMap ? &mapFeature_ : &optionsFeature_, start & 8 ? &optionsFeature_ : nullptr,
                                     nullptr};
    instance_ = descriptor_->instantiate(descriptor_, rate_, "", features);
    // Instantiation must refuse when the map is missing; any instance is a failure.
    if (!withMap) {
        if (instance_)
            fuzzFailure("an instance without the map feature");
        return;
    }
    // With the map, an instance is required at whatever rate the input gave.
    if (!instance_)
        fuzzFailure("no instance at rate %g", rate_);
    // The handle is used as the plug-in object itself, and its parameter count sizes the control
    // buffers.
    parameterCount_ = static_cast<std::uint32_t>(static_cast<Lv2EffectPlugin*>(instance_)->parameterCount());
    controls_.assign(parameterCount_, 0.5f);
    outputs_.assign(parameterCount_, 0.0f);
    outputPorts_.assign(parameterCount_, nullptr);
    finiteWatch.setSampleRate(static_cast<float>(rate_));
    finiteWatch.startEffect();
    // Every port connected first, unless the input asks otherwise.
    if ((start & 16) == 0) {
        // Ports 0 and 1 are the audio inputs and 2 and 3 the outputs, as runBlock uses them.
        for (std::uint32_t port = 0; port < 4; ++port) {
            audioPorts_[port] = audio_[port].data();
            descriptor_->connect_port(instance_, port, audioPorts_[port]);
        }
        for (std::uint32_t p = 0; p < parameterCount_; ++p) {
            descriptor_->connect_port(instance_, lv2ports::controlInput(p), &controls_[p]);
            outputPorts_[p] = &outputs_[p];
            descriptor_->connect_port(instance_, lv2ports::controlOutput(parameterCount_, p), outputPorts_[p]);
        }
        descriptor_->connect_port(instance_, lv2ports::eventInput(parameterCount_), sequence_.data());
    }
    // At most kMostOperations steps, and fewer when the bytes run out first.
    for (int step = 0; step < kMostOperations && !input.ended(); ++step) {
        switch (input.byte() % kCount) {
        case kConnect:
            connect(input);
            break;
        case kControl:
            // With no parameters there is nothing to set, and the modulo would divide by zero.
            if (parameterCount_ > 0)
                controls_[input.byte() % parameterCount_] = input.anyFloat();
            break;
        case kActivate:
            // Activation and deactivation come in any order and may repeat.
            descriptor_->activate(instance_);
            break;
        case kDeactivate:
            descriptor_->deactivate(instance_);
            break;
        case kRun:
            runBlock(input);
            break;
        case kSave:
            saveState();
            break;
        case kRestore:
            restoreState(input);
            break;
        default: {
            // A URI the plug-in answers, an empty one, an unknown one and one that names no
            // interface; an answered query on an odd step is followed by one with null.
            const char* uris[] = {LV2_STATE__interface, "", "urn:nothing", LV2_ATOM__Float};
            if (descriptor_->extension_data(uris[input.byte() % 4]) && (step & 1))
                (void)descriptor_->extension_data(nullptr);
            break;
        }
        }
    }
}

// Reconnects one port, or sets it to null, from the input's choice.
void Lv2FuzzSession::connect(ByteReader& input)
{
    const std::uint32_t count = lv2ports::portCount(parameterCount_);
    const std::uint8_t selector = input.byte();
    // Below 200 the selector reaches every port plus the two indices just past the last; above it,
    // any 32-bit index.
    const std::uint32_t port = selector < 200 ? selector % (count + 2) : input.u32();
    const bool null = input.byte() & 1;
    if (port < 4) {
        // Any of the four buffers: an input may share its buffer with an output.
        audioPorts_[port] = null ? nullptr : audio_[input.byte() % 4].data();
        descriptor_->connect_port(instance_, port, audioPorts_[port]);
    } else if (port < lv2ports::controlOutput(parameterCount_, 0)) {
        // Control inputs run from controlInput(0) up to the first control output, so the offset
        // picks their own value.
        descriptor_->connect_port(instance_, port, null ? nullptr : &controls_[port - lv2ports::controlInput(0)]);
    } else if (port < lv2ports::eventInput(parameterCount_)) {
        const std::uint32_t p = port - lv2ports::controlOutput(parameterCount_, 0);
        // outputPorts_ follows the connection, so runBlock only checks outputs that are connected.
        outputPorts_[p] = null ? nullptr : &outputs_[p];
        descriptor_->connect_port(instance_, port, outputPorts_[p]);
    } else if (port == lv2ports::eventInput(parameterCount_)) {
        descriptor_->connect_port(instance_, port, null ? nullptr : sequence_.data());
    } else {
        // Ports past the last get the sequence buffer or null.
        descriptor_->connect_port(instance_, port, null ? nullptr : sequence_.data());
    }
}

// Writes one time object, typed as a position or a rate, with 0 to 11 fields. Keys may repeat, and
// values come in any of six atom types.
void Lv2FuzzSession::writePosition(ByteReader& input)
{
    LV2_Atom_Forge_Frame object;
    lv2_atom_forge_object(&forge_, &object, 0, urids_.map(input.byte() & 1 ? LV2_TIME__Position : LV2_TIME__Rate));
    const char* keys[] = {LV2_TIME__frame,       LV2_TIME__speed,       LV2_TIME__bar,
                          LV2_TIME__barBeat,     LV2_TIME__beat,        LV2_TIME__beatUnit,
                          LV2_TIME__beatsPerBar, LV2_TIME__beatsPerMinute, LV2_TIME__framesPerSecond};
    const std::uint8_t fields = input.byte() % 12;
    for (std::uint8_t f = 0; f < fields; ++f) {
        lv2_atom_forge_key(&forge_, urids_.map(keys[input.byte() % 9]));
        switch (input.byte() % 6) {
        case 0:
            lv2_atom_forge_float(&forge_, input.anyFloat());
            break;
        case 1:
            lv2_atom_forge_double(&forge_, input.anyDouble());
            break;
        case 2:
            lv2_atom_forge_int(&forge_, input.integer());
            break;
        case 3:
            lv2_atom_forge_long(&forge_, static_cast<std::int64_t>(input.wideInteger()));
            break;
        case 4: {
            // A number type whose body is shorter than the type's.
            const std::uint32_t size = input.byte() % 4;
            lv2_atom_forge_atom(&forge_, size, urids_.map(input.byte() & 1 ? LV2_ATOM__Double : LV2_ATOM__Long));
            const std::uint8_t bytes[4] = {1, 2, 3, 4};
            lv2_atom_forge_write(&forge_, bytes, size);
            break;
        }
        default:
            lv2_atom_forge_string(&forge_, "x", 1);
            break;
        }
    }
    // Popping writes the object's final size into its header.
    lv2_atom_forge_pop(&forge_, &object);
}

// The forge restarts at the head of sequence_ each run, so every run sees only its own events,
// stamped in frames.
void Lv2FuzzSession::writeEvents(ByteReader& input, std::uint32_t frames)
{
    lv2_atom_forge_set_buffer(&forge_, reinterpret_cast<std::uint8_t*>(sequence_.data()), kSequenceBytes);
    LV2_Atom_Forge_Frame sequence;
    lv2_atom_forge_sequence_head(&forge_, &sequence, 0);
    const int events = input.byte() % kMostEvents;
    std::int64_t frame = 0;
    for (int e = 0; e < events && !input.ended(); ++e) {
        // In time order, as hosts must send them; stamps may lie past the run.
        const std::uint8_t step = input.byte();
        // With 512 frames, a step byte of 10 adds 10 × 9 = 90 frames; bytes from 240 read an
        // integer masked to 31 bits.
        frame += step < 240 ? step * (static_cast<std::int64_t>(frames) / 64 + 1) : input.integer() & 0x7FFFFFFF;
        lv2_atom_forge_frame_time(&forge_, frame);
        const std::uint8_t kind = input.byte() % 4;
        if (kind < 2) {
            // 0 to 7 bytes of any value, sent as a MIDI event, short or malformed as they come.
            std::uint8_t bytes[8];
            const std::uint32_t size = input.byte() % 8;
            for (std::uint32_t b = 0; b < size; ++b)
                bytes[b] = input.byte();
            lv2_atom_forge_atom(&forge_, size, urids_.map(LV2_MIDI__MidiEvent));
            lv2_atom_forge_write(&forge_, bytes, size);
        } else if (kind == 2) {
            writePosition(input);
        } else {
            // An event of a type that is neither MIDI nor an object.
            lv2_atom_forge_int(&forge_, input.integer());
        }
    }
    lv2_atom_forge_pop(&forge_, &sequence);
}

// Runs 0 to 8192 frames on a repeating 7-step ramp scaled by the input's level. With level 1 on
// channel 0, frames 0, 3 and 6 hold -1, 0 and 1, and channel 1 is one frame ahead.
void Lv2FuzzSession::runBlock(ByteReader& input)
{
    const std::uint32_t frames = input.u16() % (kMaxFrames + 1);
    const float level = input.anyFloat();
    for (int channel = 0; channel < 2; ++channel) {
        float* in = audioPorts_[channel];
        // A null input port gets no samples, and its copy below is silence.
        if (!in)
            continue;
        for (std::uint32_t i = 0; i < frames; ++i)
            in[i] = level * static_cast<float>(static_cast<int>((i + channel) % 7) - 3) / 3.0f;
    }
    writeEvents(input, frames);
    // The input as the run sees it: an output sharing its buffer overwrites it.
    static float copies[2][kMaxFrames];
    for (int channel = 0; channel < 2; ++channel) {
        for (std::uint32_t i = 0; i < frames; ++i)
            copies[channel][i] = audioPorts_[channel] ? audioPorts_[channel][i] : 0.0f;
    }
    {
        // The watch spans only the plug-in's run call.
        AudioCallWatch watch("run");
        descriptor_->run(instance_, frames);
    }
    for (std::uint32_t p = 0; p < parameterCount_; ++p) {
        // Written so that a NaN, which fails both comparisons, also counts as outside 0..1.
        if (outputPorts_[p] && !(*outputPorts_[p] >= 0.0f && *outputPorts_[p] <= 1.0f))
            fuzzFailure("control output %u holds %g", p, static_cast<double>(*outputPorts_[p]));
    }
    // Finiteness is judged only when all four audio ports have buffers.
    if (audioPorts_[0] && audioPorts_[1] && audioPorts_[2] && audioPorts_[3]) {
        const float* inputs[2] = {copies[0], copies[1]};
        const float* outputs[2] = {audioPorts_[2], audioPorts_[3]};
        const std::int32_t bad = finiteWatch.firstBadFrame(inputs, outputs, static_cast<std::int32_t>(frames), false);
        if (bad >= 0)
            fuzzFailure("a non-finite output at frame %d after a second of finite input", bad);
    } else {
        // Audio that did not go through the effect counts as a break in the input.
        finiteWatch.startEffect();
    }
}

// Keeps only the last value the plug-in stores, with its type, whatever its key.
void Lv2FuzzSession::saveState()
{
    const auto* state = static_cast<const LV2_State_Interface*>(descriptor_->extension_data(LV2_STATE__interface));
    // Capture-free, so it converts to the C callback type; the session comes back through the
    // handle.
    auto store = [](LV2_State_Handle handle, uint32_t, const void* value, size_t size, uint32_t type,
                    uint32_t) -> LV2_State_Status {
        auto* self = static_cast<Lv2FuzzSession*>(handle);
        const auto* bytes = static_cast<const std::uint8_t*>(value);
        self->state_.assign(bytes, bytes + size);
        self->stateType_ = type;
        return LV2_STATE_SUCCESS;
    };
    state->save(instance_, store, this, LV2_STATE_IS_POD, nullptr);
}

// Bit 0 replaces the state with 0 to 255 input bytes, typed as a Vector or as any raw byte id. Bit
// 2 alone changes one byte of a non-empty saved state. Otherwise the saved state is restored as it
// is.
void Lv2FuzzSession::restoreState(ByteReader& input)
{
    const auto* state = static_cast<const LV2_State_Interface*>(descriptor_->extension_data(LV2_STATE__interface));
    const std::uint8_t how = input.byte();
    if (how & 1) {
        // Bytes of the input, of any size, under the saved type or another.
        std::size_t size = input.byte();
        const std::uint8_t* bytes = input.take(size);
        state_.assign(bytes, bytes + size);
        stateType_ = how & 2 ? urids_.map(LV2_ATOM__Vector) : input.byte();
    } else if (!state_.empty() && (how & 4)) {
        state_[input.byte() % state_.size()] = input.byte();
    }
    // Answers every key with the same bytes; an empty state gives null with size 0.
    auto retrieve = [](LV2_State_Handle handle, uint32_t, size_t* size, uint32_t* type,
                       uint32_t* flags) -> const void* {
        auto* self = static_cast<Lv2FuzzSession*>(handle);
        *size = self->state_.size();
        *type = self->stateType_;
        *flags = LV2_STATE_IS_POD;
        return self->state_.empty() ? nullptr : self->state_.data();
    };
    state->restore(instance_, retrieve, this, 0, nullptr);
}
