// Call-order fuzz: a seeded random stream of dispatcher requests, every opcode from 0 to
// 79, those beyond and negative ones, with any index, value and float, interleaved with
// blocks of processing, event lists and parameter calls. Pointers are always ones a
// host could pass: null, or a large zeroed buffer that outlives the instance (a text,
// a record or a pointer's slot), filled where the request reads from it (a name, a
// chunk, speaker arrangements, an event list). effEditOpen gets a real window of the
// validator's, where there is a window system (else it is not sent: no host passes
// anything but its window); effClose ends the instance, which then starts afresh.
// Processing follows the host rules the stream leaves in force: only while resumed, and
// no more frames than the block size announced before the resume. Every output sample
// and every parameter read must be finite.
#include "CheckSupport.h"
#include "Checks.h"
#include "HostileEvents.h"
#include "HostileValues.h"

#include "host/EffectOpcodes.h"
#include "platform/EditorParentWindow.h"
#include "platform/ProcessInfo.h"

#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <vector>

namespace {

using namespace checksupport;

// Buffers hold this many frames. Processing blocks and event offsets are cut to it even when the
// announced block size is larger.
constexpr int kMaxBlock = 4096;
// Every non-null pointer a request gets points here. It is large enough for a 301-byte random
// text, 4096 random chunk bytes or two speaker arrangement records.
constexpr std::size_t kScratchBytes = 16384;
// The output arrangement starts here. The input record takes 8 header bytes plus at most 64
// speakers of 112 bytes, which is 7176 bytes and fits below 8192, as the static_assert checks.
constexpr std::size_t kArrangementOffset = 8192;
// A chunk the plug-in answers with more bytes than this is not kept for replay.
constexpr std::size_t kLargestChunk = 1 << 20;
// Calls remembered for a failure's message.
constexpr std::size_t kHistory = 4;

// The speaker arrangement record's head; speakers of 112 bytes each follow.
struct ArrangementHead {
    std::int32_t type;
    std::int32_t numChannels;
};
constexpr std::size_t kSpeakerBytes = 112;

// Runs a CallFuzzer for the settings' number of steps, stops at the first misbehaviour, and
// reports the counts.
class CallOrderFuzzCheck final : public ValidationCheck {
public:
    std::string name() const override { return "call-order fuzz"; }
    CheckOutcome run(const ValidationSettings& settings) override;
};

// Holds one instance, its buffers and the host state the stream has set: the announced block size,
// whether the instance is resumed, and the block size at the last resume. Blocks and event lists
// are kept within what the last effSetBlockSize and effMainsChanged allowed.
class CallFuzzer {
public:
    CallFuzzer(const ValidationSettings& settings, ValidationRandom& random)
        : settings_(settings), random_(random), scratch_(kScratchBytes, 0)
    {
        // The instance starts at 44100 Hz with a 512-frame block, which is the state startTracking
        // assumes.
        plugin_ = startedPlugin(settings_, 44100.0f, 512);
        // Sized once for kMaxBlock, so any block the stream allows fits without reallocating,
        // including after restarts.
        buffers_ = std::make_unique<AudioBuffers>(buffersFor(*plugin_, kMaxBlock));
        startTracking();
        // A window for effEditOpen, where there is a window system; the plug-in is not
        // asked its editor's size first, as some build their editor to answer.
        if (plugin_->hasEditor()) {
            // A window supplied by the settings takes precedence over the validator's own.
            if (settings_.editorWindow)
                window_ = settings_.editorWindow(800, 600);
            else if (windowSystemAvailable())
                window_ = openEditorParentWindow(800, 600, "fxhost validate");
        }
    }

    // One step of the stream; false, with the problem, when the plug-in misbehaved.
    bool step(std::string& problem);

