#include "RecursiveSineOscillator.h"

#include "dsp/FastMath.h"

#include <algorithm>

RecursiveSineOscillator::RecursiveSineOscillator(float rate, float frequency)
    : frequency_(frequency), rate_(rate)
{
    const float w = frequency * kTwoPi / rate;
    coefficient_ = 2.0f * fastCosine(w);
    y1_ = fastSineDouble(w);
    y2_ = 0.0;
}

double RecursiveSineOscillator::setFrequency(float frequency)
{
    frequency_ = frequency > 0.0f ? frequency : kLowestFrequency;
    const float w = frequency_ * kTwoPi / rate_;
    coefficient_ = 2.0f * fastCosine(w);
    // The arcsine folds the phase reached into the rising half of the wave. y1 may have
    // drifted past 1, where the arcsine's square root would give NaN.
    const double reached = fastArcsine(std::min(y1_, 1.0));
    const double r = fastSineDouble(w + reached);
    const double phase = fastArcsine(r);
    y1_ = fastSineDouble(phase);
    y2_ = fastSineDouble(phase - w);
    return r;
}
