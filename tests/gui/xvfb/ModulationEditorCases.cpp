// vorTrem and vorPan share their editor: a click on the sawtooth button, one on the
// host-sync button and a drag of the level fader.
#include "FaderTravel.h"
#include "HostLog.h"
#include "PluginEditorCase.h"

#include "ModEditorLayout.h"
#include "ModulationParameters.h"

#include <iterator>

namespace {

PluginEditorCase modulationEditorCase(const char* name, const char* library, const char* bitmaps,
                                      const char* rasterPicture)
{
    PluginEditorCase c;
    c.name = name;
    c.library = library;
    c.width = 300;
    c.height = 200;
    c.rasterPicture = rasterPicture;
    c.texts = {kFrequencyDisplayBounds};
    // The display's box is little more than its glyphs, which the two systems shape
    // differently at this size: a third of its pixels differ.
    c.textTolerancePercent = 40.0;
    const int handle = c.skinSize(std::string("modulation/resources/") + bitmaps + "/129-fader-handle.bmp").height;
    const FaderTravel level(kLevelFaderBounds, handle);
    const int press = kLevelFaderBounds.top + 48;
    const int drop = kLevelFaderBounds.top + 66;

    const std::int32_t sine = 0;
    const std::int32_t sawtooth = 1;
    c.gestures = {
        // The buttons are one radio group: the sawtooth's sends its place's value.
        clickGesture("sawtooth button", centreOf(kWaveButtonBounds[sawtooth]),
                     {automateLine(kOscWave, kWaveButtonValues[sawtooth])}),
        clickGesture("host-sync button", centreOf(kHostSyncBounds), {automateLine(kHostSync, 1.0f)}),
        faderDrag("level drag", level, kLevel, press, drop),
    };
    // The sine button, lit at the defaults, goes out.
    c.alsoRepainted = {centreOf(kWaveButtonBounds[sine])};
    c.finalValues.assign(std::begin(kModDefaults), std::end(kModDefaults));
    c.finalValues[kOscWave] = kWaveButtonValues[sawtooth];
    c.finalValues[kHostSync] = 1.0f;
    c.finalValues[kLevel] = level.valueAt(drop);
    c.fineDrag = fineFaderDrag("fine level drag", level, kLevel, drop, press);
    c.finalValuesAfterAll = c.finalValues;
    c.finalValuesAfterAll[kLevel] = level.fineValueAt(press, level.valueAt(drop));
    return c;
}

}  // namespace

PluginEditorCase tremoloEditorCase()
{
    return modulationEditorCase("vorTrem", "VORTREM.dll", "vortrem", "vortrem-editor-at-defaults");
}

PluginEditorCase pannerEditorCase()
{
    return modulationEditorCase("vorPan", "VORPAN.dll", "vorpan", "vorpan-editor-at-defaults");
}
