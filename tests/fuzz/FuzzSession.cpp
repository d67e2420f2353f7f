/*
 * Drives one plug-in effect from a fuzzer input. run creates the effect and may open and start it.
 * It then reads one operation byte at a time, and operate turns each into a dispatcher call, a
 * parameter call, an audio block, an event list, a chunk, a transport change or a user action on
 * the headless editor. Results are checked against what a host relies on: parameters in 0 to 1,
 * readable chunks and rectangles, fully written replacing output, finite output after finite
 * input, and an unchanged floating-point mode. Any breach goes to fuzzFailure.
 */
#include "FuzzSession.h"

#include "AudioCallWatch.h"
#include "FuzzEventList.h"
#include "FuzzFailure.h"
#include "InputSignal.h"

#include "gui/ButtonState.h"
#include "gui/GuiPlatform.h"
#include "host/EffectOpcodes.h"
#include "host/ERect.h"
#include "host/PluginEntry.h"
#include "platform/raster/EmbeddedBitmaps.h"
#include "platform/raster/RasterBitmap.h"
#include "platform/raster/RasterSurface.h"

#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr std::int32_t kOpcodeCount = 81;  // 0 to 80: every request and a few past the last
constexpr std::int32_t kMaxBlock = 8192;
constexpr std::int32_t kMaxOperations = 400;
// Caps how often one input can recreate the effect through effClose or operate's default case.
constexpr std::int32_t kMaxCreations = 4;
// Audio and editor openings per input, so that one input stays well under a second.
constexpr std::int64_t kFramesPerInput = 1 << 19;
constexpr std::int32_t kMaxEditorOpenings = 16;
// Size of the zeroed blocks passed as ptr; copied text comes from a one-byte length, so it fills
// at most 255 bytes and leaves the rest zero.
constexpr std::size_t kPointerBlockBytes = 1 << 16;
constexpr std::size_t kMaxTextBytes = 300;

// Floating-point modes a host may process in (every exception masked): the default,
// flush-to-zero with denormals-are-zero, and the three other rounding directions. The
// effect must hand each back as it found it.
constexpr unsigned kHostModes[] = {0x1F80, 0x1F80 | 0x8000 | 0x0040, 0x7F80, 0x3F80, 0x5F80};

// A block size: mostly 0 to 8192 frames, now and then a negative or edge count.
std::int32_t blockSize(ByteReader& input)
{
    // Selectors below 16, one value in 16, pick an edge count: selector 13 gives kEdges[13 % 8] =
    // kEdges[5], which is -8192.
    static constexpr std::int32_t kEdges[] = {0, 1, 2, 3, -1, -kMaxBlock, INT32_MIN, kMaxBlock};
    const std::uint8_t selector = input.byte();
    if (selector < 16)
        return kEdges[selector % std::size(kEdges)];
    // Any other selector gives 0 to 8192: a u16 of 9000 gives 9000 % 8193 = 807.
    return input.u16() % (kMaxBlock + 1);
}

// FUZZ_TRACE=1 lists the operations of an input replayed by hand.
bool tracing()
{
    // Read once per process; the variable need only be set, since any value turns tracing on.
    static const bool trace = std::getenv("FUZZ_TRACE") != nullptr;
    return trace;
}

// Reads every byte of a block the effect hands out, so that the sanitizer sees a bad one.
void touch(const void* block, std::size_t bytes)
{
    // The volatile reads keep the compiler from dropping a loop whose sum is never used.
    const auto* p = static_cast<const volatile unsigned char*>(block);
    unsigned sum = 0;
    for (std::size_t i = 0; i < bytes; ++i)
        sum += p[i];
    (void)sum;
}

