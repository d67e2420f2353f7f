/*
 * Answers the effect's calls to its host from the values the session last told the effect, and
 * from a transport the input can reshape. The constructor puts the object in a file-level pointer
 * that the static callback reads, and the destructor clears it, so a call arriving with no host
 * alive gets 0. changeTransport overwrites one field per call. advance moves a rolling transport
 * on after each processed block.
 */
#include "FuzzHost.h"

#include "host/HostOpcodes.h"

#include <cmath>

namespace {

FuzzHost* currentHost = nullptr;

constexpr std::int32_t kHostVersion = 2400;
constexpr std::int32_t kPlayingFlags = kVstTransportPlaying | kVstPpqPosValid | kVstTempoValid | kVstBarsValid |
                                       kVstTimeSigValid;

}  // namespace

FuzzHost::FuzzHost()
{
    time_.sampleRate = sampleRate_;
    time_.tempo = 120.0;
    time_.timeSigNumerator = 4;
    time_.timeSigDenominator = 4;
    time_.flags = kPlayingFlags;
    currentHost = this;
}

FuzzHost::~FuzzHost()
{
    currentHost = nullptr;
}

VstIntPtr VST_CALL FuzzHost::callback(AEffect*, std::int32_t opcode, std::int32_t, VstIntPtr, void*, float)
{
    return currentHost ? currentHost->answer(opcode) : 0;
}

VstIntPtr FuzzHost::answer(std::int32_t opcode)
{
    switch (opcode) {
    case audioMasterVersion:
        return kHostVersion;
    case audioMasterGetTime:
        // A null answer tells the effect that no time information is available; case 7 of
        // changeTransport toggles this.
        return timeKnown_ ? reinterpret_cast<VstIntPtr>(&time_) : 0;
    case audioMasterTempoAt:
        return tempoAnswer_;
    case audioMasterGetSampleRate:
        // The rate goes back as an integer, so a NaN, infinite or huge rate is answered as 0;
        // 48000.5 is answered as 48000.
        return std::isfinite(sampleRate_) && std::fabs(sampleRate_) < 2e9f ? static_cast<VstIntPtr>(sampleRate_) : 0;
    case audioMasterGetBlockSize:
        return blockSize_;
    default:
        return 0;
    }
}

void FuzzHost::changeTransport(ByteReader& input)
{
    switch (input.byte() % 10) {
    case 0:
        time_.tempo = input.anyDouble();
        break;
    case 1:
        time_.ppqPos = input.anyDouble();
        break;
    case 2:
        time_.barStartPos = input.anyDouble();
        break;
    case 3:
        time_.flags = input.integer();
        break;
    case 4:
        time_.timeSigNumerator = input.integer();
        time_.timeSigDenominator = input.integer();
        break;
    case 5:
        time_.samplePos = input.anyDouble();
        time_.sampleRate = input.anyDouble();
        break;
    case 6:
        tempoAnswer_ = input.wideInteger();
        break;
    case 7:
        timeKnown_ = !timeKnown_;
        break;
    case 8:
        // Playing from a bar start, moving on with every block.
        rolling_ = true;
        time_.flags = kPlayingFlags;
        // The position lands on a multiple of four quarter notes: a byte of 19 gives 19 % 16 = 3,
        // so ppqPos is 12.
        time_.ppqPos = 4.0 * (input.byte() % 16);
        time_.barStartPos = time_.ppqPos;
        break;
    default:
        rolling_ = false;
        time_.flags &= ~kVstTransportPlaying;
        break;
    }
}

void FuzzHost::advance(std::int32_t frames)
{
    // A zero, negative or NaN rate would make the step in beats infinite or NaN, so the transport
    // stays put.
    if (!rolling_ || frames <= 0 || !(sampleRate_ > 0.0f))
        return;
    time_.samplePos += frames;
    // At 44100 Hz and 120 beats per minute, 22050 frames move ppqPos by 22050 / 44100 * 120 / 60 =
    // 1 beat.
    time_.ppqPos += frames / static_cast<double>(sampleRate_) * time_.tempo / 60.0;
    const double bars = std::floor(time_.ppqPos / 4.0);
    // A tempo from the input can make ppqPos infinite or NaN; the bar start then keeps its last
    // value.
    if (std::isfinite(bars))
        time_.barStartPos = bars * 4.0;
}
