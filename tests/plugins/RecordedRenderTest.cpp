// Every plug-in configuration renders the same samples as when its render was recorded,
// at block sizes 1, 7, 64 and 4096: each waveform free, tempo-synced and bar-synced
// through both gain laws, the step delay plain, randomised and played from MIDI, and
// the varispeed on both oscillators in both directions, with and without interpolation.
// Further configurations change parameters and the host's tempo between blocks, add to
// the output or process in place, and run without a transport.
// A render is recorded as a hash of its samples' bits, so any change of any sample
// shows. The libraries are loaded as hosts load them, on every target that runs tests.
//
// After a deliberate change of the sound, record again on the native build:
//   VORLAK_RECORD_RENDERS=1 build/linux-x64/bin/recorded_render_tests
// and commit tests/plugins/renders/RecordedRenders.inc with the change.
#include "TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct RecordedRender {
    const char* configuration;
    std::int32_t blockSize;
    std::uint64_t hash;
};

const RecordedRender kRecorded[] = {
#include "renders/RecordedRenders.inc"
};

constexpr float kRate = 44100.0f;
constexpr std::size_t kFrames = 66150;  // 1.5 s: past the bar start at 0.25 s
constexpr double kBpm = 120.0;
constexpr double kStartPpq = 3.5;
const std::int32_t kBlockSizes[] = {1, 7, 64, 4096};

struct TimedEvent {
    std::size_t frame;
    VstMidiEvent event;
};

// A parameter set by the host before the block holding the frame; kTempoChange as the
// index sets the tempo the host answers instead (value in beats per minute).
struct TimedSetting {
    std::size_t frame;
    std::int32_t index;
    float value;
};
constexpr std::int32_t kTempoChange = -1;

enum class Processing { replacing, adding, inPlace };

struct Configuration {
    std::string name;
    const char* library;
    std::vector<std::pair<std::int32_t, float>> settings;
    std::vector<TimedEvent> events;
    std::vector<TimedSetting> changes = {};
    Processing processing = Processing::replacing;
    // Without it the host answers no time record and no tempo.
    bool transport = true;
    // Where the transport starts, in quarter notes.
    double startPpq = kStartPpq;
};