// The plug-in's bitmaps, decoded once for the process: every input makes an effect, and
// decoding the same built-in files again would take most of its time.
std::unique_ptr<PlatformBitmap> cachedBitmap(std::int32_t id)
{
    // Keyed by bitmap id; an id that gives no raster bitmap is stored as empty, so it is not
    // loaded again and yields null.
    static std::map<std::int32_t, std::optional<Canvas>> decoded;
    auto found = decoded.find(id);
    if (found == decoded.end()) {
        const std::unique_ptr<PlatformBitmap> bitmap = loadEmbeddedBitmap(id);
        const auto* raster = dynamic_cast<const RasterBitmap*>(bitmap.get());
        found = decoded.emplace(id, raster ? std::optional<Canvas>(raster->canvas()) : std::nullopt).first;
    }
    // Each call hands out a new RasterBitmap built from the kept canvas.
    return found->second ? std::make_unique<RasterBitmap>(*found->second) : nullptr;
}

// Samples in buffers of exactly their size, so that a read or write past the block is seen.
std::unique_ptr<float[]> samples(std::int32_t frames)
{
    // A negative frame count becomes a zero-length buffer.
    return std::unique_ptr<float[]>(new float[static_cast<std::size_t>(std::max(frames, 0))]);
}

}  // namespace

FuzzSession::FuzzSession()
    : platform_([](std::int32_t width,
                   std::int32_t height) { return std::make_unique<RasterSurface>(Canvas::blank(width, height)); },
                &cachedBitmap),
      framesLeft_(kFramesPerInput),
      pointerBlock_(kPointerBlockBytes),
      secondBlock_(kPointerBlockBytes),
      hostWindow_(4096)
{
    // The platform is installed before any effect or editor exists, and the destructor removes it
    // only after closing the effect.
    setGuiPlatform(&platform_);
}

FuzzSession::~FuzzSession()
{
    close();
    setGuiPlatform(nullptr);
}

bool FuzzSession::create()
{
    if (creations_ >= kMaxCreations)
        return false;
    ++creations_;
    // A null effect breaks the promise that the entry accepts a host that answers its version.
    effect_ = pluginMain(&FuzzHost::callback);
    if (!effect_)
        fuzzFailure("the entry refused a host that answers its version");
    // The count starts far past the window, so output must be finite from the first block until
    // the input itself carries a non-finite sample.
    watch_.startEffect();
    // The editors' dial mode is one for the process: every input starts from the same.
    dispatch(effSetEditKnobMode, 0, 0);
    return true;
}

void FuzzSession::close()
{
    if (!effect_)
        return;
    // Parameters are checked while the effect is still open. effect_ is cleared before effClose,
    // so nothing later dispatches to the closed effect and a second close does nothing.
    checkParameters();
    AEffect* closing = effect_;
    effect_ = nullptr;
    closing->dispatcher(closing, effClose, 0, 0, nullptr, 0.0f);
}

VstIntPtr FuzzSession::dispatch(std::int32_t opcode, std::int32_t index, VstIntPtr value, void* ptr, float opt)
{
    // This dereferences effect_, so it runs only while an effect is open; run's loop stops as soon
    // as effect_ is left null.
    return effect_->dispatcher(effect_, opcode, index, value, ptr, opt);
}

void FuzzSession::run(ByteReader& input)
{
    const std::uint8_t start = input.byte();
    if (!create())
        return;
    // The start byte is consumed even when the creation budget is spent; its low bit chooses a
    // host-style open, configure and resume before the fuzzed operations.
    if (start & 1) {
        dispatch(effOpen);
        dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
        dispatch(effSetBlockSize, 0, 512);
        dispatch(effMainsChanged, 0, 1);
    }
    // At most 400 operations; the loop ends early when the input runs out or when no effect could
    // be recreated.
    for (std::int32_t n = 0; n < kMaxOperations && effect_; ++n) {
        const std::uint8_t operation = input.byte();
        if (input.ended())
            break;
        // Any operation without a case of its own reaches operate's default, which closes and
        // recreates the effect.
        operate(static_cast<Operation>(operation % kOperationCount), input);
    }
    close();
}

