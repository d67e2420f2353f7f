// One plug-in of the win64 build as the editor test under wine meets it: the library,
// the editor's size and the raster's picture of it at the defaults, the rectangles that
// hold text, what the pointer does and what the host must hear of it, and every
// parameter's value at the end. Each plug-in's case is made in a file of its own, from
// the plug-in's headers and its bitmaps in PLUGIN_SOURCES.
#pragma once

#include "BmpSize.h"
#include "EditorGesture.h"
#include "RasterAgreement.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct PluginEditorCase {
    std::string name;     // as the test's name shows it
    std::string library;  // the file in the build's bin folder
    int width = 0;
    int height = 0;
    std::string rasterPicture;  // in the golden pictures' folder, without ".png"
    std::vector<ViewRect> texts;
    double textTolerancePercent = kTextTolerancePercent;
    std::vector<EditorGesture> gestures;
    // Where the gestures must have changed the picture besides the places clicked and
    // the places a drag ended.
    std::vector<ViewPoint> alsoRepainted;
    std::vector<float> finalValues;
    // What the Linux editor test does after the gestures besides: a fader drag with
    // shift held, text typed into the editor's field where it has one, and every
    // parameter's value after all that.
    std::optional<EditorGesture> fineDrag;
    std::optional<TypedText> typed;
    std::vector<float> finalValuesAfterAll;
    // What the case could not be made from (a bitmap it could not read); "" when whole.
    std::string problem;

    // The size of a skin, a BMP file at path under PLUGIN_SOURCES; 0 x 0, with the
    // reason added to problem, when it cannot be read.
    BmpSize skinSize(const std::string& path);
};

inline void PrintTo(const PluginEditorCase& c, std::ostream* os)
{
    *os << c.name;
}

PluginEditorCase tremoloEditorCase();
PluginEditorCase pannerEditorCase();
PluginEditorCase stepDelayEditorCase();
PluginEditorCase varispeedEditorCase();

// The area around a point which a control's repaint must change.
ViewRect around(ViewPoint p);
// A case's name as picture files take it: "vortrem".
std::string lowerCase(std::string text);
