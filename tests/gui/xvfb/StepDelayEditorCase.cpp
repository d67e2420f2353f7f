// KZM: clicks on a step button, a black key and a check box, and a drag of the level
// fader, each control found from the editor's layout and the size of its skin.
#include "FaderTravel.h"
#include "HostLog.h"
#include "PluginEditorCase.h"

#include "StepDelayEditorLayout.h"
#include "StepDelayParameters.h"

#include <iterator>

namespace {

// The place of the control with the tag among places (the first place when none has it).
template <typename Place, std::size_t N>
const Place& placeOf(const Place (&places)[N], std::int32_t tag)
{
    for (const Place& place : places) {
        if (place.tag == tag)
            return place;
    }
    return places[0];
}

// The middle of a button whose skin holds its two frames one above the other.
ViewPoint buttonCentre(ViewPoint topLeft, const BmpSize& skin)
{
    return {topLeft.x + skin.width / 2, topLeft.y + skin.height / 4};
}

}  // namespace

PluginEditorCase stepDelayEditorCase()
{
    PluginEditorCase c;
    c.name = "KZM";
    c.library = "KZM.dll";
    c.width = 600;
    c.height = 250;
    c.rasterPicture = "stepdelay-editor-defaults";
    const BmpSize handle = c.skinSize("stepdelay/resources/129-fader-handle.bmp");
    const BmpSize blackKey = c.skinSize("stepdelay/resources/131-black-key.bmp");
    const BmpSize step = c.skinSize("stepdelay/resources/132-step-button.bmp");
    const BmpSize checkBox = c.skinSize("stepdelay/resources/133-check-box.bmp");

    // The fader's width is its handle's.
    const FaderPlace& levelPlace = placeOf(kFaderPlaces, kLevel);
    const ViewRect levelBounds{levelPlace.topLeft.x, levelPlace.topLeft.y, levelPlace.topLeft.x + handle.width,
                               levelPlace.topLeft.y + kFaderHeight};
    const FaderTravel level(levelBounds, handle.height);
    const int press = levelBounds.top + 15;
    const int drop = levelBounds.top + 45;

    // Step 2, the key C sharp and the random pattern check box, each off at the defaults.
    const std::int32_t secondStep = kFirstStep + 1;
    const ViewPoint secondStepTopLeft{kFirstStepTopLeft.x + kStepSpacing, kFirstStepTopLeft.y};
    const std::int32_t cSharp = kFirstKey + 1;
    c.gestures = {
        clickGesture("step 2", buttonCentre(secondStepTopLeft, step), {automateLine(secondStep, 1.0f)}),
        clickGesture("key C sharp", buttonCentre(placeOf(kKeyPlaces, cSharp).topLeft, blackKey),
                     {automateLine(cSharp, 1.0f)}),
        clickGesture("random pattern", buttonCentre(placeOf(kCheckBoxPlaces, kRandomPattern).topLeft, checkBox),
                     {automateLine(kRandomPattern, 1.0f)}),
        faderDrag("level drag", level, kLevel, press, drop),
    };
    c.finalValues.assign(std::begin(kStepDelayDefaults), std::end(kStepDelayDefaults));
    c.finalValues[secondStep] = 1.0f;
    c.finalValues[cSharp] = 1.0f;
    c.finalValues[kRandomPattern] = 1.0f;
    c.finalValues[kLevel] = level.valueAt(drop);
    c.fineDrag = fineFaderDrag("fine level drag", level, kLevel, drop, press);
    c.finalValuesAfterAll = c.finalValues;
    c.finalValuesAfterAll[kLevel] = level.fineValueAt(press, level.valueAt(drop));
    return c;
}