void FuzzSession::operate(Operation operation, ByteReader& input)
{
    if (tracing())
        std::fprintf(stderr, "operation %d, %zu bytes left\n", static_cast<int>(operation), input.remaining());
    switch (operation) {
    case kDispatch:
        dispatchAny(input);
        break;
    case kSetParameter:
        setParameter(input);
        break;
    case kGetParameter:
        getParameter(input);
        break;
    case kProcessAdding:
        process(input, false);
        break;
    case kProcessReplacing:
        process(input, true);
        break;
    case kRestart:
        restart(input);
        break;
    case kProcessEvents:
        processEvents(input);
        break;
    case kSetChunk:
        setChunk(input);
        break;
    case kTransport:
        host_.changeTransport(input);
        break;
    case kEditorOpen:
        openEditor(input);
        break;
    case kEditorIdle:
        dispatch(effEditIdle);
        break;
    case kEditorClose:
        dispatch(effEditClose);
        break;
    case kUserPress:
        userPress(input);
        break;
    case kUserTyping:
        userTyping(input);
        break;
    case kWindowPaint:
        windowPaint(input);
        break;
    case kHostDestroysWindow:
        // Only the most recently made window is destroyed.
        if (HeadlessWindow* window = platform_.lastWindow())
            window->destroyByHost();
        break;
    case kClockAdvance:
        platform_.advanceClock(input.u16());
        break;
    default:
        close();
        create();
        break;
    }
}

void* FuzzSession::pointerArgument(std::uint8_t choice, ByteReader& input)
{
    // When bit 0 of choice is clear, ptr is null. When it is set, ptr is the zeroed block, and bit
    // 1 also copies input bytes to its start. dispatchAny reads bit 2 for speaker arrangements.
    if ((choice & 1) == 0)
        return nullptr;
    std::fill(pointerBlock_.begin(), pointerBlock_.end(), 0);
    if (choice & 2) {
        std::size_t length = input.byte();
        const std::uint8_t* text = input.take(length);
        std::memcpy(pointerBlock_.data(), text, length);
    }
    return pointerBlock_.data();
}

void FuzzSession::dispatchAny(ByteReader& input)
{
    const std::uint8_t selector = input.byte();
    // Selectors below 243 map onto opcodes 0 to 80, three each; the 13 values from 243 up read any
    // 32-bit opcode.
    const std::int32_t opcode = selector < 3 * kOpcodeCount ? selector % kOpcodeCount : input.integer();
    // Requests whose arguments a host must form with care, and effClose, have their own operations.
    switch (opcode) {
    case effClose:
        close();
        create();
        return;
    case effEditOpen:
        openEditor(input);
        return;
    case effSetChunk:
        setChunk(input);
        return;
    case effProcessEvents:
        processEvents(input);
        return;
    default:
        break;
    }
    // The arguments are read in the same order whatever the opcode, so the input's layout past
    // this point does not depend on the opcode.
    const std::int32_t index = input.integer();
    VstIntPtr value = input.wideInteger();
    const float opt = input.anyFloat();
    const std::uint8_t pointerChoice = input.byte();
    void* ptr = pointerArgument(pointerChoice, input);
    // These two take an address in value too.
    if (opcode == effSetSpeakerArrangement || opcode == effGetSpeakerArrangement) {
        std::fill(secondBlock_.begin(), secondBlock_.end(), 0);
        // With bit 2 clear, value is 0, so ptr and value are each independently either a zeroed
        // block or null.
        value = (pointerChoice & 4) ? reinterpret_cast<VstIntPtr>(secondBlock_.data()) : 0;
    }

    const VstIntPtr answer = dispatch(opcode, index, value, ptr, opt);

    // The host and the output watch mirror what the effect was told, so later host answers and the
    // one-second window use the same rate and block size.
    switch (opcode) {
    case effSetSampleRate:
        host_.setSampleRate(opt);
        watch_.setSampleRate(opt);
        break;
    case effSetBlockSize:
        host_.setBlockSize(static_cast<std::int32_t>(value));
        break;
    case effSetBlockSizeAndSampleRate:
        host_.setBlockSize(static_cast<std::int32_t>(value));
        host_.setSampleRate(opt);
        watch_.setSampleRate(opt);
        break;
    case effGetChunk:
        // The host reads as many bytes as the effect said, from where it said.
        if (ptr && answer > 0) {
            // The effect writes the chunk's address through ptr and returns its length.
            const void* chunk = *static_cast<void**>(ptr);
            if (!chunk)
                fuzzFailure("effGetChunk answered %ld bytes at a null address", static_cast<long>(answer));
            touch(chunk, static_cast<std::size_t>(answer));
        }
        break;
    case effEditGetRect:
        if (ptr) {
            const ERect* rect = *static_cast<ERect**>(ptr);
            if (answer != 0 && !rect)
                fuzzFailure("effEditGetRect answered %ld with no rectangle", static_cast<long>(answer));
            if (rect)
                touch(rect, sizeof *rect);
        }
        break;
    default:
        break;
    }
    // A program change may move every parameter, so all of them are checked again.
    if (effect_ && opcode == effSetProgram)
        checkParameters();
}

