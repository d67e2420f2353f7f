/*
 * Implements the editor's root view, which routes the window's callbacks into its child views.
 * Each paint or press from the window builds a PaintContext over the surface it was given, while
 * paintNow, repaintDirty and the wheel build one over the window's device context. Children are
 * kept in the order they were added. Painting walks that order and hit tests walk it backwards, so
 * the last child added is on top. A modal child takes every press and paints last. A focus child
 * is offered keys first and loses focus on any press.
 */
#include "EditorFrame.h"

#include "EditBoxColors.h"
#include "EditorBase.h"
#include "PaintContext.h"
#include "SkinBitmap.h"

#include <algorithm>
#include <new>

namespace {

// When the list is full, its capacity grows by this many, e.g. 20 to 40.
constexpr std::size_t kChildGrowth = 20;

}  // namespace

EditorFrame::EditorFrame(const ViewRect& bounds, void* parentWindow, EditorBase* editor)
    : ViewBase(bounds), editor_(editor), parentWindow_(parentWindow)
{
    // Balanced by uninitializeThread in the destructor.
    guiPlatform().initializeThread();
    routines_ = guiPlatform().resolveDrawingRoutines();
    if (parentWindow_) {
        window_ = guiPlatform().createFrameWindow(parentWindow_, bounds.width(), bounds.height(), *this);
        // Drops are only switched on when the window exists, so enableDrops(false) in the
        // destructor does nothing without one.
        if (window_)
            enableDrops(true);
    }
}

EditorFrame::~EditorFrame()
{
    // Drops go off and the children are removed and released while the window still exists. The
    // window goes last, after the drawing routines.
    enableDrops(false);
    removeAllChildren(true);
    setBackdrop(nullptr);
    guiPlatform().uninitializeThread();
    routines_.reset();
    window_.reset();
}

void EditorFrame::paint(PaintContext* context)
{
    // Any paint clears this flag, and only then does repaintDirty start idle repaints.
    firstPaintPending_ = false;
    // The frame's top-left is (0, 0), so the whole backdrop is drawn at the origin. The children
    // then draw over it, and the modal child over them.
    if (backdrop_ && context)
        backdrop_->blit(*context, {0, 0, backdrop_->pixelWidth(), backdrop_->pixelHeight()}, {0, 0});
    for (ViewBase* child : children_)
        child->paint(context);
    if (modalChild_)
        modalChild_->paint(context);
}

void EditorFrame::paintRegion(PaintContext* context, const ViewRect& rect)
{
    firstPaintPending_ = false;
    // The frame's coordinates are the backdrop's, so the part under rect is copied to the same
    // place.
    if (backdrop_ && context)
        backdrop_->blit(*context, rect, {rect.left, rect.top});
    for (ViewBase* child : children_) {
        // Children outside rect are skipped. A modal child that touches rect paints whole.
        if (child->intersects(rect))
            child->paintRegion(context, rect);
    }
    if (modalChild_ && modalChild_->intersects(rect))
        modalChild_->paint(context);
}

void EditorFrame::handlePress(PaintContext* context, ViewPoint point)
{
    // The focus is dropped before any hit test, even when the press lands on the focus child
    // again.
    if (focusChild_) {
        // Told while still the focus child, so that it can commit and let go itself.
        focusChild_->focusLost(nullptr);
        focusChild_ = nullptr;
    }
    // Without a context the platform's current button state is used.
    const int buttons = context ? context->buttonState() : guiPlatform().buttonState();
    if (modalChild_) {
        // A modal child absorbs every press, including ones outside it.
        if (modalChild_->containsPoint(point, buttons))
            modalChild_->handlePress(context, point);
        return;
    }
    // Topmost first. The first clickable child containing the point takes the press and no other
    // child sees it.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        ViewBase* child = *it;
        if (child->isClickable() && child->containsPoint(point, buttons)) {
            child->handlePress(context, point);
            return;
        }
    }
}

void EditorFrame::refresh(PaintContext* context)
{
    // After windowDestroyed nothing is refreshed.
    if (!open_)
        return;
    // While a modal child is up, only it refreshes.
    if (modalChild_) {
        modalChild_->refresh(context);
        return;
    }
    // A dirty frame repaints everything, children included, and clears only its own flag.
    // Otherwise each child refreshes itself.
    if (needsRepaint()) {
        paint(context);
        markDirty(false);
        return;
    }
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->refresh(context);
}

