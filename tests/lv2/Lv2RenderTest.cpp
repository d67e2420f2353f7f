// Each LV2 plug-in renders what its VST 2 library renders under fxhost's way of hosting,
// bit for bit: the same input, settings, MIDI and transport (a host's time position sent
// once at the start, as a beat count or as bar and beat), at several rates and block
// sizes. Settings that follow the bar (host sync) make the bar starts fall on the same
// frames or the renders part.
#include "Lv2TestHost.h"
#include "StartPosition.h"
#include "VstRender.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

// The bundle name is also the suffix of the plug-in's URI in Lv2TestHost, and the library gets
// ".so" appended. The setup is shared with renderVst.
struct RenderCase {
    const char* label;
    const char* bundle;
    const char* library;
    RenderSetup setup;
    bool positionAsBarAndBeat = false;
    double seconds = 1.0;
};

// Parameter indices of the cases.
constexpr std::int32_t kModFreq = 0, kModWave = 1, kModTempoSync = 2, kModHostSync = 3, kModDepth = 4;
// Parameter indices for KZM, used in its cases only.
constexpr std::int32_t kKzmFeedback = 1, kKzmRandom = 30, kKzmMidiPitch = 32, kKzmMidiAll = 33;
constexpr std::int32_t kWibboCoarse = 0, kWibboDirection = 2, kWibboInterp = 5;

// Each onset gives a note-on at velocity 100 and a note-off 5000 frames later. For example,
// {0,61},{4000,62},{12000,61} sort to on 61@0, on 62@4000, off 61@5000, off 62@9000, on 61@12000,
// off 61@17000.
std::vector<MidiAt> notes(std::initializer_list<std::pair<std::int64_t, std::uint8_t>> onsets)
{
    std::vector<MidiAt> events;
    for (const auto& [frame, key] : onsets) {
        events.push_back({frame, {0x90, key, 100}});
        events.push_back({frame + 5000, {0x80, key, 0}});
    }
    // renderLv2 walks setup.midi once, front to back, so the list must be in frame order.
    std::sort(events.begin(), events.end(), [](const MidiAt& a, const MidiAt& b) { return a.frame < b.frame; });
    return events;
}

// Rates range from 22050 to 96000 and blocks from 1 to 4096, including sizes that do not divide
// the rate, such as 7, 100 and 333. The blocks-of-one case runs only 0.2 seconds.
const RenderCase kCases[] = {
    {"vorTremDefaults", "vortrem", "VORTREM", {44100.0, 512, {}, {}, {}}},
    {"vorTremSquareHostSyncMidBar", "vortrem", "VORTREM",
     {48000.0, 256, {{kModWave, 0.6f}, {kModTempoSync, 1.0f}, {kModHostSync, 1.0f}}, {}, {132.0, 4, 4, 3.5}}},
    {"vorTremSawHostSyncThreeFourAsBarAndBeat", "vortrem", "VORTREM",
     {44100.0, 100, {{kModWave, 0.3f}, {kModTempoSync, 1.0f}, {kModHostSync, 1.0f}, {kModFreq, 0.2f}}, {},
      {97.0, 3, 4, 7.25}},
     true},
    {"vorTremProgramAndControllersFromMidi", "vortrem", "VORTREM",
     {44100.0, 64, {}, {{0, {0xC0, 1}}, {3000, {0xB0, 1, 90}}, {20000, {0xB0, 7, 30}}}, {}}},
    {"vorTremSampleAndHoldAtBlocksOfOne", "vortrem", "VORTREM",
     {22050.0, 1, {{kModWave, 0.9f}, {kModDepth, 0.7f}}, {}, {}}, false, 0.2},
    {"vorPanDefaults", "vorpan", "VORPAN", {44100.0, 512, {}, {}, {}}},
    {"vorPanNiceSquareHostSync", "vorpan", "VORPAN",
     {96000.0, 4096, {{kModWave, 0.75f}, {kModTempoSync, 1.0f}, {kModHostSync, 1.0f}}, {}, {140.0, 6, 8, 2.0}}},
    {"vorPanSlowSine", "vorpan", "VORPAN", {44100.0, 333, {{kModFreq, 0.0333f}}, {}, {}}},
    {"kzmDefaults", "kzm", "KZM", {44100.0, 512, {}, {}, {}}},
    {"kzmRandomisedMidBar", "kzm", "KZM",
     {48000.0, 128, {{kKzmRandom, 1.0f}, {kKzmFeedback, 0.6f}}, {}, {90.0, 4, 4, 1.75}}},
    {"kzmMidiPlaysAll", "kzm", "KZM",
     {44100.0, 64, {{kKzmMidiAll, 1.0f}}, notes({{100, 60}, {9000, 64}, {21000, 67}}), {}}},
    {"kzmMidiTogglesKeys", "kzm", "KZM",
     {44100.0, 7, {{kKzmMidiPitch, 1.0f}}, notes({{0, 61}, {4000, 62}, {12000, 61}}), {}}},
    {"wibboDefaults", "wibbo", "WIBBO", {44100.0, 512, {}, {}, {}}},
    {"wibboBackwardsInterpolated", "wibbo", "WIBBO",
     {48000.0, 200, {{kWibboDirection, 0.0f}, {kWibboInterp, 1.0f}, {kWibboCoarse, 0.05f}}, {}, {}}},
    {"wibboControllers", "wibbo", "WIBBO",
     {44100.0, 64, {}, {{1000, {0xB0, 1, 100}}, {15000, {0xB0, 7, 20}}, {16000, {0xE0, 0, 64}}}, {}}},
};