void FuzzSession::setParameter(ByteReader& input)
{
    const std::int32_t index = input.integer();
    const float value = input.anyFloat();
    float now;
    {
        const AudioCallWatch watch("setParameter");
        effect_->setParameter(effect_, index, value);
        now = effect_->getParameter(effect_, index);
    }
    // The negated range test also catches NaN.
    if (!(now >= 0.0f && now <= 1.0f))
        fuzzFailure("parameter %d holds %g after setParameter(%g)", index, static_cast<double>(now),
                    static_cast<double>(value));
}

void FuzzSession::getParameter(ByteReader& input)
{
    const std::int32_t index = input.integer();
    float value;
    {
        const AudioCallWatch watch("getParameter");
        value = effect_->getParameter(effect_, index);
    }
    if (!(value >= 0.0f && value <= 1.0f))
        fuzzFailure("getParameter(%d) answered %g", index, static_cast<double>(value));
}

void FuzzSession::checkParameters()
{
    // Every parameter the effect declares is read; a NaN or out-of-range value is a failure.
    for (std::int32_t i = 0; i < effect_->numParams; ++i) {
        const float value = effect_->getParameter(effect_, i);
        if (!(value >= 0.0f && value <= 1.0f))
            fuzzFailure("parameter %d holds %g", i, static_cast<double>(value));
    }
}

