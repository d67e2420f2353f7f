// Where each linked effect's bitmaps sit in a program that carries all four: every
// plug-in uses the same IDs in its own library, so a program embedding them all adds
// these offsets (see embed_suite_bitmaps in the build), and its bitmap loader adds them
// back for the effect whose editor is open.
#pragma once

#include <cstdint>

constexpr std::int32_t kTremoloBitmapOffset = 0;
constexpr std::int32_t kPannerBitmapOffset = 1000;
constexpr std::int32_t kStepDelayBitmapOffset = 2000;
constexpr std::int32_t kVarispeedBitmapOffset = 3000;
