// Golden-image checks: a canvas against a PNG kept under tests/gui/golden, pixel for
// pixel. On a mismatch <name>.actual.png and <name>.diff.png (differing pixels magenta,
// the rest a faded copy) are written to the build's test-output folder. With
// VORLAK_RECORD_GOLDEN=1 in the environment the golden file is rewritten instead.
#pragma once

#include "platform/raster/Canvas.h"

#include <gtest/gtest.h>

#include <string>

::testing::AssertionResult matchesGolden(const Canvas& canvas, const std::string& name);
