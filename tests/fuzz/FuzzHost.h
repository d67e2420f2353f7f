// The host the fuzzer plays: it answers the effect's calls sensibly (its version, the
// sample rate and block size it set, a transport whose tempo, positions and flags the
// input may set to anything, a tempo answer the input chooses) and 0 to the rest. The
// callback is a plain function, so the host in use is one per process.
#pragma once

#include "ByteReader.h"

#include "host/AEffect.h"
#include "host/VstTimeInfo.h"

#include <cstdint>

class FuzzHost {
public:
    FuzzHost();
    ~FuzzHost();
    FuzzHost(const FuzzHost&) = delete;
    FuzzHost& operator=(const FuzzHost&) = delete;

    static VstIntPtr VST_CALL callback(AEffect* effect, std::int32_t opcode, std::int32_t index, VstIntPtr value,
                                       void* ptr, float opt);

    // What the host told the effect last, and answers when asked.
    void setSampleRate(float rate) { sampleRate_ = rate; }
    void setBlockSize(std::int32_t frames) { blockSize_ = frames; }
    float sampleRate() const { return sampleRate_; }

    // One transport field, or the tempo answer, from the input.
    void changeTransport(ByteReader& input);
    // A rolling transport moves on by a processed block, as a host's does.
    void advance(std::int32_t frames);

private:
    VstIntPtr answer(std::int32_t opcode);

    float sampleRate_ = 44100.0f;
    std::int32_t blockSize_ = 1024;
    VstTimeInfo time_{};
    bool timeKnown_ = true;
    bool rolling_ = false;
    VstIntPtr tempoAnswer_ = 1200000;  // 120 beats per minute, times 10000
};