void PrintTo(const Configuration& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<Configuration> configurations()
{
    std::vector<Configuration> all;
    const char* waves[] = {"sine", "saw", "nicesaw", "square", "nicesquare", "hold"};
    for (const char* library : {"VORTREM", "VORPAN"}) {
        for (int w = 0; w < 6; ++w) {
            const float wave = 0.1f + 0.166f * static_cast<float>(w);
            const std::string name = std::string(library) + " " + waves[w];
            all.push_back({name + " free", library, {{1, wave}, {0, 0.2f}}, {}});
            all.push_back({name + " synced", library, {{1, wave}, {2, 1.0f}}, {}});
            all.push_back({name + " synced hsync", library, {{1, wave}, {2, 1.0f}, {3, 1.0f}, {4, 0.7f}}, {}});
        }
    }
    const std::vector<TimedEvent> notes{{1000, midi::noteOn(60, 100)},
                                        {20000, midi::noteOn(64, 90)},
                                        {30001, midi::noteOff(60)},
                                        {45000, midi::noteOn(67, 127)},
                                        {52000, midi::controlChange(7, 100)}};
    for (const char* library : {"VORTREM", "VORPAN"}) {
        for (int w = 0; w < 6; ++w) {
            const float wave = 0.1f + 0.166f * static_cast<float>(w);
            const std::string name = std::string(library) + " " + waves[w];
            all.push_back({name + " free hsync shaped", library, {{1, wave}, {0, 0.2f}, {3, 1.0f}, {4, 0.7f}, {5, 0.8f}}, {}});
            all.push_back({name + " synced fast",
                           library,
                           {{1, wave}, {2, 1.0f}, {0, 0.05f}, {4, 0.9f}},
                           {},
                           {{3000, kTempoChange, 4000.0f}, {40000, kTempoChange, 90.0f}}});
        }
        const std::string name(library);
        all.push_back({name + " changes",
                       library,
                       {{1, 0.1f}, {0, 0.2f}},
                       {{7000, midi::controlChange(9, 40)},
                        {24000, midi::controlChange(1, 90)},
                        {60000, midi::programChange(1)}},
                       {{5000, 1, 0.266f},  {9000, 0, 0.5f},     {10000, 3, 1.0f},    {11000, 1, 0.432f},
                        {12000, 0, 0.3f},   {14000, 2, 1.0f},    {20000, 1, 0.598f},  {23000, 4, 0.4f},
                        {26000, 1, 0.764f}, {29000, 5, 0.6f},    {32000, 1, 0.93f},   {35000, 2, 0.0f},
                        {38000, 1, 0.1f},   {41000, 4, 1.0f},    {44000, 0, 0.9f},    {47000, 1, 0.432f},
                        {50000, 3, 0.0f},   {53000, kTempoChange, 150.0f},          {56000, 1, 0.1f},
                        {59000, 2, 1.0f},   {62000, 1, 0.764f}}});
        all.push_back({name + " nicesquare adding", library, {{1, 0.764f}, {0, 0.3f}, {4, 0.6f}, {5, 0.9f}}, {}, {},
                       Processing::adding});
        all.push_back({name + " sine inplace", library, {{1, 0.1f}, {2, 1.0f}, {3, 1.0f}, {4, 0.8f}, {5, 0.7f}}, {},
                       {}, Processing::inPlace});
        all.push_back({name + " sine synced hsync notime", library, {{1, 0.1f}, {2, 1.0f}, {3, 1.0f}}, {}, {},
                       Processing::replacing, false});
        all.push_back({name + " nicesaw synced hsync notime", library, {{1, 0.432f}, {2, 1.0f}, {3, 1.0f}}, {}, {},
                       Processing::replacing, false});
        // Sixteen cycles per beat at tempos where from every harmonic down to none
        // stays below half the rate, so that the last group of four harmonics holds
        // each number of sounding ones; with bar restarts.
        for (const auto& [wave, waveValue] : {std::pair<const char*, float>{"nicesaw", 0.432f}, {"nicesquare", 0.764f}}) {
            std::vector<TimedSetting> sweep;
            std::size_t frame = 3000;
            for (float bpm : {3846.0f, 6125.0f, 11025.0f, 15034.0f, 23625.0f, 55125.0f, 90000.0f, 4240.0f, 33075.0f,
                              12721.0f, 8704.0f, 120.0f}) {
                sweep.push_back({frame, kTempoChange, bpm});
                frame += 5000;
            }
            all.push_back({name + " " + wave + " synced hsync sweep", library,
                           {{1, waveValue}, {2, 1.0f}, {0, 0.05f}, {3, 1.0f}, {4, 0.9f}}, {}, sweep});
        }
    }
    all.push_back({"KZM default", "KZM", {}, {}});
    all.push_back({"KZM random", "KZM", {{30, 1.0f}, {31, 1.0f}}, {}});
    all.push_back({"KZM midiall", "KZM", {{33, 1.0f}}, notes});
    all.push_back({"KZM midipitch", "KZM", {{32, 1.0f}, {30, 1.0f}}, notes});
    all.push_back({"KZM shaped adding", "KZM", {{0, 0.8f}, {1, 0.6f}}, {}, {}, Processing::adding});
    all.push_back({"KZM changes",
                   "KZM",
                   {},
                   {{17000, midi::controlChange(7, 60)}},
                   {{5000, 1, 0.7f},
                    {9000, 15, 1.0f},
                    {12000, 6, 1.0f},
                    {15000, 0, 0.9f},
                    {20000, kTempoChange, 140.0f},
                    {25000, 30, 1.0f},
                    {30000, 14, 0.0f},
                    {35000, 31, 1.0f},
                    {40000, kTempoChange, 90.0f},
                    {45000, 30, 0.0f},
                    {50000, 1, 1.0f},
                    {55000, 33, 1.0f}}});
    all.push_back({"KZM notime", "KZM", {}, {}, {}, Processing::replacing, false});
    all.push_back({"KZM random inplace", "KZM", {{30, 1.0f}, {31, 1.0f}}, {}, {}, Processing::inPlace});
    // Starting inside a bar-start window, so that the first block of every size lies in
    // it, steps and fades included; from the first bar; a sounding second step, which
    // bar-start frames draw notes for; MIDI>All without keys; tempo changes between steps.
    const double inWindow = 4.05;
    all.push_back({"KZM bar start block", "KZM", {}, {}, {}, Processing::replacing, true, inWindow});
    all.push_back({"KZM bar start block random", "KZM", {{30, 1.0f}, {31, 1.0f}}, {}, {}, Processing::replacing, true,
                   inWindow});
    all.push_back({"KZM bar start block midiall", "KZM", {{33, 1.0f}}, notes, {}, Processing::replacing, true,
                   inWindow});
    all.push_back({"KZM bar start block midiall nokeys", "KZM", {{33, 1.0f}, {2, 0.0f}, {5, 0.0f}, {9, 0.0f}}, {},
                   {}, Processing::replacing, true, inWindow});
    all.push_back({"KZM bar start block midipitch step2", "KZM", {{32, 1.0f}, {15, 1.0f}, {1, 0.9f}}, notes, {},
                   Processing::replacing, true, inWindow});
    all.push_back({"KZM first bar", "KZM", {{15, 1.0f}}, {}, {}, Processing::replacing, true, 0.0});
    all.push_back({"KZM tempo changes",
                   "KZM",
                   {{16, 1.0f}, {20, 1.0f}},
                   {},
                   {{3000, kTempoChange, 200.0f},
                    {9001, kTempoChange, 60.0f},
                    {15000, kTempoChange, 4000.0f},
                    {21000, kTempoChange, 133.0f},
                    {33333, kTempoChange, 10.0f},
                    {45000, kTempoChange, 120.0f}},
                   Processing::adding});
    for (float coarse : {0.00862069f, 0.3f}) {
        for (float direction : {0.0f, 1.0f}) {
            for (float interpolation : {0.0f, 1.0f}) {
                all.push_back({std::string("WIBBO ") + (coarse < 0.1f ? "folded" : "recursive") +
                                   (direction > 0.5f ? " forwards" : " backwards") +
                                   (interpolation > 0.5f ? " interpolated" : ""),
                               "WIBBO",
                               {{0, coarse}, {2, direction}, {5, interpolation}, {3, 0.8f}},
                               {}});
            }
        }
    }
    all.push_back({"WIBBO changes",
                   "WIBBO",
                   {},
                   {{30000, midi::controlChange(104, 10)}},
                   {{4000, 3, 0.5f},
                    {8000, 0, 0.3f},
                    {12000, 2, 0.0f},
                    {16000, 5, 1.0f},
                    {20000, 1, 0.8f},
                    {24000, 0, 0.01f},
                    {28000, 2, 1.0f},
                    {32000, 4, 0.7f},
                    {36000, 0, 0.05f},
                    {40000, 5, 0.0f},
                    {44000, 0, 0.0f},
                    {44000, 1, 0.3f},
                    {50000, 0, 0.2f},
                    {54000, 1, 0.0f},
                    {58000, 2, 0.0f}}});
    all.push_back({"WIBBO adding interpolated", "WIBBO", {{5, 1.0f}, {3, 0.6f}, {4, 0.8f}}, {}, {}, Processing::adding});
    all.push_back({"WIBBO inplace backwards", "WIBBO", {{2, 0.0f}, {0, 0.3f}}, {}, {}, Processing::inPlace});
    // Direction and interpolation switched often, each block's first read wrapping by
    // the direction the block before left.
    all.push_back({"WIBBO direction changes",
                   "WIBBO",
                   {{3, 1.0f}, {0, 0.02f}},
                   {},
                   {{1000, 2, 0.0f},
                    {1001, 2, 1.0f},
                    {7000, 2, 0.0f},
                    {7007, 5, 1.0f},
                    {13000, 2, 1.0f},
                    {22050, 2, 0.0f},
                    {30000, 5, 0.0f},
                    {30100, 2, 1.0f},
                    {44100, 2, 0.0f},
                    {50000, 2, 1.0f},
                    {50001, 5, 1.0f},
                    {60000, 2, 0.0f}}});
    return all;
}

// Noise and a low sine, the same on every target.
StereoBuffer input()
{
    std::uint32_t state = 12345u;
    StereoBuffer buffer(kFrames);
    for (std::size_t i = 0; i < kFrames; ++i) {
        state = state * 1664525u + 1013904223u;
        const float noise = static_cast<float>(state >> 9) * (1.0f / 8388608.0f) - 0.5f;
        const float phase = static_cast<float>(i % 441) * (1.0f / 441.0f);
        const float triangle = phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
        buffer.left[i] = 0.4f * noise + 0.3f * triangle;
        buffer.right[i] = 0.3f * noise - 0.2f * triangle;
    }
    return buffer;
}

// FNV-1a over the bits of every sample, frame by frame, left before right.
std::uint64_t hashOf(const std::vector<float>& left, const std::vector<float>& right)
{
    std::uint64_t hash = 14695981039346656037ull;
    const auto add = [&hash](float sample) {
        std::uint32_t bits;
        std::memcpy(&bits, &sample, sizeof bits);
        for (int byte = 0; byte < 4; ++byte) {
            hash ^= (bits >> (8 * byte)) & 0xFFu;
            hash *= 1099511628211ull;
        }
    };
    for (std::size_t i = 0; i < left.size(); ++i) {
        add(left[i]);
        add(right[i]);
    }
    return hash;
}

// The configuration rendered in blocks of blockSize, each event and change landing in
// the block holding its frame.
std::uint64_t render(const Configuration& c, std::int32_t blockSize, const StereoBuffer& in)
{
    TestHost host(c.library);
    if (!host.startAndResume(kRate, blockSize))
        return 0;
    if (c.transport) {
        host.play(kBpm, 4, c.startPpq);
    } else {
        host.withoutTimeInfo();
        host.setTempo(0.0);
    }
    for (const auto& [index, value] : c.settings)
        host.setParameter(index, value);
    std::vector<float> left;
    std::vector<float> right;
    left.reserve(kFrames);
    right.reserve(kFrames);
    std::size_t nextEvent = 0;
    std::size_t nextChange = 0;
    StereoBuffer block(static_cast<std::size_t>(blockSize));
    for (std::size_t start = 0; start < kFrames; start += static_cast<std::size_t>(blockSize)) {
        const std::size_t frames = std::min(static_cast<std::size_t>(blockSize), kFrames - start);
        for (; nextChange < c.changes.size() && c.changes[nextChange].frame < start + frames; ++nextChange) {
            const TimedSetting& change = c.changes[nextChange];
            if (change.index == kTempoChange)
                host.setTempo(change.value);
            else
                host.setParameter(change.index, change.value);
        }
        // The events lie in blocks of their own at every block size.
        if (nextEvent < c.events.size() && c.events[nextEvent].frame < start + frames) {
            VstMidiEvent event = c.events[nextEvent].event;
            event.deltaFrames = static_cast<std::int32_t>(c.events[nextEvent].frame - start);
            host.sendEvents({event});
            ++nextEvent;
        }
        block.left.assign(in.left.begin() + static_cast<std::ptrdiff_t>(start),
                          in.left.begin() + static_cast<std::ptrdiff_t>(start + frames));
        block.right.assign(in.right.begin() + static_cast<std::ptrdiff_t>(start),
                           in.right.begin() + static_cast<std::ptrdiff_t>(start + frames));
        StereoBuffer out;
        if (c.processing == Processing::adding) {
            // Something in the outputs already, for the plug-in to add to.
            StereoBuffer before(frames);
            for (std::size_t i = 0; i < frames; ++i) {
                before.left[i] = 0.5f * block.right[i];
                before.right[i] = -0.25f * block.left[i];
            }
            out = host.processAdding(block, before);
        } else if (c.processing == Processing::inPlace) {
            out = block;
            host.processInPlace(out);
        } else {
            out = host.process(block);
        }
        left.insert(left.end(), out.left.begin(), out.left.end());
        right.insert(right.end(), out.right.begin(), out.right.end());
    }
    return hashOf(left, right);
}

class RecordedRenders : public ::testing::TestWithParam<Configuration> {};

TEST_P(RecordedRenders, SameSamplesAtEveryBlockSize)
{
    const Configuration& c = GetParam();
    static const StereoBuffer in = input();
    std::map<std::int32_t, std::uint64_t> recorded;
    for (const RecordedRender& r : kRecorded) {
        if (c.name == r.configuration)
            recorded[r.blockSize] = r.hash;
    }
    for (std::int32_t blockSize : kBlockSizes) {
        const std::uint64_t hash = render(c, blockSize, in);
        ASSERT_NE(hash, 0u) << c.library << " did not start";
        EXPECT_EQ(recorded.count(blockSize), 1u) << "no recorded render at block size " << blockSize;
        if (recorded.count(blockSize)) {
            EXPECT_EQ(hash, recorded[blockSize]) << "block size " << blockSize;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Plugins, RecordedRenders, ::testing::ValuesIn(configurations()),
                         [](const ::testing::TestParamInfo<Configuration>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 ch = ch == ' ' ? '_' : ch;
                             return name;
                         });

#ifdef VORLAK_RECORDED_RENDERS_FILE
// With VORLAK_RECORD_RENDERS=1, writes every configuration's renders as they are now.
TEST(RecordedRenders, RecordWhenAsked)
{
    const char* asked = std::getenv("VORLAK_RECORD_RENDERS");
    if (!asked || std::strcmp(asked, "1") != 0)
        GTEST_SKIP() << "set VORLAK_RECORD_RENDERS=1 to record";
    const StereoBuffer in = input();
    std::string text = "// Hashes of every configuration's render at each block size (see RecordedRenderTest.cpp).\n";
    for (const Configuration& c : configurations()) {
        for (std::int32_t blockSize : kBlockSizes) {
            char line[160];
            std::snprintf(line, sizeof line, "{\"%s\", %d, 0x%016llxull},\n", c.name.c_str(), blockSize,
                          static_cast<unsigned long long>(render(c, blockSize, in)));
            text += line;
        }
    }
    std::FILE* file = std::fopen(VORLAK_RECORDED_RENDERS_FILE, "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}
#endif

}  // namespace
