// A view that has a native edit box open tells the frame the box's colours through this.
#pragma once

#include "RgbaColor.h"

class EditBoxColors {
public:
    virtual ~EditBoxColors() = default;
    // False when no box is open.
    virtual bool editBoxColors(RgbaColor& text, RgbaColor& fill) const = 0;
};