void FuzzSession::process(ByteReader& input, bool replacing)
{
    std::int32_t frames = blockSize(input);
    // The frame budget clips the block: with 1000 frames left, a block of 4096 becomes 1000, and
    // at 0 left every positive block becomes 0. Negative counts pass through without using the
    // budget.
    if (frames > framesLeft_)
        frames = static_cast<std::int32_t>(framesLeft_);
    if (frames > 0)
        framesLeft_ -= frames;
    const std::uint8_t layout = input.byte();
    const bool inPlace = layout & 1;
    // Cases 4 to 7 pass, in turn, a null input array, a null second input, a null output array and
    // a null first output.
    const std::int32_t nullCase = (layout >> 1) & 7;  // 0 to 3: every buffer there
    // Bits 4 to 7 pick the mode: layout 0x35 gives 3 % 5 = 3, the fourth entry.
    const unsigned hostMode = kHostModes[(layout >> 4) % std::size(kHostModes)];
    const std::int32_t count = std::max(frames, 0);

    std::unique_ptr<float[]> in[2] = {samples(frames), samples(frames)};
    fillInputSignal(input, in[0].get(), count, nullptr);
    fillInputSignal(input, in[1].get(), count, in[0].get());
    // The input as it was, for the check after an in-place call.
    std::unique_ptr<float[]> kept[2] = {samples(frames), samples(frames)};
    std::unique_ptr<float[]> out[2];
    for (int c = 0; c < 2; ++c) {
        std::copy(in[c].get(), in[c].get() + count, kept[c].get());
        if (!inPlace) {
            out[c] = samples(frames);
            std::fill(out[c].get(), out[c].get() + count, 0.0f);
            // Replacing output starts as the unwritten marker, so a frame the effect skips is
            // caught afterwards; adding output starts at 0.
            if (replacing) {
                for (std::int32_t i = 0; i < count; ++i)
                    std::memcpy(&out[c][i], &kUnwrittenBits, sizeof(float));
            }
        }
    }
    float* inputs[2] = {in[0].get(), in[1].get()};
    // In place, the outputs are the input buffers themselves, which is why kept holds the input
    // for the finite check.
    float* outputs[2] = {inPlace ? in[0].get() : out[0].get(), inPlace ? in[1].get() : out[1].get()};
    float** inputArgument = inputs;
    float** outputArgument = outputs;
    switch (nullCase) {
    case 4:
        inputArgument = nullptr;
        break;
    case 5:
        inputs[1] = nullptr;
        break;
    case 6:
        outputArgument = nullptr;
        break;
    case 7:
        outputs[0] = nullptr;
        break;
    default:
        break;
    }

    if (tracing())
        std::fprintf(stderr, "  %d frames, layout %d\n", frames, layout);
    // The harness's own mode is saved and restored around the call and compared only afterwards,
    // so a change made by the effect is reported without affecting the harness.
    const unsigned harnessMode = _mm_getcsr();
    _mm_setcsr(hostMode);
    {
        const AudioCallWatch watch(replacing ? "processReplacing" : "process");
        if (replacing)
            effect_->processReplacing(effect_, inputArgument, outputArgument, frames);
        else
            effect_->process(effect_, inputArgument, outputArgument, frames);
    }
    const unsigned modeAfter = _mm_getcsr();
    _mm_setcsr(harnessMode);
    if (modeAfter != hostMode)
        fuzzFailure("processing left the floating-point mode %#x where the host had %#x", modeAfter, hostMode);
    // The transport moves on even for calls with null buffers; advance ignores zero or negative
    // counts.
    host_.advance(frames);

    // A null buffer or an empty block leaves no output to check.
    if (nullCase >= 4 || frames <= 0)
        return;
    const float* const before[2] = {kept[0].get(), kept[1].get()};
    const float* const after[2] = {outputs[0], outputs[1]};
    if (replacing) {
        for (std::int32_t i = 0; i < frames; ++i) {
            if (isUnwritten(after[0][i]) || isUnwritten(after[1][i]))
                fuzzFailure("processReplacing left frame %d of %d unwritten", i, frames);
        }
    }
    // Only an adding call in place sums into the input; a replacing call in place overwrites it,
    // so the full float range counts as finite there.
    const std::int32_t bad = watch_.firstBadFrame(before, after, frames, inPlace && !replacing);
    if (bad >= 0)
        fuzzFailure("%s gave %g, %g at frame %d of %d after a second of finite input (%s)",
                    replacing ? "processReplacing" : "process", static_cast<double>(after[0][bad]),
                    static_cast<double>(after[1][bad]), bad, frames, inPlace ? "in place" : "separate buffers");
}

void FuzzSession::restart(ByteReader& input)
{
    const float rate = input.anyFloat();
    const std::int32_t frames = blockSize(input);
    // The effect is suspended, given the new rate and block size, and resumed only after the host
    // and the watch mirror both.
    dispatch(effMainsChanged, 0, 0);
    dispatch(effSetSampleRate, 0, 0, nullptr, rate);
    dispatch(effSetBlockSize, 0, frames);
    host_.setSampleRate(rate);
    host_.setBlockSize(frames);
    watch_.setSampleRate(rate);
    dispatch(effMainsChanged, 0, 1);
}

void FuzzSession::processEvents(ByteReader& input)
{
    // The list and every record it points to live until this function returns, past the dispatch.
    FuzzEventList list(input);
    const AudioCallWatch watch("effProcessEvents");
    dispatch(effProcessEvents, 0, 0, list.events(), 0.0f);
}

