// fxhost shot in a build without the software raster (Windows): refused with the reason.
#include "Commands.h"
#include "FxError.h"

void runShot(const Options&)
{
    throw failure("this build of fxhost draws no editors: take screenshots with the Linux build");
}
