// What a control tells its editor after the user changed its value. The context is null
// when the change came from a key: the listener then leaves painting to the next idle.
#pragma once

class ControlBase;
class PaintContext;

class ControlListener {
public:
    virtual ~ControlListener() = default;
    virtual void controlChanged(PaintContext* context, ControlBase* control) = 0;
};
