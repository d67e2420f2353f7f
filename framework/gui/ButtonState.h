// The mouse buttons and modifier keys down at one moment, as a bit set.
#pragma once

enum ButtonState : int {
    LeftButton = 1,
    MiddleButton = 2,
    RightButton = 4,
    ShiftKey = 8,
    ControlKey = 16,
    AltKey = 32,
};
