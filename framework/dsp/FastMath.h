// Polynomial sine, cosine and arcsine (Abramowitz and Stegun 4.3.96, 4.3.97, 4.3.99
// and 4.4.45) for per-sample use where a library call would cost too much. The
// coefficients are float values; the double versions widen them.
#pragma once

#include <cmath>

// |x| <= pi/2, error within about 1e-7.
inline float fastSine(float x)
{
    const float s = x * x;
    return x * (1.0f + s * (-0.16666667f + s * (0.008333332f + s * (-0.000198409f + s * (2.7526e-6f + s * -2.39e-8f)))));
}

// The sine in double precision, for state that feeds a recursion running for many
// thousand samples.
inline double fastSineDouble(double x)
{
    const double s = x * x;
    return x * (1.0 + s * (double{-0.16666667f} +
                           s * (double{0.008333332f} +
                                s * (double{-0.000198409f} + s * (double{2.7526e-6f} + s * double{-2.39e-8f})))));
}

// |x| <= pi/2, error within about 3e-4: cheaper where a rougher sine will do.
inline float fastSineShort(float x)
{
    const float s = x * x;
    return x * (1.0f + s * (-0.16605f + s * 0.00761f));
}

// |x| <= pi/2, error within about 1e-7.
inline float fastCosine(float x)
{
    const float s = x * x;
    return 1.0f + s * (-0.5f + s * (0.04166664f + s * (-0.0013888397f + s * (0.0000247609f + s * -2.605e-7f))));
}

inline double fastCosineDouble(double x)
{
    const double s = x * x;
    return 1.0 + s * (double{-0.5f} + s * (double{0.04166664f} + s * (double{-0.0013888397f} +
                                            s * (double{0.0000247609f} + s * double{-2.605e-7f}))));
}

// 0 <= x <= 1, error within about 5e-5.
inline double fastArcsine(double x)
{
    return double{1.5707964f} - std::sqrt(1.0 - x) * (double{1.5707288f} + x * (double{-0.2121144f} +
                                                                             x * (double{0.074261f} + x * double{-0.0187293f})));
}
