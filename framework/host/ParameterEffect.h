// The parameter and program layer the plug-ins of the suite share: the live values and
// program records, the host's parameter and program requests, the names and labels from
// a plug-in's tables, the MIDI event loop and the editor notices. A plug-in states its
// tables, fills its programs, and says what it does with a MIDI message and how it
// displays a value.
#pragma once

#include "HostEditor.h"
#include "MidiMessage.h"
#include "ParameterBank.h"
#include "SuiteEffect.h"
#include "ValueText.h"

#include <cstddef>
#include <cstdint>

template <std::size_t ParameterCount, std::size_t ProgramCount>
class ParameterEffect : public SuiteEffect {
public:
    using Parameters = ParameterBank<ParameterCount, ProgramCount>;
    using Program = typename Parameters::Program;
    using Values = float[ParameterCount];
    using Texts = const char* const[ParameterCount];

    // Room for the longest fixed text of the suite ("Backwards") and its terminator.
    static constexpr int kFixedTextBytes = 10;

    // Into the current program and the live value; the editor is told when it changed.
    // An index that is no parameter's is ignored.
    void setParameterValue(std::int32_t index, float value) final
    {
        if (!Parameters::has(index))
            return;
        // Without an editor no one asks whether the value changed.
        if (HostEditor* view = editor()) {
            if (parameters_.storeChanged(programIndex(), index, value))
                view->noteParameterChange(index);
        } else {
            parameters_.store(programIndex(), index, value);
        }
    }
    float parameterValue(std::int32_t index) final { return parameters_.valueAt(index); }
    // Makes the program current and passes each of its values through setParameterValue.
    void selectProgram(std::int32_t program) final
    {
        if (!Parameters::hasProgram(program))
            return;
        SuiteEffect::selectProgram(program);
        for (std::size_t i = 0; i < ParameterCount; ++i)
            setParameterValue(static_cast<std::int32_t>(i), parameters_.program(program).value(i));
    }
    void renameProgram(char* name) final { current().rename(name); }
    void copyProgramName(char* text) final { current().copyDisplayName(text, programIndex()); }
    void copyParameterName(std::int32_t index, char* text) final
    {
        if (Parameters::has(index))
            valuetext::copyText(text, names_[index], kFixedTextBytes);
    }
    void copyParameterLabel(std::int32_t index, char* text) final
    {
        if (Parameters::has(index))
            valuetext::copyText(text, labels_[index], kFixedTextBytes);
    }
    // The whole current program (values and name) over another.
    bool copyProgramTo(std::int32_t destination) final
    {
        if (!Parameters::hasProgram(destination))
            return false;
        parameters_.program(destination).copyFrom(current());
        return true;
    }
    // Every MIDI event of the list, in list order; other events are skipped.
    std::int32_t handleEvents(VstEvents* events) final
    {
        const std::int32_t count = events->numEvents;
        VstEvent* const* list = &events->events[0];
        for (std::int32_t i = 0; i < count; ++i) {
            const VstEvent* event = list[i];
            if (event && event->type == kVstMidiType)
                handleMidi(MidiMessage::from(*reinterpret_cast<const VstMidiEvent*>(event)));
        }
        return 1;
    }

    // "   On   " from 0.5 up, else "   Off  ".
    void formatOnOff(float value, char* text)
    {
        valuetext::copyText(text, value >= 0.5f ? "   On   " : "   Off  ", kFixedTextBytes);
    }

protected:
    // Every program record and the live values start at defaults.
    ParameterEffect(audioMasterCallback host, const Values& defaults, const Texts& names, const Texts& labels,
                    const char* effectName, std::int32_t uniqueId, std::int32_t vendorVersion)
        : SuiteEffect(host, static_cast<std::int32_t>(ProgramCount), static_cast<std::int32_t>(ParameterCount),
                      effectName, uniqueId, vendorVersion),
          parameters_(defaults),
          names_(names),
          labels_(labels)
    {
    }

    // What a constructor does for each of its programs: select it, set every value, name it.
    void fillProgram(std::int32_t program, const Values& values, const char* name)
    {
        selectProgram(program);
        for (std::size_t i = 0; i < ParameterCount; ++i)
            setParameterValue(static_cast<std::int32_t>(i), values[i]);
        current().rename(name);
    }

    // The value processing reads; index must be a parameter's.
    float live(std::int32_t index) const { return parameters_.live(index); }
    Program& current() { return parameters_.program(programIndex()); }

    // Something the editor shows changed without a parameter write: it repaints at idle.
    void requestEditorUpdate()
    {
        if (HostEditor* view = editor())
            view->noteUpdate();
    }

    // One MIDI message, in the order of the host's list.
    virtual void handleMidi(const MidiMessage& message) = 0;

private:
    // With one program there is nothing to look up.
    std::int32_t programIndex()
    {
        if constexpr (ProgramCount == 1)
            return 0;
        else
            return EffectCore::currentProgram();
    }

    Parameters parameters_;
    const char* const* names_;
    const char* const* labels_;
};