namespace {

// Asks the focus child, then the modal child, then the children topmost first. -1 means not
// handled, and the first other answer is returned.
template <typename Ask>
std::int32_t offerKey(ViewBase* focus, ViewBase* modal, const std::vector<ViewBase*>& children, Ask ask)
{
    if (focus) {
        const std::int32_t answer = ask(focus);
        if (answer != -1)
            return answer;
    }
    if (modal) {
        const std::int32_t answer = ask(modal);
        if (answer != -1)
            return answer;
    }
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const std::int32_t answer = ask(*it);
        if (answer != -1)
            return answer;
    }
    return -1;
}

}  // namespace

std::int32_t EditorFrame::handleKeyPress(VstKeyCode* key)
{
    return offerKey(focusChild_, modalChild_, children_, [key](ViewBase* view) { return view->handleKeyPress(key); });
}

std::int32_t EditorFrame::handleKeyRelease(VstKeyCode* key)
{
    return offerKey(focusChild_, modalChild_, children_,
                    [key](ViewBase* view) { return view->handleKeyRelease(key); });
}

bool EditorFrame::acceptDrop(const char* const* items, std::int32_t size, std::int32_t kind, ViewPoint point)
{
    // Drops are refused while a modal or focus child exists.
    if (modalChild_ || focusChild_)
        return false;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        ViewBase* child = *it;
        if (child->isClickable() && child->containsPoint(point, 0) && child->acceptDrop(items, size, kind, point))
            return true;
    }
    return false;
}

bool EditorFrame::handleWheel(PaintContext* context, ViewPoint, float distance)
{
    // The wheel goes to the view under the cursor, not to the focus child. The point argument is
    // ignored and the cursor is read again in frame coordinates.
    ViewBase* target = viewUnderCursor();
    if (!target)
        return false;
    ViewPoint pointer;
    cursorInFrame(pointer);
    if (context)
        return target->handleWheel(context, pointer, distance);
    // Without a window the surface is null, and the target gets a context with no surface.
    const std::unique_ptr<DrawingSurface> surface = window_ ? window_->deviceContext() : nullptr;
    PaintContext own(this, surface.get(), window_.get());
    return target->handleWheel(&own, pointer, distance);
}

EditorBase* EditorFrame::ownerEditor() const
{
    return editor_;
}

