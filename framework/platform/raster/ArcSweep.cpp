#include "ArcSweep.h"

#include <cmath>

namespace {
constexpr double FullTurn = 6.283185307179586;
// Points within this of a radial count as on it, so that rounding never drops a pixel
// that lies exactly on the start or end radial.
constexpr double Slack = 1e-9;

double wrapTurn(double angle)
{
    double a = std::fmod(angle, FullTurn);
    return a < 0 ? a + FullTurn : a;
}
}  // namespace

ArcSweep::ArcSweep(const ViewRect& box, ViewPoint start, ViewPoint end)
    : centreX2_(static_cast<double>(box.left) + box.right - 1), centreY2_(static_cast<double>(box.top) + box.bottom - 1)
{
    start_ = doubledAngle(2.0 * start.x, 2.0 * start.y);
    sweep_ = wrapTurn(doubledAngle(2.0 * end.x, 2.0 * end.y) - start_);
    if (sweep_ < Slack || (start.x == end.x && start.y == end.y))
        sweep_ = FullTurn;
}

double ArcSweep::doubledAngle(double x2, double y2) const
{
    // The screen's y grows downwards; counter-clockwise on the screen is the usual way
    // with y flipped.
    return std::atan2(centreY2_ - y2, x2 - centreX2_);
}

double ArcSweep::angleOf(ViewPoint pixel) const { return doubledAngle(2.0 * pixel.x, 2.0 * pixel.y); }

double ArcSweep::offset(ViewPoint pixel) const
{
    if (2.0 * pixel.x == centreX2_ && 2.0 * pixel.y == centreY2_)
        return 0;
    const double off = wrapTurn(angleOf(pixel) - start_);
    return off > FullTurn - Slack ? 0 : off;
}

bool ArcSweep::covers(ViewPoint pixel) const { return offset(pixel) <= sweep_ + Slack; }
