// A vertical fader of the toolkit as the pointer meets it: a press anywhere on it makes
// the handle's middle (less one pixel) jump to the pointer, and the handle's top edge
// travels from the fader's top to its bottom less the handle's height, with the value
// 1 at the top.
#pragma once

#include "gui/ViewRect.h"

struct FaderTravel {
    FaderTravel(const ViewRect& bounds, int handleHeight)
        : range(bounds.height() - handleHeight),
          grab(bounds.top + handleHeight / 2 - 1),
          x((bounds.left + bounds.right) / 2)
    {
    }

    // The value a press or drag at editor row y gives, in the fader's own arithmetic.
    float valueAt(int y) const { return 1.0f - static_cast<float>(y - grab) / static_cast<float>(range); }
    // Shift held: a tenth of the change from the value the drag began at.
    float fineValueAt(int y, float anchor) const { return anchor + (valueAt(y) - anchor) / 10.0f; }
    // The point to press at row y, in the fader's middle column.
    ViewPoint at(int y) const { return {x, y}; }

    int range;
    int grab;
    int x;
};