// This mirrors how renderVst is fed: settings are written before activate and the position is
// queued once. A bundle that fails to load gives an empty signal, which the test catches by its
// size.
StereoSignal renderLv2(const RenderCase& c, const StereoSignal& input)
{
    const RenderSetup& setup = c.setup;
    Lv2TestHost host(LV2_BUNDLES, c.bundle, setup.sampleRate, setup.block);
    if (!host.ok())
        return {};
    for (const auto& [index, value] : setup.settings)
        host.setControl(static_cast<std::uint32_t>(index), value);
    host.activate();
    const TransportSetting& t = setup.transport;
    const Lv2TimePosition position =
        startPosition(t.bpm, t.beatsPerBar, t.beatUnit, t.startQuarters, c.positionAsBarAndBeat);
    // The position goes only into the first run's sequence, so in later blocks the plug-in must
    // advance time on its own.
    host.queuePosition(0, position);

    const std::size_t frames = input.left.size();
    StereoSignal output{std::vector<float>(frames), std::vector<float>(frames)};
    std::size_t nextMidi = 0;
    // The last block may be short. For example, 44100 frames at block 512 give 86 full blocks
    // (44032 frames) and a final one of 68.
    for (std::size_t start = 0; start < frames; start += static_cast<std::size_t>(setup.block)) {
        const std::size_t count = std::min(frames - start, static_cast<std::size_t>(setup.block));
        // Every event before the block's end is queued at its offset within the block. For
        // example, at block 64 an event at frame 3000 goes into the block starting at 2944, at
        // offset 56.
        for (; nextMidi < setup.midi.size() && setup.midi[nextMidi].frame < static_cast<std::int64_t>(start + count);
             ++nextMidi)
            host.queueMidi(static_cast<std::uint32_t>(setup.midi[nextMidi].frame - static_cast<std::int64_t>(start)),
                           setup.midi[nextMidi].bytes);
        // The pointers are offset into the whole buffers, so each block reads and writes only its
        // own slice.
        host.run(input.left.data() + start, input.right.data() + start, output.left.data() + start,
                 output.right.data() + start, static_cast<std::uint32_t>(count));
    }
    host.deactivate();
    return output;
}

// The first frame where the channels part, or -1.
long firstDifference(const std::vector<float>& a, const std::vector<float>& b)
{
    // memcmp compares bit patterns, so +0 against -0, or two different NaNs, count as a difference
    // where == would not.
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (std::memcmp(&a[i], &b[i], sizeof(float)) != 0)
            return static_cast<long>(i);
    }
    // When one signal is a prefix of the other, the length of the shorter one is reported.
    return a.size() == b.size() ? -1 : static_cast<long>(std::min(a.size(), b.size()));
}

class Lv2Render : public ::testing::TestWithParam<RenderCase> {};

TEST_P(Lv2Render, MatchesTheVstRenderBitForBit)
{
    const RenderCase& c = GetParam();
    // The frame count is truncated. For example, 22050 × 0.2 gives 4410.
    const auto frames = static_cast<std::size_t>(c.setup.sampleRate * c.seconds);
    // The fixed seed gives both renders the same noise input.
    const StereoSignal input = noiseSignal(frames, 20261213u);
    const StereoSignal vst = renderVst(std::string(c.library) + ".so", c.setup, input);
    const StereoSignal lv2 = renderLv2(c, input);
    // Sizes are asserted first: a render that failed to load is empty, and the comparisons below
    // would report a difference at frame 0 instead of naming the load failure.
    ASSERT_EQ(vst.left.size(), frames) << "the VST 2 library did not load";
    ASSERT_EQ(lv2.left.size(), frames) << "the LV2 bundle did not load";
    EXPECT_EQ(firstDifference(vst.left, lv2.left), -1);
    EXPECT_EQ(firstDifference(vst.right, lv2.right), -1);
    // A render that passes the input through unchanged would prove nothing.
    EXPECT_NE(firstDifference(vst.left, input.left), -1);
}

INSTANTIATE_TEST_SUITE_P(Cases, Lv2Render, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RenderCase>& info) { return std::string(info.param.label); });

}  // namespace
