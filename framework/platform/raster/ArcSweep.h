// The angles an arc or pie covers: counter-clockwise on the screen from the radial
// through the start point to the radial through the end point, both included; equal
// points cover the whole turn. Angles are taken about the centre of the bounding box.
#pragma once

#include "gui/ViewRect.h"

class ArcSweep {
public:
    ArcSweep(const ViewRect& box, ViewPoint start, ViewPoint end);

    bool covers(ViewPoint pixel) const;
    // How far counter-clockwise from the start radial the pixel's centre lies, 0 to 2 pi.
    double offset(ViewPoint pixel) const;
    double startAngle() const { return start_; }
    double endAngle() const { return start_ + sweep_; }
    // The angle of a pixel's centre about the centre.
    double angleOf(ViewPoint pixel) const;

private:
    double doubledAngle(double x2, double y2) const;

    double centreX2_;
    double centreY2_;
    double start_;
    double sweep_;
};
