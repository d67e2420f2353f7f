/*
 * COM drop target. DragEnter records whether the data offers text or files, and DragOver shows
 * copy with Ctrl held and move otherwise. Drop reads the items and passes them to the client. A
 * detached target (null client) shows no effect and takes nothing.
 */
#include "DropTarget.h"

#include "DroppedItems.h"

DropTarget::DropTarget(HWND window, FrameWindowClient& client) : window_(window), client_(&client) {}

HRESULT STDMETHODCALLTYPE DropTarget::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IDropTarget) || IsEqualIID(iid, IID_IUnknown)) {
        *object = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE DropTarget::AddRef()
{
    return ++references_;
}

ULONG STDMETHODCALLTYPE DropTarget::Release()
{
    // The count is kept in a local because the members are gone after delete this.
    const ULONG left = --references_;
    if (left == 0)
        delete this;
    return left;
}

DWORD DropTarget::effectFor(DWORD keys) const
{
    if (!accepting_ || !client_)
        return DROPEFFECT_NONE;
    return (keys & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

HRESULT STDMETHODCALLTYPE DropTarget::DragEnter(IDataObject* data, DWORD keys, POINTL, DWORD* effect)
{
    accepting_ = offersDroppableItems(data);
    if (effect)
        *effect = effectFor(keys);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE DropTarget::DragOver(DWORD keys, POINTL, DWORD* effect)
{
    if (effect)
        *effect = effectFor(keys);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE DropTarget::DragLeave()
{
    accepting_ = false;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE DropTarget::Drop(IDataObject* data, DWORD keys, POINTL, DWORD* effect)
{
    // Taken before accepting_ is cleared, since effectFor reads it. The caller sees it only when
    // the client takes the drop.
    const DWORD offered = effectFor(keys);
    accepting_ = false;
    if (effect)
        *effect = DROPEFFECT_NONE;
    DroppedItems dropped;
    if (!client_ || !readDroppedItems(data, window_, dropped))
        return S_OK;
    // The point under the pointer, in window pixels.
    POINT cursor{};
    GetCursorPos(&cursor);
    RECT frame{};
    GetWindowRect(window_, &frame);
    // With the cursor at (500, 300) and the window's outer rectangle at (400, 200), the point is
    // (100, 100).
    const ViewPoint point{cursor.x - frame.left, cursor.y - frame.top};
    if (client_->windowDrop(dropped.items, dropped.size, dropped.kind, point) && effect)
        *effect = offered;
    return S_OK;
}
