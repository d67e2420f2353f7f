/*
 * Holds two process-wide atomic flags, both true at start, which the setters write and the queries
 * read from any thread without a data race.
 */
#include "RasterRoutines.h"

#include <atomic>

namespace {
std::atomic<bool> transparentBlitOn{true};
std::atomic<bool> alphaBlendOn{true};
}  // namespace

namespace RasterRoutines {

void setTransparentBlit(bool available) { transparentBlitOn = available; }
void setAlphaBlend(bool available) { alphaBlendOn = available; }
bool transparentBlitAvailable() { return transparentBlitOn; }
bool alphaBlendAvailable() { return alphaBlendOn; }

}  // namespace RasterRoutines
