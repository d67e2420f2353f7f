/*
 * Host-facing code shared by both modulation effects: construction and resume pick the sample rate
 * and build a fresh TremoloOscillator from the live parameters, and a countdown keeps the host
 * tempo current. Control changes on MIDI channel 1 set parameters, and program changes select
 * programs. modulate fills each run of oscillator values in per-frame order: tempo countdown, then
 * bar restart, then oscillator. The frames between those events go to the oscillator in single
 * tickRun calls.
 */
#include "ModulationEffect.h"

#include "host/ValueText.h"

namespace {

// Host tempos beyond this are taken as no tempo: they would drive the wavetables far
// outside their range.
constexpr float kMaxTempo = 100000.0f;

// Controller number to parameter, for the control changes the effects follow.
std::int32_t parameterForController(int controller)
{
    switch (controller) {
    case 1:
        return kFreqNote;
    case 7:
        return kLevel;
    case 8:
        return kDepth;
    case 9:
        return kOscWave;
    case 10:
        return kTempoSync;
    case 11:
        return kHostSync;
    default:
        // Unmapped controllers return -1, which handleMidi skips.
        return -1;
    }
}

}  // namespace

ModulationEffect::ModulationEffect(audioMasterCallback host, const char* effectName, std::int32_t uniqueId)
    : ParameterEffect(host, kModDefaults, kModParameterNames, kModParameterLabels, effectName, uniqueId,
                      kVendorVersion)
{
    fillProgram(1, kTempoSyncProgram, "Tempo-Sync");
    fillProgram(0, kFrequencyProgram, "Frequency");

    const float rate = currentSampleRate();
    // Rates of 11025 or below, including a host that reports 0, are replaced by 44100.
    effectRate_ = rate > 11025.0f ? rate : 44100.0f;
    // Built with hostTempo_ still at its initial kDefaultTempo.
    oscillator_ = makeOscillator();
}

ModulationEffect::~ModulationEffect() = default;

std::unique_ptr<TremoloOscillator> ModulationEffect::makeOscillator()
{
    return std::make_unique<TremoloOscillator>(effectRate_, live(kFreqNote), hostTempo_, live(kOscWave), random_);
}

float ModulationEffect::queryTempo(float fallback)
{
    // The raw host value is scaled by 0.0001, so 1200000 gives 120 beats per minute.
    const float tempo = static_cast<float>(hostTempoAt(0)) * 0.0001f;
    // Zero, negative and NaN tempos fail the test and give fallback.
    return tempo > 0.0f && tempo <= kMaxTempo ? tempo : fallback;
}

void ModulationEffect::copyParameterDisplay(std::int32_t index, char* text)
{
    if (index < 0 || index >= kModParameterCount)
        return;
    const float value = live(index);
    switch (index) {
    case kFreqNote:
        // Shown in hertz in both modes, so 0.5 reads 15.
        formatFloat(value * kMaxFrequencyHz, text);
        break;
    case kOscWave:
        // Reads the wave last stored by the oscillator, not the live parameter.
        oscillator_->waveName(text);
        break;
    case kTempoSync:
    case kHostSync:
        formatOnOff(value, text);
        break;
    case kDepth:
        formatFloat(value * 100.0f, text);
        break;
    case kLevel:
        formatDecibels(value, text);
        break;
    default:
        break;
    }
}

void ModulationEffect::onResume()
{
    askForMidi();
    hostTempo_ = queryTempo(kDefaultTempo);
    const float rate = currentSampleRate();
    effectRate_ = rate > 11025.0f ? rate : 44100.0f;
    // A fresh oscillator: every waveform restarts from phase 0.
    oscillator_ = makeOscillator();
}

void ModulationEffect::onTempoKnownAfterResume()
{
    hostTempo_ = queryTempo(kDefaultTempo);
}

