// Sample-rate conversion in a build without libsoxr: only the rate the source has.
#include "RateConversion.h"

bool rateConversionAvailable()
{
    return false;
}

std::unique_ptr<AudioReader> convertRate(std::unique_ptr<AudioReader> source, int targetRate, std::string& error)
{
    if (source->format().sampleRate == targetRate)
        return source;
    error = "this build of fxhost does not convert sample rates (it needs libsoxr)";
    return nullptr;
}
