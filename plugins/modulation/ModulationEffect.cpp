#include "ModulationEffect.h"

#include "host/ValueText.h"

namespace {

constexpr std::int32_t kMidiWantAll = 1;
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
        return -1;
    }
}

}  // namespace

ModulationEffect::ModulationEffect(audioMasterCallback host, const char* effectName, std::int32_t uniqueId)
    : SuiteEffect(host, kModProgramCount, kModParameterCount, effectName, uniqueId, kVendorVersion)
{
    selectProgram(1);
    for (std::int32_t i = 0; i < kModParameterCount; ++i)
        setParameterValue(i, kTempoSyncProgram[i]);
    current().rename("Tempo-Sync");
    selectProgram(0);
    for (std::int32_t i = 0; i < kModParameterCount; ++i)
        setParameterValue(i, kFrequencyProgram[i]);
    current().rename("Frequency");

    const float rate = currentSampleRate();
    effectRate_ = rate > 11025.0f ? rate : 44100.0f;
    oscillator_ = makeOscillator();
}

ModulationEffect::~ModulationEffect() = default;

std::unique_ptr<TremoloOscillator> ModulationEffect::makeOscillator()
{
    return std::make_unique<TremoloOscillator>(effectRate_, live(kFreqNote), hostTempo_, live(kOscWave), random_);
}

float ModulationEffect::queryTempo(float fallback)
{
    const float tempo = static_cast<float>(hostTempoAt(0)) * 0.0001f;
    return tempo > 0.0f && tempo <= kMaxTempo ? tempo : fallback;
}

void ModulationEffect::setParameterValue(std::int32_t index, float value)
{
    if (Parameters::has(index))
        parameters_.store(currentProgram(), index, value);
    notifyEditor(index, value);
}

float ModulationEffect::parameterValue(std::int32_t index)
{
    return parameters_.valueAt(index);
}

void ModulationEffect::selectProgram(std::int32_t program)
{
    if (!Parameters::hasProgram(program))
        return;
    SuiteEffect::selectProgram(program);
    for (std::int32_t i = 0; i < kModParameterCount; ++i)
        setParameterValue(i, parameters_.program(program).value(static_cast<std::size_t>(i)));
}

void ModulationEffect::renameProgram(char* name)
{
    current().rename(name);
}

void ModulationEffect::copyProgramName(char* text)
{
    current().copyDisplayName(text, currentProgram());
}

void ModulationEffect::copyParameterLabel(std::int32_t index, char* text)
{
    if (Parameters::has(index))
        valuetext::copyText(text, kModParameterLabels[index], 9);
}

void ModulationEffect::copyParameterName(std::int32_t index, char* text)
{
    if (Parameters::has(index))
        valuetext::copyText(text, kModParameterNames[index], 9);
}

void ModulationEffect::copyParameterDisplay(std::int32_t index, char* text)
{
    const float value = parameters_.valueAt(index);
    switch (index) {
    case kFreqNote:
        formatFloat(value * kMaxFrequencyHz, text);
        break;
    case kOscWave:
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

void ModulationEffect::onSuspend() {}

void ModulationEffect::onResume()
{
    hostWantEvents(kMidiWantAll);
    hostTempo_ = queryTempo(kDefaultTempo);
    const float rate = currentSampleRate();
    effectRate_ = rate > 11025.0f ? rate : 44100.0f;
    // A fresh oscillator: every waveform restarts from phase 0.
    oscillator_ = makeOscillator();
}

std::int32_t ModulationEffect::handleEvents(VstEvents* events)
{
    const std::int32_t count = events->numEvents;
    VstEvent* const* list = &events->events[0];
    for (std::int32_t i = 0; i < count; ++i) {
        const VstEvent* event = list[i];
        if (!event || event->type != kVstMidiType)
            continue;
        const auto* midi = reinterpret_cast<const VstMidiEvent*>(event);
        const int status = static_cast<unsigned char>(midi->midiData[0]) & 0xF0;
        switch (status) {
        case 0xB0: {
            const std::int32_t parameter = parameterForController(static_cast<unsigned char>(midi->midiData[1]));
            if (parameter >= 0)
                setParameterValue(parameter, static_cast<signed char>(midi->midiData[2]) / 127.0f);
            requestEditorUpdate();
            break;
        }
        case 0xE0:
            requestEditorUpdate();
            break;
        case 0xC0: {
            const std::int32_t program = static_cast<unsigned char>(midi->midiData[1]) & 0x7F;
            if (program < kModProgramCount)
                selectProgram(program);
            break;
        }
        default:
            break;
        }
    }
    return 1;
}

bool ModulationEffect::copyProgramTo(std::int32_t destination)
{
    if (!Parameters::hasProgram(destination))
        return false;
    parameters_.program(destination).copyFrom(current());
    return true;
}

bool ModulationEffect::isBarStart()
{
    return isBarStartAt(hostTimeInfo(kBarStartTimeFilter), firstBarLatch_);
}

void ModulationEffect::formatOnOff(float value, char* text)
{
    valuetext::copyText(text, value >= 0.5f ? "   On   " : "   Off  ", 9);
}
