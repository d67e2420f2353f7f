// The fast modulation sine: y[n] = 2 cos(w) y[n-1] - y[n-2] in double precision. A new
// frequency recomputes the state from the phase reached, so the wave goes on without
// restarting.
#pragma once

class RecursiveSineOscillator final {
public:
    // What a frequency of 0 or below becomes: the recursion needs w > 0.
    static constexpr float kLowestFrequency = 0.0001f;
    // The float coefficient lets the amplitude drift a few percent past 1 at the low
    // end of the range; beyond this the output is held at +-1.
    static constexpr double kOutputLimit = 1.0001;

    RecursiveSineOscillator(float rate, float frequency);

    // Keeps the phase; answers the value for the current sample.
    double setFrequency(float frequency);
    // One sample, limited to -1..+1 (values within the limit pass unchanged).
    float tick(float frequency);
    // tick at the frequency already set, without testing for a new one.
    float tickSteady() { return limited(advance()); }

    float coefficient() const { return coefficient_; }
    float frequency() const { return frequency_; }
    double y1() const { return y1_; }
    double y2() const { return y2_; }
    float rate() const { return rate_; }

private:
    static constexpr float kTwoPi = 6.2831855f;

    // The recursion's next value, which moves the state on.
    double advance()
    {
        const double b = static_cast<double>(coefficient_) * y1_ - y2_;
        y2_ = y1_;
        y1_ = b;
        return b;
    }
    static float limited(double b)
    {
        if (b > kOutputLimit)
            return 1.0f;
        if (b < -kOutputLimit)
            return -1.0f;
        return static_cast<float>(b);
    }

    float coefficient_;
    float frequency_;
    double y1_;
    double y2_;
    float rate_;
};

inline float RecursiveSineOscillator::tick(float frequency)
{
    return limited(frequency != frequency_ ? setFrequency(frequency) : advance());
}
