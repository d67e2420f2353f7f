// Wibbo: clicks on the direction and interpolation buttons and a drag of the depth
// fader; the frequency field holds text, and takes 12.5 Hz typed into it.
#include "FaderTravel.h"
#include "HostLog.h"
#include "PluginEditorCase.h"

#include "VarispeedEditor.h"
#include "TypedFrequency.h"
#include "VarispeedParameters.h"

#include <iterator>

PluginEditorCase varispeedEditorCase()
{
    PluginEditorCase c;
    c.name = "Wibbo";
    c.library = "WIBBO.dll";
    c.width = 300;
    c.height = 240;
    c.rasterPicture = "varispeed-editor-defaults";
    c.texts = {VarispeedEditor::kFrequencyBounds};
    const int handle = c.skinSize("varispeed/resources/130-fader-handle.bmp").height;
    const FaderTravel depth(VarispeedEditor::kDepthBounds, handle);
    const int press = VarispeedEditor::kDepthBounds.top + 27;
    const int drop = VarispeedEditor::kDepthBounds.top + 87;
    c.gestures = {
        // Forwards at the defaults: the click turns it backwards.
        clickGesture("direction button", centreOf(VarispeedEditor::kDirectionBounds),
                     {automateLine(kDirection, 0.0f)}),
        clickGesture("interpolation button", centreOf(VarispeedEditor::kInterpolationBounds),
                     {automateLine(kInterpolation, 1.0f)}),
        faderDrag("depth drag", depth, kDepth, press, drop),
    };
    c.finalValues.assign(std::begin(kVarispeedDefaults), std::end(kVarispeedDefaults));
    c.finalValues[kDirection] = 0.0f;
    c.finalValues[kInterpolation] = 1.0f;
    c.finalValues[kDepth] = depth.valueAt(drop);
    c.fineDrag = fineFaderDrag("fine depth drag", depth, kDepth, drop, press);
    // 12.5 Hz: 12 coarse steps and half a hertz above the fine parameter's middle.
    const float coarse = static_cast<float>(12) * kEditorCoarseStep;
    c.typed = TypedText{VarispeedEditor::kFrequencyBounds, "12.5",
                        {automateLine(kCoarseFrequency, coarse), automateLine(kFineFrequency, 0.75f)}};
    c.finalValuesAfterAll = c.finalValues;
    c.finalValuesAfterAll[kDepth] = depth.fineValueAt(press, depth.valueAt(drop));
    c.finalValuesAfterAll[kCoarseFrequency] = coarse;
    c.finalValuesAfterAll[kFineFrequency] = 0.75f;
    return c;
}
