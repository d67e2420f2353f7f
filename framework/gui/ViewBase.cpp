/*
 * Default behaviour for every view: painting only clears the dirty mark; presses, keys, drops,
 * wheel turns and focus changes are ignored or declined; and the setters store what they are
 * given. refresh paints only while the dirty mark is set. The reference count starts at 1 for the
 * creator; release deletes the view at zero and ignores any later call.
 */
#include "ViewBase.h"

#include "EditorFrame.h"

// The click area starts equal to the bounds; setBounds does not change it later.
ViewBase::ViewBase(const ViewRect& bounds) : bounds_(bounds), clickArea_(bounds) {}

ViewBase::~ViewBase() = default;

void ViewBase::paint(PaintContext*)
{
    markDirty(false);
}

void ViewBase::paintRegion(PaintContext* context, const ViewRect&)
{
    paint(context);
}

// The comparisons use <= and >=, so a rectangle starting at column 10 touches bounds ending at 10
// and counts as intersecting.
bool ViewBase::intersects(const ViewRect& rect) const
{
    return rect.left <= bounds_.right && rect.right >= bounds_.left && rect.top <= bounds_.bottom &&
           rect.bottom >= bounds_.top;
}

void ViewBase::handlePress(PaintContext*, ViewPoint) {}

void ViewBase::refresh(PaintContext* context)
{
    if (needsRepaint())
        paint(context);
    markDirty(false);
}

std::int32_t ViewBase::handleMessage(ViewBase*, const char*)
{
    return 0;
}

std::int32_t ViewBase::handleKeyPress(VstKeyCode*)
{
    // -1 reports the key as not handled.
    return -1;
}

std::int32_t ViewBase::handleKeyRelease(VstKeyCode*)
{
    return -1;
}

bool ViewBase::acceptDrop(const char* const*, std::int32_t, std::int32_t, ViewPoint)
{
    return false;
}

bool ViewBase::handleWheel(PaintContext*, ViewPoint, float)
{
    return false;
}

void ViewBase::focusLost(PaintContext*) {}

void ViewBase::focusGained(PaintContext*) {}

bool ViewBase::needsRepaint() const
{
    return dirty_;
}

void ViewBase::markDirty(bool dirty)
{
    dirty_ = dirty;
}

void ViewBase::setClickable(bool clickable)
{
    clickable_ = clickable;
}

bool ViewBase::isClickable() const
{
    return clickable_;
}

void ViewBase::setClickArea(const ViewRect& area)
{
    clickArea_ = area;
}

void ViewBase::getClickArea(ViewRect& area) const
{
    area = clickArea_;
}

bool ViewBase::containsPoint(ViewPoint point, int) const
{
    // A closed test, unlike ViewRect::contains: a point on the right column or the bottom row is
    // inside.
    return point.x >= bounds_.left && point.x <= bounds_.right && point.y >= bounds_.top && point.y <= bounds_.bottom;
}

void ViewBase::setTransparent(bool transparent)
{
    transparent_ = transparent;
}

bool ViewBase::isTransparent() const
{
    return transparent_;
}

void ViewBase::setBounds(const ViewRect& bounds)
{
    bounds_ = bounds;
    // Any move or resize marks the view for a repaint.
    markDirty(true);
}

void ViewBase::getBounds(ViewRect& bounds) const
{
    bounds = bounds_;
}

void ViewBase::setOwnerView(ViewBase* view)
{
    ownerView_ = view;
}

void ViewBase::setOwnerFrame(EditorFrame* frame)
{
    ownerFrame_ = frame;
}

EditorBase* ViewBase::ownerEditor() const
{
    // Null while the view has no frame.
    return ownerFrame_ ? ownerFrame_->ownerEditor() : nullptr;
}

bool ViewBase::onRemoved(ViewBase*)
{
    return true;
}

bool ViewBase::onAdded(ViewBase*)
{
    return true;
}

void ViewBase::release()
{
    // Keeps the count from going below 0 when release is called too often.
    if (refCount_ <= 0)
        return;
    if (--refCount_ == 0)
        delete this;
}

void ViewBase::retain()
{
    ++refCount_;
}

std::int32_t ViewBase::refCount() const
{
    return refCount_;
}

void ViewBase::repaintNow()
{
    // Does nothing for a view that has no frame yet.
    if (ownerFrame_)
        ownerFrame_->paintNow(this);
}
