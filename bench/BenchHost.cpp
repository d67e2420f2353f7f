#include "BenchHost.h"

#include "host/EffectOpcodes.h"
#include "host/HostOpcodes.h"
#include "host/VstEvents.h"

#include <cmath>

namespace {

// The host whose plug-in is being constructed; main's own calls come before the record exists.
thread_local BenchHost* constructing = nullptr;

}  // namespace

BenchHost::BenchHost(const std::string& pluginName, float sampleRate, std::int32_t blockSize, double bpm)
    : library_(std::make_unique<SharedLibrary>(pluginName + SharedLibrary::fileSuffix())),
      sampleRate_(sampleRate),
      blockSize_(blockSize),
      bpm_(bpm)
{
    auto entry = reinterpret_cast<AEffect*(VST_CALL*)(audioMasterCallback)>(library_->symbol("main"));
    if (!entry) {
        error_ = library_->isLoaded() ? "no main in " + pluginName : library_->error();
        return;
    }
    constructing = this;
    effect_ = entry(&BenchHost::callback);
    constructing = nullptr;
    if (!effect_) {
        error_ = "main refused";
        return;
    }
    effect_->user = this;
    std::uint32_t noise = 22222;
    for (int channel = 0; channel < 2; ++channel) {
        input_[channel].resize(static_cast<std::size_t>(blockSize));
        output_[channel].resize(static_cast<std::size_t>(blockSize));
        for (float& v : input_[channel]) {
            noise = noise * 1664525u + 1013904223u;
            v = static_cast<float>(noise >> 8) * (2.0f / 16777216.0f) - 1.0f;
        }
    }
    effect_->dispatcher(effect_, effOpen, 0, 0, nullptr, 0.0f);
    effect_->dispatcher(effect_, effSetSampleRate, 0, 0, nullptr, sampleRate);
    effect_->dispatcher(effect_, effSetBlockSize, 0, blockSize, nullptr, 0.0f);
    effect_->dispatcher(effect_, effMainsChanged, 0, 1, nullptr, 0.0f);
}

BenchHost::~BenchHost()
{
    if (effect_) {
        effect_->dispatcher(effect_, effMainsChanged, 0, 0, nullptr, 0.0f);
        effect_->dispatcher(effect_, effClose, 0, 0, nullptr, 0.0f);
    }
}

void BenchHost::setParameter(std::int32_t index, float value)
{
    effect_->setParameter(effect_, index, value);
}

void BenchHost::controlChange(int controller, int value)
{
    VstMidiEvent event{};
    event.type = kVstMidiType;
    event.byteSize = sizeof event;
    event.midiData[0] = static_cast<char>(0xB0);
    event.midiData[1] = static_cast<char>(controller);
    event.midiData[2] = static_cast<char>(value);
    VstEvents list{};
    list.numEvents = 1;
    list.events[0] = reinterpret_cast<VstEvent*>(&event);
    effect_->dispatcher(effect_, effProcessEvents, 0, 0, &list, 0.0f);
}

void BenchHost::processBlock()
{
    // The transport plays in 4/4 at the host tempo.
    const double ppq = samplePosition_ * bpm_ / (60.0 * sampleRate_);
    time_.samplePos = samplePosition_;
    time_.sampleRate = sampleRate_;
    time_.ppqPos = ppq;
    time_.tempo = bpm_;
    time_.barStartPos = std::floor(ppq / 4.0) * 4.0;
    time_.timeSigNumerator = 4;
    time_.timeSigDenominator = 4;
    time_.flags = kVstTransportPlaying | kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstTimeSigValid;
    float* inputs[2] = {input_[0].data(), input_[1].data()};
    float* outputs[2] = {output_[0].data(), output_[1].data()};
    effect_->processReplacing(effect_, inputs, outputs, blockSize_);
    samplePosition_ += blockSize_;
}

VstIntPtr VST_CALL BenchHost::callback(AEffect* effect, std::int32_t opcode, std::int32_t, VstIntPtr, void*, float)
{
    BenchHost* host = effect && effect->user ? static_cast<BenchHost*>(effect->user) : constructing;
    switch (opcode) {
    case audioMasterVersion:
        return 2400;
    case audioMasterGetTime:
        return host ? reinterpret_cast<VstIntPtr>(&host->time_) : 0;
    case audioMasterTempoAt:
        return host ? static_cast<VstIntPtr>(std::lround(host->bpm_ * 10000.0)) : 0;
    case audioMasterWantMidi:
        return 1;
    default:
        return 0;
    }
}
