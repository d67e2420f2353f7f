/*
 * Checks a screen capture against a PNG drawn by the software raster. It reads the PNG, then
 * counts the pixels that differ outside and inside the text rectangles and prints the counts. It
 * records a failure unless none differ outside and the inside share stays under the tolerance.
 */
#include "RasterAgreement.h"

#include "platform/raster/PngFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

TextDifference expectAgreesWithRaster(const PpmImage& capture, const std::string& rasterPicture,
                                      const std::vector<ViewRect>& texts, double textTolerancePercent)
{
    const std::optional<Canvas> raster = readPng(rasterPicture);
    EXPECT_TRUE(raster.has_value()) << "cannot read the raster's picture " << rasterPicture;
    if (!raster)
        return {};
    const TextDifference difference = compareOutsideText(capture, fromCanvas(*raster), texts);
    std::printf("against the raster: %d pixels differ outside the text, %d of %d inside (%.1f %%)\n",
                difference.outside, difference.inside, difference.textArea, difference.insidePercent());
    EXPECT_EQ(difference.outside, 0) << "against " << rasterPicture;
    EXPECT_LT(difference.insidePercent(), textTolerancePercent) << "against " << rasterPicture;
    return difference;
}