void ModulationEffect::handleMidi(const MidiMessage& message)
{
    switch (message.status) {
    case 0xB0: {
        const std::int32_t parameter = parameterForController(message.data1);
        // data2 of 0..127 maps to 0..1, and 127 gives exactly 1.
        if (parameter >= 0)
            setParameterValue(parameter, static_cast<float>(message.data2) / 127.0f);
        // Refreshes the editor even for controllers that set nothing.
        requestEditorUpdate();
        break;
    }
    case 0xE0:
        requestEditorUpdate();
        break;
    case 0xC0:
        // Program numbers at or past kModProgramCount are ignored.
        if (message.data1 < kModProgramCount)
            selectProgram(message.data1);
        break;
    default:
        break;
    }
}

bool ModulationEffect::isBarStart()
{
    return isBarStartAt(hostTimeInfo(kBarStartTimeFilter), firstBarLatch_);
}

void ModulationEffect::countTempoFrame()
{
    // Refreshes when the countdown reaches zero, with 120 as the fallback, then restarts it at
    // 1024.
    if (--tempoCountdown_ <= 0) {
        hostTempo_ = queryTempo(kRefreshDefaultTempo);
        tempoCountdown_ = kTempoInterval;
    }
}

void ModulationEffect::oscillate(const BlockState& block, float* out, std::int32_t count)
{
    // Free running turns the rate parameter into hertz (0.5 gives 15 Hz); sync passes it on as the
    // note value.
    if (block.freeRunning)
        oscillator_->tickRun(block.rate * kMaxFrequencyHz, hostTempo_, block.wave, false, out, count);
    else
        oscillator_->tickRun(block.rate, hostTempo_, block.wave, true, out, count);
}

void ModulationEffect::modulate(BlockState& block, std::int32_t start, std::int32_t count, float* out)
{
    std::int32_t i = 0;
    // Only the block's first run does the first frame's steps; later runs go on with the countdown
    // and the restart flag.
    if (start == 0) {
        countTempoFrame();
        if (block.hostSync) {
            // The time record is asked for once per block: within one call it does not
            // change. A second test on it answers what every later frame's would, and
            // leaves the latch as they would.
            const VstTimeInfo* time = hostTimeInfo(kBarStartTimeFilter);
            if (isBarStartAt(time, firstBarLatch_))
                oscillator_->resetPhase();
            // A one-frame block has no later frames to restart.
            block.restartLater = block.frames > 1 && isBarStartAt(time, firstBarLatch_);
        }
        oscillate(block, out, 1);
        i = 1;
    }
    while (i < count) {
        if (block.restartLater) {
            // Within a bar start's window every frame restarts the wave.
            countTempoFrame();
            oscillator_->resetPhase();
            oscillate(block, out + i, 1);
            ++i;
            continue;
        }
        // The frames before the countdown's next refresh.
        const std::int32_t quiet = tempoCountdown_ - 1 < count - i ? tempoCountdown_ - 1 : count - i;
        if (quiet > 0) {
            oscillate(block, out + i, quiet);
            tempoCountdown_ -= quiet;
            i += quiet;
            continue;
        }
        countTempoFrame();
        oscillate(block, out + i, 1);
        ++i;
    }
}

bool ModulationEffect::laneSafe(const float* inLeft, const float* inRight, const float* outLeft,
                                const float* outRight, std::int32_t frames)
{
    // Two ranges pass when they start at the same address or do not overlap over frames floats.
    const auto apart = [frames](const float* a, const float* b) {
        const auto x = reinterpret_cast<std::uintptr_t>(a);
        const auto y = reinterpret_cast<std::uintptr_t>(b);
        const auto bytes = static_cast<std::uintptr_t>(frames) * sizeof(float);
        return x == y || x + bytes <= y || y + bytes <= x;
    };
    // Inputs are only read, so the two inputs are not compared with each other.
    return apart(outLeft, inLeft) && apart(outLeft, inRight) && apart(outRight, inLeft) &&
           apart(outRight, inRight) && apart(outLeft, outRight);
}
