// No plug-in allocates, releases memory or takes a lock while it processes, takes MIDI
// events or has parameters set, in its heaviest settings: every waveform with tempo and
// bar sync, the step delay randomising at bar starts and played from MIDI, the
// varispeed on both oscillators in both directions. The plug-ins are loaded as hosts
// load them; and again linked in, with their editor open and in use on a GUI thread.
#include "CountingAllocator.h"
#include "EditorUser.h"
#include "LinkedBitmapOffsets.h"
#include "LinkedEffects.h"
#include "Transport.h"

#include "host/AEffect.h"
#include "host/EffectOpcodes.h"
#include "host/HostOpcodes.h"
#include "host/VstEvents.h"
#include "gui/GuiPlatform.h"
#include "platform/SharedLibrary.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/raster/EmbeddedBitmaps.h"
#include "platform/raster/RasterSurface.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Entry = AEffect*(VST_CALL*)(audioMasterCallback);
using Settings = std::vector<std::pair<std::int32_t, float>>;

constexpr float kRate = 44100.0f;
constexpr std::int32_t kBlock = 512;
constexpr double kBpm = 120.0;
// Clicks, parameter changes and idles made in the editor while the audio thread runs.
constexpr int kEditorRounds = 100;

// The host's side, answered without allocating: version, a playing transport, tempo, MIDI.
Transport transport(kBpm, 4, 4, 0.0, kRate);

VstIntPtr VST_CALL answer(AEffect*, std::int32_t opcode, std::int32_t, VstIntPtr, void*, float)
{
    switch (opcode) {
    case audioMasterVersion:
        return 2400;
    case audioMasterGetTime:
        return reinterpret_cast<VstIntPtr>(&transport.current());
    case audioMasterTempoAt:
        return static_cast<VstIntPtr>(kBpm * 10000.0);
    case audioMasterWantMidi:
        return 1;
    default:
        return 0;
    }
}

VstMidiEvent midiEvent(int status, int data1, int data2)
{
    VstMidiEvent event{};
    event.type = kVstMidiType;
    event.byteSize = sizeof(VstMidiEvent);
    event.midiData[0] = static_cast<char>(status);
    event.midiData[1] = static_cast<char>(data1);
    event.midiData[2] = static_cast<char>(data2);
    return event;
}

struct Configuration {
    const char* name;
    const char* library;
    Settings settings;
    std::vector<VstMidiEvent> events;  // sent before every block
};

void PrintTo(const Configuration& c, std::ostream* os)
{
    *os << c.library << " " << c.name;
}

std::vector<Configuration> configurations()
{
    std::vector<Configuration> all;
    const std::vector<VstMidiEvent> modulationEvents{midiEvent(0xB0, 1, 40), midiEvent(0xB0, 8, 120),
                                                     midiEvent(0xE0, 0, 64), midiEvent(0xC0, 1, 0),
                                                     midiEvent(0xC0, 0, 0), midiEvent(0xB0, 11, 127)};
    const char* waves[] = {"sine", "saw", "nicesaw", "square", "nicesquare", "hold"};
    for (int w = 0; w < 6; ++w) {
        const float wave = 0.1f + 0.166f * static_cast<float>(w);
        for (const char* library : {"VORTREM", "VORPAN"}) {
            all.push_back({waves[w], library, {{1, wave}, {2, 1.0f}, {3, 1.0f}}, modulationEvents});
            all.push_back({waves[w], library, {{1, wave}, {0, 0.9f}}, {midiEvent(0xB0, 7, 100)}});
        }
    }
    Settings randomising{{30, 1.0f}, {31, 1.0f}};
    all.push_back({"random", "KZM", randomising, {midiEvent(0xB0, 7, 90), midiEvent(0xE0, 0, 64)}});
    Settings playedAll{{33, 1.0f}};
    all.push_back({"midiall", "KZM", playedAll,
                   {midiEvent(0x90, 60, 100), midiEvent(0x90, 64, 100), midiEvent(0x80, 60, 0), midiEvent(0xC0, 0, 0)}});
    Settings toggled{{32, 1.0f}, {30, 1.0f}};
    all.push_back({"midipitch", "KZM", toggled, {midiEvent(0x90, 61, 100), midiEvent(0x90, 61, 0)}});
    for (float coarse : {0.00862069f, 0.3f}) {
        for (float direction : {0.0f, 1.0f}) {
            for (float interpolation : {0.0f, 1.0f}) {
                all.push_back({coarse < 0.1f ? "folded" : "recursive", "WIBBO",
                               {{0, coarse}, {2, direction}, {5, interpolation}},
                               {midiEvent(0xB0, 105, 127), midiEvent(0xB0, 103, 70), midiEvent(0xE0, 0, 64)}});
            }
        }
    }
    return all;
}

// The same effect linked into the test, and where its bitmaps are.
struct LinkedEffect {
    Entry entry;
    std::int32_t bitmapIdOffset;
};

LinkedEffect linkedEffect(const char* library)
{
    if (std::strcmp(library, "VORTREM") == 0)
        return {&linkedTremoloMain, kTremoloBitmapOffset};
    if (std::strcmp(library, "VORPAN") == 0)
        return {&linkedPannerMain, kPannerBitmapOffset};
    if (std::strcmp(library, "KZM") == 0)
        return {&linkedStepDelayMain, kStepDelayBitmapOffset};
    return {&linkedVarispeedMain, kVarispeedBitmapOffset};
}

