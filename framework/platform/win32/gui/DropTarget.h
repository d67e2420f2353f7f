// The OLE drop target of a frame window: takes texts and file lists and hands them to
// the window's client. Reference counted from 0; deletes itself at the last Release.
#pragma once

#include "gui/FrameWindow.h"

#include <ole2.h>

class DropTarget : public IDropTarget {
public:
    DropTarget(HWND window, FrameWindowClient& client);
    DropTarget(const DropTarget&) = delete;
    DropTarget& operator=(const DropTarget&) = delete;

    // The window stops taking drops; OLE may still hold references for a while.
    void detach() { client_ = nullptr; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;

private:
    virtual ~DropTarget() = default;
    DWORD effectFor(DWORD keys) const;

    ULONG references_ = 0;
    HWND window_;
    FrameWindowClient* client_;
    bool accepting_ = false;
};