void FuzzSession::setChunk(ByteReader& input)
{
    const std::int32_t index = input.integer();
    std::size_t length = input.u16();
    const std::uint8_t* bytes = input.take(length);
    // Exactly the bytes the host says it passes.
    std::unique_ptr<unsigned char[]> chunk(new unsigned char[std::max<std::size_t>(length, 1)]);
    std::memcpy(chunk.get(), bytes, length);
    dispatch(effSetChunk, index, static_cast<VstIntPtr>(length), chunk.get(), 0.0f);
    // A chunk may set any parameter, so all of them are checked afterwards.
    checkParameters();
}

void FuzzSession::openEditor(ByteReader& input)
{
    // The host's window: any address serves the headless window system as a parent.
    void* parent = (input.byte() & 1) ? hostWindow_.data() : nullptr;
    // The parent byte has already been consumed, so the rest of the input parses the same whether
    // or not the editor opens.
    if (editorOpenings_ >= kMaxEditorOpenings)
        return;
    ++editorOpenings_;
    dispatch(effEditOpen, 0, 0, parent, 0.0f);
}

void FuzzSession::userPress(ByteReader& input)
{
    // The signed cast then % 700 gives -699 to 699: a u16 of 65000 becomes -536 and stays -536.
    const std::int32_t x = static_cast<std::int16_t>(input.u16()) % 700;
    const std::int32_t y = static_cast<std::int16_t>(input.u16()) % 400;
    const int buttons = input.byte() & (LeftButton | RightButton | ShiftKey | ControlKey | AltKey);
    // What the button reads give while the press lasts: a drag path, ending released.
    std::vector<HeadlessPlatform::Step> steps;
    HeadlessWindow* window = platform_.lastWindow();
    const ViewPoint origin = window ? window->screenOrigin() : ViewPoint{};
    ViewPoint at{origin.x + x, origin.y + y};
    const std::int32_t moves = input.byte() % 12;
    for (std::int32_t i = 0; i < moves; ++i) {
        at.x += static_cast<std::int8_t>(input.byte());
        at.y += static_cast<std::int8_t>(input.byte());
        steps.push_back({buttons, at});
    }
    // The last step has no button down, so every drag path ends released.
    steps.push_back({0, at});
    // Every path byte is read even when there is no window, so the input's layout does not depend
    // on an editor being open.
    if (!window)
        return;
    // The script lasts only for the press. It is then cleared and the buttons are reset, so later
    // button reads see nothing held.
    platform_.script(steps);
    // press takes the window-relative point, while the script's points are offset by the window's
    // screen origin.
    window->press({x, y}, buttons);
    platform_.script({});
    platform_.setButtons(0);
}

void FuzzSession::userTyping(ByteReader& input)
{
    std::size_t length = input.byte();
    // A byte plus one bit gives 0 to 511, capped at 300: bytes 44 and 1 give 300.
    length += (input.byte() & 1) * 256;
    length = std::min(length, kMaxTextBytes);
    const std::uint8_t* bytes = input.take(length);
    const std::uint8_t ending = input.byte() % 3;
    HeadlessWindow* window = platform_.lastWindow();
    HeadlessEditBox* box = window ? window->editBox() : nullptr;
    if (!box)
        return;
    box->type(std::string(reinterpret_cast<const char*>(bytes), length));
    // Ending 0 leaves the typed text in a focused box, 1 presses Return, and 2 takes focus away.
    if (ending == 1)
        box->pressReturn();
    else if (ending == 2)
        box->loseFocus();
}

void FuzzSession::windowPaint(ByteReader& input)
{
    // Signed 16-bit edges allow rectangles that are empty, inverted or off the window.
    const std::int32_t left = static_cast<std::int16_t>(input.u16());
    const std::int32_t top = static_cast<std::int16_t>(input.u16());
    const std::int32_t right = static_cast<std::int16_t>(input.u16());
    const std::int32_t bottom = static_cast<std::int16_t>(input.u16());
    const bool whole = input.byte() & 1;
    if (HeadlessWindow* window = platform_.lastWindow()) {
        if (whole)
            window->paint();
        else
            window->paint({left, top, right, bottom});
    }
    // One pending paint is dispatched even when no window exists.
    platform_.dispatchOnePaint();
}
