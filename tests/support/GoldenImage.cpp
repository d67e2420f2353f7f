/*
 * Compares a rendered canvas with a golden PNG pixel for pixel, or rewrites the golden file when
 * the environment switches recording on. A comparison reads the golden image, checks its size and
 * then builds a diff image. A missing golden, a size mismatch or any differing pixel writes the
 * actual picture to the output folder and fails with a message naming the files. A pixel mismatch
 * also writes the diff image.
 */
#include "GoldenImage.h"

#include "platform/raster/PngFile.h"

#include <cstdlib>
#include <filesystem>

namespace {

constexpr std::uint32_t Magenta = 0xFF00FF;

bool recording()
{
    const char* value = std::getenv("VORLAK_RECORD_GOLDEN");
    // Only the exact value "1" turns recording on; "true" or "yes" does not.
    return value != nullptr && std::string(value) == "1";
}

// A faded copy of the picture with the differing pixels in magenta.
Canvas diffImage(const Canvas& actual, const Canvas& expected, std::size_t& differing)
{
    // The diff takes the actual canvas's size, and expected is read at the same coordinates.
    // Callers must therefore check that both sizes match first.
    Canvas diff = Canvas::blank(actual.width, actual.height);
    differing = 0;
    for (std::int32_t y = 0; y < actual.height; ++y) {
        for (std::int32_t x = 0; x < actual.width; ++x) {
            const std::uint32_t a = actual.at(x, y);
            if (a != expected.at(x, y)) {
                diff.at(x, y) = Magenta;
                ++differing;
            } else {
                // Each channel is shifted right by 2 and masked so its bits stay in its own byte,
                // and then 0xBF is added per channel. A channel of 0xFF becomes 0xFE and a channel
                // of 0x00 becomes 0xBF, which gives a light, washed-out copy.
                diff.at(x, y) = ((a >> 2) & 0x3F3F3F) + 0xBFBFBF;
            }
        }
    }
    return diff;
}

}  // namespace

::testing::AssertionResult matchesGolden(const Canvas& canvas, const std::string& name)
{
    const std::filesystem::path golden = std::filesystem::path(VORLAK_GOLDEN_DIR) / (name + ".png");
    if (recording()) {
        // When recording there is no comparison, and the check fails only if the write fails.
        if (!writePng(golden.string(), canvas))
            return ::testing::AssertionFailure() << "cannot record " << golden;
        return ::testing::AssertionSuccess() << "recorded " << golden;
    }
    const std::filesystem::path outputDir(VORLAK_GOLDEN_OUTPUT_DIR);
    std::error_code ignored;
    // The error is ignored, and the writes below go ahead whatever happened.
    std::filesystem::create_directories(outputDir, ignored);
    const std::string actualPath = (outputDir / (name + ".actual.png")).string();

    const std::optional<Canvas> expected = readPng(golden.string());
    if (!expected) {
        // The actual picture is written so it can be inspected or copied in as the new golden.
        writePng(actualPath, canvas);
        return ::testing::AssertionFailure() << "no readable golden image " << golden << "; wrote " << actualPath
                                             << " (record with VORLAK_RECORD_GOLDEN=1)";
    }
    // The size is checked before diffImage, which indexes both canvases with the actual canvas's
    // dimensions.
    if (expected->width != canvas.width || expected->height != canvas.height) {
        writePng(actualPath, canvas);
        return ::testing::AssertionFailure() << name << ": size " << canvas.width << "x" << canvas.height
                                             << ", golden " << expected->width << "x" << expected->height
                                             << "; wrote " << actualPath;
    }
    std::size_t differing = 0;
    const Canvas diff = diffImage(canvas, *expected, differing);
    if (differing == 0)
        return ::testing::AssertionSuccess();
    const std::string diffPath = (outputDir / (name + ".diff.png")).string();
    writePng(actualPath, canvas);
    writePng(diffPath, diff);
    return ::testing::AssertionFailure() << name << ": " << differing << " pixels differ; wrote " << actualPath
                                         << " and " << diffPath;
}
