/*
 * work() is 2 to the power strictness - 5, so strictness 7 quadruples a count; scaled rounds count
 * x work() and never returns less than minimum.
 */
#include "ValidationCheck.h"

#include <cmath>

double ValidationSettings::work() const
{
    return std::ldexp(1.0, strictness - 5);
}

std::int64_t ValidationSettings::scaled(double count, std::int64_t minimum) const
{
    const auto value = static_cast<std::int64_t>(std::llround(count * work()));
    return value < minimum ? minimum : value;
}
