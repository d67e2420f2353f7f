// Process-wide switches for the raster's optional block transfers, so that tests can
// make transparentBlit and alphaBlend answer false, as on a system lacking them.
#pragma once

namespace RasterRoutines {

void setTransparentBlit(bool available);
void setAlphaBlend(bool available);
bool transparentBlitAvailable();
bool alphaBlendAvailable();

}  // namespace RasterRoutines
