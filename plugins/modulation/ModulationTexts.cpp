/*
 * Formats the editor's frequency and note readouts into caller buffers.
 */
#include "ModulationTexts.h"

#include "ModulationParameters.h"
#include "NoteValue.h"

#include "host/ValueText.h"

#include <cstdio>

void frequencyText(float value, char* text)
{
    // A null text writes nothing; snprintf writes at most 16 bytes.
    if (text)
        std::snprintf(text, 16, "%1.1f Hz", static_cast<double>(value * kMaxFrequencyHz));
}

void noteValueText(float value, char* text)
{
    valuetext::copyText(text, noteNameOf(noteIndexFor(value)), 8);
}
