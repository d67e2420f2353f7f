// A capture of a hosted editor against the picture the software raster drew of the same
// state: identical outside the rectangles holding text, and close within them, as the
// two systems draw the glyph shapes from different fonts and smoothing.
#pragma once

#include "PictureComparison.h"

#include <string>
#include <vector>

// How much of the text rectangles may differ, in percent of their area.
constexpr double kTextTolerancePercent = 20.0;

// Compares capture with the PNG picture at rasterPicture, reports the counts on stdout
// and adds a test failure for each way it disagrees; the counts.
TextDifference expectAgreesWithRaster(const PpmImage& capture, const std::string& rasterPicture,
                                      const std::vector<ViewRect>& texts,
                                      double textTolerancePercent = kTextTolerancePercent);
