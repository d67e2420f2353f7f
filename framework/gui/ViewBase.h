// Everything an editor places in its window: a reference-counted rectangle that paints
// itself and may react to a press, a key, a wheel turn or a drop. The frame owns the
// views added to it and releases them when it goes.
#pragma once

#include "ButtonState.h"
#include "ViewRect.h"

#include "host/VstKeyCode.h"

#include <cstdint>

class EditorBase;
class EditorFrame;
class PaintContext;

class ViewBase {
public:
    explicit ViewBase(const ViewRect& bounds);
    ViewBase(const ViewBase&) = delete;
    ViewBase& operator=(const ViewBase&) = delete;
    virtual ~ViewBase();

    virtual void paint(PaintContext* context);
    // Views but the frame ignore the rectangle.
    virtual void paintRegion(PaintContext* context, const ViewRect& rect);
    // Overlapping or touching (closed on all four edges).
    virtual bool intersects(const ViewRect& rect) const;
    virtual void handlePress(PaintContext* context, ViewPoint point);
    // Paints if a repaint is needed; clears the mark.
    virtual void refresh(PaintContext* context);
    virtual std::int32_t handleMessage(ViewBase* sender, const char* message);
    // -1: not handled.
    virtual std::int32_t handleKeyPress(VstKeyCode* key);
    virtual std::int32_t handleKeyRelease(VstKeyCode* key);
    // Kind 0: size file paths; kind 1: one text of size bytes.
    virtual bool acceptDrop(const char* const* items, std::int32_t size, std::int32_t kind, ViewPoint point);
    virtual bool handleWheel(PaintContext* context, ViewPoint point, float distance);
    virtual void focusLost(PaintContext* context);
    virtual void focusGained(PaintContext* context);
    virtual bool needsRepaint() const;
    virtual void markDirty(bool dirty);
    virtual void setClickable(bool clickable);
    virtual bool isClickable() const;
    virtual void setClickArea(const ViewRect& area);
    virtual void getClickArea(ViewRect& area) const;
    // Closed on all four edges; the buttons are not used here.
    virtual bool containsPoint(ViewPoint point, int buttons) const;
    virtual void setTransparent(bool transparent);
    virtual bool isTransparent() const;
    virtual void setBounds(const ViewRect& bounds);
    virtual void getBounds(ViewRect& bounds) const;
    virtual void setOwnerView(ViewBase* view);
    virtual void setOwnerFrame(EditorFrame* frame);
    virtual EditorBase* ownerEditor() const;
    virtual bool onRemoved(ViewBase* parent);
    virtual bool onAdded(ViewBase* parent);
    // Destroys the view when the last reference goes; nothing once the count is 0.
    virtual void release();
    virtual void retain();
    virtual std::int32_t refCount() const;

    // Has the owner frame paint this view at once; nothing without a frame.
    void repaintNow();

    EditorFrame* ownerFrame() const { return ownerFrame_; }
    ViewBase* ownerView() const { return ownerView_; }
    const ViewRect& bounds() const { return bounds_; }

protected:
    std::int32_t refCount_ = 1;
    ViewRect bounds_;
    ViewRect clickArea_;
    EditorFrame* ownerFrame_ = nullptr;
    ViewBase* ownerView_ = nullptr;
    bool dirty_ = false;
    bool clickable_ = true;
    bool transparent_ = false;
};