bool EditorFrame::addChild(ViewBase* view)
{
    if (!view)
        return false;
    // If reserve throws bad_alloc, the view is not added and false is returned.
    if (children_.size() == children_.capacity()) {
        try {
            children_.reserve(children_.capacity() + kChildGrowth);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    children_.push_back(view);
    // The owner is set before onAdded, so onAdded can already use the frame. FaderControl builds
    // its offscreen from it there.
    view->setOwnerFrame(this);
    view->onAdded(this);
    return true;
}

bool EditorFrame::removeChild(ViewBase* view, bool release)
{
    const auto it = std::find(children_.begin(), children_.end(), view);
    // Removing a view that is not a child counts as success.
    if (it == children_.end())
        return true;
    children_.erase(it);
    // Here the focus is dropped without calling focusLost.
    if (focusChild_ == view)
        focusChild_ = nullptr;
    view->onRemoved(this);
    // release comes after onRemoved, so the view is still alive for onRemoved.
    if (release)
        view->release();
    return true;
}

bool EditorFrame::removeAllChildren(bool release)
{
    // The focus child is told before any child is removed.
    if (focusChild_) {
        focusChild_->focusLost(nullptr);
        focusChild_ = nullptr;
    }
    // Taken out first: a child's teardown must not see a half-emptied list.
    std::vector<ViewBase*> children;
    children.swap(children_);
    for (ViewBase* child : children) {
        // A modal child that is also in the list is cleared. One outside the list stays.
        if (modalChild_ == child)
            modalChild_ = nullptr;
        child->onRemoved(this);
        if (release)
            child->release();
    }
    return true;
}

bool EditorFrame::hasChild(ViewBase* view) const
{
    return std::find(children_.begin(), children_.end(), view) != children_.end();
}

std::int32_t EditorFrame::childCount() const
{
    return static_cast<std::int32_t>(children_.size());
}

ViewBase* EditorFrame::childAt(std::int32_t index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

void EditorFrame::setBackdrop(SkinBitmap* backdrop)
{
    // Retained before releasing the old one, so setting the same bitmap again never frees it.
    if (backdrop)
        backdrop->retain();
    if (backdrop_)
        backdrop_->release();
    backdrop_ = backdrop;
}

bool EditorFrame::setModalChild(ViewBase* view)
{
    // To replace a modal child, pass null first, then the new view.
    if (view && modalChild_)
        return false;
    // The outgoing modal child gets onRemoved and the incoming one onAdded, as a child would on
    // removeChild and addChild.
    if (modalChild_)
        modalChild_->onRemoved(this);
    modalChild_ = view;
    if (modalChild_)
        modalChild_->onAdded(this);
    return true;
}

void EditorFrame::setFocusChild(ViewBase* view)
{
    ViewBase* previous = focusChild_;
    // Switched before the previous child is told, so its focusLost already sees the new focus.
    focusChild_ = view;
    if (previous)
        previous->focusLost(nullptr);
}

void EditorFrame::beginParameterEdit(std::int32_t index)
{
    if (editor_)
        editor_->beginEdit(index);
}

void EditorFrame::endParameterEdit(std::int32_t index)
{
    if (editor_)
        editor_->endEdit(index);
}

void EditorFrame::paintNow(ViewBase* view)
{
    // Without a window the context has a null surface.
    const std::unique_ptr<DrawingSurface> surface = window_ ? window_->deviceContext() : nullptr;
    PaintContext context(this, surface.get(), window_.get());
    // A view that is not a child, or null, paints the whole frame.
    if (view && hasChild(view))
        view->paint(&context);
    else
        paint(&context);
}

bool EditorFrame::anythingToRepaint() const
{
    // A modal child always counts as needing a repaint, so every idle refreshes it.
    if (modalChild_ || needsRepaint())
        return true;
    return std::any_of(children_.begin(), children_.end(), [](const ViewBase* child) { return child->needsRepaint(); });
}

void EditorFrame::repaintDirty()
{
    // Waits until the window's own first paint, and stops once the window is gone.
    if (!open_ || firstPaintPending_ || !anythingToRepaint())
        return;
    const std::unique_ptr<DrawingSurface> surface = window_ ? window_->deviceContext() : nullptr;
    PaintContext context(this, surface.get(), window_.get());
    refresh(&context);
}

void EditorFrame::handleWindowEvents()
{
    if (window_)
        window_->handleEvents();
}

void EditorFrame::serviceIdle()
{
    if (editor_)
        editor_->serviceIdle();
}

std::uint32_t EditorFrame::tickCount() const
{
    return editor_ ? guiPlatform().tickCount() : 0;
}

ViewBase* EditorFrame::viewUnderCursor() const
{
    if (modalChild_)
        return modalChild_;
    ViewPoint pointer;
    cursorInFrame(pointer);
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        if ((*it)->containsPoint(pointer, 0))
            return *it;
    }
    return nullptr;
}

void EditorFrame::cursorInFrame(ViewPoint& point) const
{
    const ViewPoint screen = guiPlatform().cursorPosition();
    const ViewPoint origin = window_ ? window_->screenOrigin() : ViewPoint{};
    // Screen to frame coordinates. Without a window the origin is (0, 0) and the screen position
    // is returned.
    point = {screen.x - origin.x, screen.y - origin.y};
}

bool EditorFrame::enableDrops(bool enable)
{
    if (!window_)
        return false;
    // An unchanged state answers true without calling the window.
    if (enable == dropActive_)
        return true;
    // The flag follows the request even if the window fails to switch.
    dropActive_ = enable;
    return window_->enableDrops(enable);
}

void EditorFrame::windowDestroyed()
{
    // Stops refresh and repaintDirty. The frame is not reopened.
    open_ = false;
    parentWindow_ = nullptr;
}

void EditorFrame::windowPaint(DrawingSurface& surface, const ViewRect& update)
{
    PaintContext context(this, &surface, window_.get());
    paintRegion(&context, update);
}

void EditorFrame::windowPress(DrawingSurface& surface, ViewPoint point)
{
    PaintContext context(this, &surface, window_.get());
    handlePress(&context, point);
}

bool EditorFrame::editBoxColors(RgbaColor& text, RgbaColor& fill)
{
    // Only a focus child that implements EditBoxColors answers. Anything else gives false.
    const auto* colors = dynamic_cast<const EditBoxColors*>(focusChild_);
    return colors && colors->editBoxColors(text, fill);
}

bool EditorFrame::windowDrop(const std::vector<std::string>& items, std::int32_t size, std::int32_t kind,
                             ViewPoint point)
{
    // The pointers stay valid while items lives, which covers the acceptDrop call.
    std::vector<const char*> texts;
    texts.reserve(items.size());
    for (const std::string& item : items)
        texts.push_back(item.c_str());
    return acceptDrop(texts.data(), size, kind, point);
}