    std::uint64_t calls() const { return calls_; }
    std::uint64_t requests() const { return requests_; }
    std::uint64_t restarts() const { return restarts_; }
    std::uint64_t eventLists() const { return eventLists_; }

private:
    // Mirrors the state after a start: 512 frames announced, resumed, and processing limited to
    // 512.
    void startTracking()
    {
        announcedBlock_ = 512;
        resumed_ = true;
        resumedBlock_ = 512;
    }
    // Only the last kHistory calls are kept; adding a fifth drops the oldest.
    void remember(const std::string& call)
    {
        history_.push_back(call);
        if (history_.size() > kHistory)
            history_.pop_front();
    }
    // Joins the kept calls as "after a, b, c" for failure messages.
    std::string recent() const
    {
        std::string text;
        for (const std::string& call : history_)
            text += (text.empty() ? "" : ", ") + call;
        return "after " + text;
    }
    void request();
    bool processBlock(std::string& problem);
    bool parameterCall(std::string& problem);
    void restart();
    std::int32_t pickOpcode();
    void* text(bool allowNull);
    void* buffer(bool allowNull);

    const ValidationSettings& settings_;
    ValidationRandom& random_;
    // Declared first, gone last: a plug-in may keep a pointer into them until it closes.
    std::vector<unsigned char> scratch_;
    std::vector<unsigned char> chunk_;
    HostileEvents events_;
    std::unique_ptr<EditorParentWindow> window_;
    std::unique_ptr<TestedPlugin> plugin_;
    std::unique_ptr<AudioBuffers> buffers_;
    std::deque<std::string> history_;
    std::int32_t announcedBlock_ = 512;
    bool resumed_ = true;
    std::int32_t resumedBlock_ = 512;
    std::uint64_t calls_ = 0;
    std::uint64_t requests_ = 0;
    std::uint64_t restarts_ = 0;
    std::uint64_t eventLists_ = 0;
};

// Draws 90% from 0..79, 6% from 80..200, 3% from -8..-1 and 1% from any 32-bit value. effClose is
// never returned because restart() takes its place. effEditOpen is never returned without a
// window. Either case draws again.
std::int32_t CallFuzzer::pickOpcode()
{
    for (;;) {
        const std::uint32_t range = random_.below(100);
        std::int32_t opcode = 0;
        if (range < 90)
            opcode = static_cast<std::int32_t>(random_.between(0, 79));
        else if (range < 96)
            opcode = static_cast<std::int32_t>(random_.between(80, 200));
        else if (range < 99)
            opcode = static_cast<std::int32_t>(random_.between(-8, -1));
        else
            opcode = random_.anyInt32();
        if (opcode != effClose && (opcode != effEditOpen || window_))
            return opcode;
    }
}

void* CallFuzzer::buffer(bool allowNull)
{
    // When allowed, the result is null 15% of the time; otherwise it is the zeroed scratch.
    if (allowNull && random_.chance(0.15))
        return nullptr;
    return scratch_.data();
}

void* CallFuzzer::text(bool allowNull)
{
    // When allowed, the result is null 10% of the time.
    if (allowNull && random_.chance(0.1))
        return nullptr;
    static const char* const kTexts[] = {"", "0.5", "1", "-1", "1e30", "nan", "-inf", "Init", "receiveVstEvents",
                                         "receiveVstMidiEvent", "sendVstEvents", "bypass", "offline",
                                         "midiProgramNames", "hasCockosExtensions", "plugAsChannelInsert"};
    char* text = reinterpret_cast<char*>(scratch_.data());
    // Half the time the text is a fixed one. Otherwise it is up to 300 random non-zero bytes, so
    // the terminator lands at most at byte 300.
    if (random_.chance(0.5)) {
        std::strcpy(text, random_.pick(kTexts));
    } else {
        const auto length = static_cast<std::size_t>(random_.between(0, 300));
        for (std::size_t i = 0; i < length; ++i)
            text[i] = static_cast<char>(random_.between(1, 255));
        text[length] = '\0';
    }
    return text;
}

// Draws hostile arguments, then narrows the ones the chosen opcode reads to what a host could
// pass. It tracks block-size and resume state, records the call and dispatches it. It then
// captures a returned chunk and zeroes scratch for the next request.
void CallFuzzer::request()
{
    const std::int32_t opcode = pickOpcode();
    auto index = static_cast<std::int32_t>(hostile::integer(random_));
    VstIntPtr value = static_cast<VstIntPtr>(hostile::integer(random_));
    float opt = hostile::option(random_);
    void* ptr = buffer(true);
    switch (opcode) {
    case effSetProgram:
        // For this opcode the program number travels in value.
        value = hostile::parameterIndex(random_, plugin_->programCount());
        break;
    case effEditOpen:
        // window_ is set here, because pickOpcode offers effEditOpen only when a window exists.
        ptr = window_->handle();
        break;
    case effEditIdle:
        // effEditIdle can be drawn without a window, so the window is checked.
        if (window_)
            window_->handleEvents();
        break;
    case effSetProgramName:
    case effString2Parameter:
    case effCanDo:
        ptr = text(true);
        if (opcode == effString2Parameter)
            index = hostile::parameterIndex(random_, plugin_->parameterCount());
        break;
    case effGetParamLabel:
    case effGetParamDisplay:
    case effGetParamName:
    case effCanBeAutomated:
    case effGetParameterProperties:
        index = hostile::parameterIndex(random_, plugin_->parameterCount());
        break;
    case effSetSampleRate:
        opt = hostile::sampleRate(random_);
        break;
    case effSetBlockSize:
    case effSetBlockSizeAndSampleRate: {
        static const std::int64_t kSizes[] = {0, 1, 7, 64, 512, 4096, 8192, -1,
                                              std::numeric_limits<std::int32_t>::max()};
        // 80% of the time the size comes from the list, which includes 0, -1 and INT32_MAX;
        // otherwise it is any hostile integer.
        value = static_cast<VstIntPtr>(random_.chance(0.8) ? random_.pick(kSizes) : hostile::integer(random_));
        // Recorded even when it makes no sense. It limits processing only from the next resume.
        announcedBlock_ = static_cast<std::int32_t>(value);
        if (opcode == effSetBlockSizeAndSampleRate)
            opt = hostile::sampleRate(random_);
        break;
    }
    case effMainsChanged:
        // 90% of the time the value is a plain 0 or 1; otherwise the hostile value stays. Any
        // nonzero value counts as resumed. Example: announcing 64 and resuming allows blocks of up
        // to 64, and a later announcement of 8192 changes nothing until the next resume.
        value = random_.chance(0.9) ? static_cast<VstIntPtr>(random_.below(2)) : value;
        resumed_ = value != 0;
        if (resumed_)
            resumedBlock_ = announcedBlock_;
        break;
    case effGetChunk:
        // Mostly 0 or 1, the two chunk kinds; 10% of the time the hostile index stays.
        index = random_.chance(0.9) ? static_cast<std::int32_t>(random_.below(2)) : index;
        break;
    case effSetChunk: {
        index = random_.chance(0.9) ? static_cast<std::int32_t>(random_.below(2)) : index;
        // Once a chunk has been captured, half the time it is replayed: whole 70% of the time,
        // else cut short. A 20000-byte chunk is cut to 16384 bytes first. Otherwise up to 4096
        // random bytes are sent.
        if (!chunk_.empty() && random_.chance(0.5)) {
            std::memcpy(scratch_.data(), chunk_.data(), std::min(chunk_.size(), kScratchBytes));
            value = static_cast<VstIntPtr>(random_.chance(0.7) ? std::min(chunk_.size(), kScratchBytes)
                                                                : random_.below(static_cast<std::uint32_t>(
                                                                      std::min(chunk_.size(), kScratchBytes))));
        } else {
            value = static_cast<VstIntPtr>(random_.below(4097));
            for (VstIntPtr i = 0; i < value; ++i)
                scratch_[static_cast<std::size_t>(i)] = static_cast<unsigned char>(random_.below(256));
        }
        ptr = scratch_.data();
        // A null pointer is always paired with a size of 0.
        if (random_.chance(0.1)) {
            ptr = nullptr;
            value = 0;
        }
        break;
    }
    case effProcessEvents:
        // Event offsets are limited to the resumed block size cut to kMaxBlock, or to 0 when that
        // size is not positive.
        ptr = random_.chance(0.1) ? nullptr
                                  : events_.make(random_, static_cast<int>(random_.between(0, 32)),
                                                 resumedBlock_ > 0 ? std::min(resumedBlock_, kMaxBlock) : 0);
        break;
    case effSetSpeakerArrangement: {
        static const std::int32_t kChannels[] = {0, 1, 2, 6, 8, 64, -1};
        // The input record sits at the start of scratch and the output record at
        // kArrangementOffset. Channel counts include 0, -1 and 64.
        auto* input = reinterpret_cast<ArrangementHead*>(scratch_.data());
        auto* output = reinterpret_cast<ArrangementHead*>(scratch_.data() + kArrangementOffset);
        for (ArrangementHead* head : {input, output}) {
            head->type = static_cast<std::int32_t>(random_.between(-2, 40));
            head->numChannels = random_.pick(kChannels);
        }
        static_assert(8 + 64 * kSpeakerBytes <= kArrangementOffset, "arrangements overlap");
        // value carries the input arrangement's address and ptr the output's; each is null 10% of
        // the time.
        value = random_.chance(0.1) ? 0 : reinterpret_cast<VstIntPtr>(input);
        ptr = random_.chance(0.1) ? nullptr : output;
        break;
    }
    case effGetSpeakerArrangement:
        // Two zeroed slots, 64 bytes apart, for the plug-in to write arrangement pointers into;
        // each is left out 10% of the time.
        value = random_.chance(0.1) ? 0 : reinterpret_cast<VstIntPtr>(scratch_.data());
        ptr = random_.chance(0.1) ? nullptr : scratch_.data() + 64;
        break;
    case effVendorSpecific:
        // The value is a pointer for some vendors' requests: a small number only.
        value = static_cast<VstIntPtr>(random_.below(17));
        break;
    case effOfflineNotify:
    case effOfflinePrepare:
    case effOfflineRun:
    case effProcessVarIo:
        // Only 0, 1 or 2.
        value = static_cast<VstIntPtr>(random_.below(3));
        break;
    default:
        break;
    }

    // Recorded before the call, so the next failure's message includes it.
    char call[160];
    std::snprintf(call, sizeof call, "dispatcher(%d, %d, %lld, %s, %s)", static_cast<int>(opcode),
                  static_cast<int>(index), static_cast<long long>(value), ptr ? "buffer" : "null",
                  floatText(opt).c_str());
    remember(call);
    ++calls_;
    ++requests_;
    const VstIntPtr answer = plugin_->dispatch(opcode, index, value, ptr, opt);

    // For effGetChunk the plug-in writes the chunk's address into the slot ptr points at and
    // answers the size. A positive size up to kLargestChunk with a non-null address is copied into
    // chunk_ for replay by effSetChunk.
    if (opcode == effGetChunk && ptr && answer > 0 && static_cast<std::size_t>(answer) <= kLargestChunk) {
        const void* data = nullptr;
        std::memcpy(&data, ptr, sizeof data);
        if (data) {
            const auto* bytes = static_cast<const unsigned char*>(data);
            chunk_.assign(bytes, bytes + answer);
        }
    }
    // Whatever the plug-in wrote (records, pointers) goes before the next request.
    std::memset(scratch_.data(), 0, kScratchBytes);
}

bool CallFuzzer::processBlock(std::string& problem)
{
    // While suspended, or with a resumed size of 0 or less, no block is sent and the step passes.
    if (!resumed_ || resumedBlock_ <= 0)
        return true;
    // The block is 0 to min(resumedBlock_, 4096) frames, so an empty block is possible.
    const int frames = static_cast<int>(random_.between(0, std::min(resumedBlock_, kMaxBlock)));
    buffers_->fillInputsWithNoise(random_, 0.5f, frames);
    remember("a block of " + std::to_string(frames) + " frames");
    ++calls_;
    plugin_->process(buffers_->inputs(), buffers_->outputs(), frames);
    // Only the plug-in's declared outputs are checked, never the padding channels buffers add
    // beyond them.
    const std::string bad = buffers_->nonFiniteOutput(plugin_->outputCount(), frames);
    if (!bad.empty()) {
        problem = bad + " " + recent();
        return false;
    }
    return true;
}

bool CallFuzzer::parameterCall(std::string& problem)
{
    const std::int32_t index = hostile::parameterIndex(random_, plugin_->parameterCount());
    ++calls_;
    // Half the time a hostile value is set and nothing is checked; otherwise the parameter is read
    // and must be finite.
    if (random_.chance(0.5)) {
        const float value = hostile::parameterValue(random_);
        remember("setParameter(" + std::to_string(index) + ", " + floatText(value) + ")");
        plugin_->setParameter(index, value);
        return true;
    }
    const float value = plugin_->parameter(index);
    if (!std::isfinite(value)) {
        problem = "getParameter(" + std::to_string(index) + ") answered " + floatText(value) + " " + recent();
        return false;
    }
    return true;
}

// Counts as a request because it takes effClose's place. Tracking returns to the start state,
// while buffers, window and captured chunk are kept.
void CallFuzzer::restart()
{
    remember("effClose and a fresh start");
    ++calls_;
    ++requests_;
    ++restarts_;
    plugin_->restart();
    plugin_->start(44100.0f, 512);
    startTracking();
}

bool CallFuzzer::step(std::string& problem)
{
    // Out of 10000 draws: 3 restart, 7997 make a request, 800 process a block, 600 send an event
    // list, and 600 make a parameter call.
    const std::uint32_t choice = random_.below(10000);
    if (choice < 3)
        restart();
    else if (choice < 8000)
        request();
    else if (choice < 8800)
        return processBlock(problem);
    else if (choice < 9400) {
        remember("an event list");
        ++calls_;
        ++eventLists_;
        // Event lists sent outside the dispatcher follow the same offset limit as
        // effProcessEvents.
        plugin_->sendEvents(events_.make(random_, static_cast<int>(random_.between(0, 64)),
                                         resumedBlock_ > 0 ? std::min(resumedBlock_, kMaxBlock) : 0));
    } else {
        return parameterCall(problem);
    }
    return true;
}

CheckOutcome CallOrderFuzzCheck::run(const ValidationSettings& settings)
{
    CheckOutcome outcome;
    // The settings' seed and the check's name give a stream that a rerun reproduces.
    ValidationRandom random = ValidationRandom::forCheck(settings.seed, name());
    CallFuzzer fuzzer(settings, random);
    const std::int64_t steps = settings.scaled(60000, 500);
    std::string problem;
    for (std::int64_t step = 0; step < steps; ++step) {
        // Progress is noted at steps 0, 1000, 2000 and so on.
        if (step % 1000 == 0)
            settings.noteWhere("step " + std::to_string(step) + " of " + std::to_string(steps));
        if (!fuzzer.step(problem)) {
            outcome.fail(problem);
            break;
        }
    }
    // Blocks are counted by TestedPlugin itself, not by the fuzzer.
    outcome.figures.callsFuzzed = fuzzer.calls();
    outcome.figure = counted(fuzzer.calls(), "call") + " (" + counted(fuzzer.requests(), "request") + ", " +
                     counted(TestedPlugin::blocksProcessed(), "block") + ", " +
                     counted(fuzzer.eventLists(), "event list") + ", " + counted(fuzzer.restarts(), "restart") + ")";
    return outcome;
}

}  // namespace

std::unique_ptr<ValidationCheck> makeCallOrderFuzzCheck()
{
    return std::make_unique<CallOrderFuzzCheck>();
}
