// The polynomial sine of the DSP kit in double precision, for the recursive oscillator's
// state: its results feed a recursion that runs for many thousand samples.
#pragma once

// |x| <= pi/2 (Abramowitz and Stegun 4.3.97), the float coefficients widened.
inline double fastSineDouble(double x)
{
    const double s = x * x;
    return x * (1.0 + s * (double{-0.16666667f} +
                           s * (double{0.008333332f} +
                                s * (double{-0.000198409f} + s * (double{2.7526e-6f} + s * double{-2.39e-8f})))));
}
