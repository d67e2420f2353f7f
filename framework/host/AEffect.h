// The descriptor record shared with the host, its function types and flag bits.
#pragma once

#include <cstdint>

// Every function in the record and the host callback use the C calling convention.
#if defined(__i386__)
#define VST_CALL __attribute__((cdecl))
#else
#define VST_CALL
#endif

// Pointer-sized where the host interface passes addresses through integers.
using VstIntPtr = std::intptr_t;

// Declared ahead so the callback types below can name the record before it is defined.
struct AEffect;

extern "C" {
using audioMasterCallback = VstIntPtr(VST_CALL*)(AEffect* effect, std::int32_t opcode, std::int32_t index,
                                                 VstIntPtr value, void* ptr, float opt);
using AEffectDispatcherProc = VstIntPtr(VST_CALL*)(AEffect* effect, std::int32_t opcode, std::int32_t index,
                                                   VstIntPtr value, void* ptr, float opt);
using AEffectProcessProc = void(VST_CALL*)(AEffect* effect, float** inputs, float** outputs,
                                           std::int32_t sampleFrames);
using AEffectSetParameterProc = void(VST_CALL*)(AEffect* effect, std::int32_t index, float value);
using AEffectGetParameterProc = float(VST_CALL*)(AEffect* effect, std::int32_t index);
}

// Four-character codes keep the first character in the most significant byte.
constexpr std::int32_t fourCharCode(const char (&code)[5])
{
    // Each character goes through unsigned char so that a high-bit character does not sign-extend
    // over the other bytes; "ABCD" becomes 0x41424344.
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) << 24) |
                                     (static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 16) |
                                     (static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 8) |
                                     static_cast<std::uint32_t>(static_cast<unsigned char>(code[3])));
}

// EffectCore writes this into the record at construction and sets it to 0 in its destructor.
constexpr std::int32_t kEffectMagic = fourCharCode("VstP");

// The host reads this record by its layout, so fields keep their order and sizes; future only pads
// the record, and EffectCore zeroes all of it before filling it.
struct AEffect {
    std::int32_t magic;
    AEffectDispatcherProc dispatcher;
    AEffectProcessProc process;
    AEffectSetParameterProc setParameter;
    AEffectGetParameterProc getParameter;
    std::int32_t numPrograms;
    std::int32_t numParams;
    std::int32_t numInputs;
    std::int32_t numOutputs;
    std::int32_t flags;
    VstIntPtr resvd1;
    VstIntPtr resvd2;
    std::int32_t initialDelay;
    std::int32_t realQualities;
    std::int32_t offQualities;
    float ioRatio;
    // EffectCore stores its own address here, and its destructor sets it back to null.
    void* object;
    void* user;
    std::int32_t uniqueID;
    std::int32_t version;
    AEffectProcessProc processReplacing;
    char future[60];
};

// Each value is a separate bit, so EffectCore::setFlag can set or clear one without touching the
// others; effFlagsHasEditor follows installEditor.
enum AEffectFlags : std::int32_t {
    effFlagsHasEditor = 1,
    effFlagsHasClip = 2,
    effFlagsHasVu = 4,
    effFlagsCanMono = 8,
    effFlagsCanReplacing = 16,
    effFlagsProgramChunks = 32,
    effFlagsIsSynth = 256,
    effFlagsNoSoundInStop = 512,
    effFlagsExtIsAsync = 1024,
    effFlagsExtHasBuffer = 2048,
};

// The default plugCategory gives Synth when effFlagsIsSynth is set and Unknown otherwise, so it
// never answers kPlugCategEffect.
enum PlugCategory : std::int32_t {
    kPlugCategUnknown = 0,
    kPlugCategEffect = 1,
    kPlugCategSynth = 2,
};