class Allocations : public ::testing::TestWithParam<Configuration> {
protected:
    void SetUp() override
    {
        for (int channel = 0; channel < 2; ++channel) {
            input[channel].assign(kBlock, 0.0f);
            output[channel].assign(kBlock, 0.0f);
        }
        for (int i = 0; i < kBlock; ++i) {
            input[0][static_cast<std::size_t>(i)] = 0.5f * std::sin(0.05f * static_cast<float>(i));
            input[1][static_cast<std::size_t>(i)] = 0.25f * std::cos(0.03f * static_cast<float>(i));
        }
        transport.at(0);
    }
    // Creates the effect and readies it for processing, as hosts do.
    void start(Entry entry)
    {
        ASSERT_NE(entry, nullptr);
        // Creating the effect allocates: proof that the count sees into the library.
        allocations::startCounting();
        effect = entry(answer);
        ASSERT_GT(allocations::stopCounting().allocations, 0);
        ASSERT_NE(effect, nullptr);
        dispatch(effOpen);
        dispatch(effSetSampleRate, 0, 0, nullptr, kRate);
        dispatch(effSetBlockSize, 0, kBlock);
        dispatch(effMainsChanged, 0, 1);
    }
    void startLibrary()
    {
        ASSERT_TRUE(library.isLoaded()) << library.error();
        start(reinterpret_cast<Entry>(library.symbol("main")));
    }
    void TearDown() override
    {
        if (effect)
            dispatch(effClose);
    }
    VstIntPtr dispatch(std::int32_t opcode, std::int32_t index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                       float opt = 0.0f)
    {
        return effect->dispatcher(effect, opcode, index, value, ptr, opt);
    }
    // Three seconds of audio: past a bar start at 120 bpm, through every step; then on
    // for as long as more answers true.
    allocations::Counts countWhileRunning(const std::function<bool()>& more = [] { return false; })
    {
        const Configuration& c = GetParam();
        struct {
            std::int32_t numEvents;
            VstIntPtr reserved;
            VstEvent* events[16];
        } list{};
        std::vector<VstMidiEvent> events = c.events;
        list.numEvents = static_cast<std::int32_t>(events.size());
        for (std::size_t i = 0; i < events.size(); ++i)
            list.events[i] = reinterpret_cast<VstEvent*>(&events[i]);
        float* inputs[2] = {input[0].data(), input[1].data()};
        float* outputs[2] = {output[0].data(), output[1].data()};

        allocations::startCounting();
        for (const auto& [index, value] : c.settings)
            effect->setParameter(effect, index, value);
        for (int block = 0; block < 3 * static_cast<int>(kRate) / kBlock || more(); ++block) {
            transport.at(static_cast<std::int64_t>(block) * kBlock);
            if (block % 8 == 0)
                dispatch(effProcessEvents, 0, 0, &list);
            if (block % 2 == 0)
                effect->processReplacing(effect, inputs, outputs, kBlock);
            else
                effect->process(effect, inputs, outputs, kBlock);
        }
        return allocations::stopCounting();
    }

    SharedLibrary library{std::string(GetParam().library) + SharedLibrary::fileSuffix()};
    AEffect* effect = nullptr;
    std::vector<float> input[2];
    std::vector<float> output[2];
};

TEST_P(Allocations, NoneWhileProcessing)
{
    ASSERT_NO_FATAL_FAILURE(startLibrary());
    const allocations::Counts counts = countWhileRunning();
    EXPECT_EQ(counts.allocations, 0);
    EXPECT_EQ(counts.locks, 0);
}

// The editor open, clicked, dragged and idled on a GUI thread while the audio thread
// runs: its notices and the host's parameter changes reach the audio thread without
// an allocation or a lock there.
TEST_P(Allocations, NoneWithTheEditorInUse)
{
    const LinkedEffect linked = linkedEffect(GetParam().library);
    HeadlessPlatform platform{[](std::int32_t width,
                                 std::int32_t height) { return std::make_unique<RasterSurface>(Canvas::blank(width, height)); },
                              [&](std::int32_t id) { return loadEmbeddedBitmap(id + linked.bitmapIdOffset); }};
    setGuiPlatform(&platform);
    start(linked.entry);
    if (HasFatalFailure()) {
        setGuiPlatform(nullptr);
        return;
    }
    allocations::Counts counts;
    int rounds = 0;
    {
        EditorUser user(*effect, platform);
        user.start();
        counts = countWhileRunning([&] { return user.rounds() < kEditorRounds; });
        rounds = user.stop();
    }
    dispatch(effClose);
    effect = nullptr;
    setGuiPlatform(nullptr);
    EXPECT_GE(rounds, kEditorRounds) << "the editor did not open";
    EXPECT_EQ(counts.allocations, 0);
    EXPECT_EQ(counts.locks, 0);
}

INSTANTIATE_TEST_SUITE_P(Plugins, Allocations, ::testing::ValuesIn(configurations()),
                         [](const ::testing::TestParamInfo<Configuration>& info) {
                             return std::string(info.param.library) + "_" + info.param.name + "_" +
                                    std::to_string(info.index);
                         });

TEST(CountingAllocator, SeesTheThreadsAllocationsAndLocks)
{
    void* (*volatile allocate)(std::size_t) = &std::malloc;
    std::mutex mutex;
    allocations::startCounting();
    void* block = allocate(16);
    std::free(block);
    mutex.lock();
    mutex.unlock();
    const allocations::Counts counts = allocations::stopCounting();
    EXPECT_EQ(counts.allocations, 2);
    EXPECT_EQ(counts.locks, 1);
}

TEST(CountingAllocator, LeavesOtherThreadsOut)
{
    std::atomic<int> stage{0};
    std::thread other([&] {
        while (stage.load() != 1)
            std::this_thread::yield();
        std::free(std::malloc(16));
        stage.store(2);
    });
    allocations::startCounting();
    stage.store(1);
    while (stage.load() != 2)
        std::this_thread::yield();
    const allocations::Counts counts = allocations::stopCounting();
    other.join();
    EXPECT_EQ(counts.allocations, 0);
}

}  // namespace
