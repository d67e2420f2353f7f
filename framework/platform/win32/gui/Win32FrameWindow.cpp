/*
 * Creates the frame's child window of the shared class and routes its messages to handle through
 * the object pointer kept in the window's user data; handle passes paints, presses and edit-box
 * colours to the client. Destruction can start from either end: the destructor detaches and
 * destroys the window, while a WM_DESTROY coming from the host detaches first and then tells the
 * client. After that window_ is null and the public methods give empty answers. The class is
 * acquired in create and released in the destructor, even when window creation failed.
 */
#include "Win32FrameWindow.h"

#include "DropTarget.h"
#include "FrameWindowClass.h"
#include "GdiSurface.h"
#include "Win32EditBox.h"
#include "host/ModuleState.h"

std::unique_ptr<Win32FrameWindow> Win32FrameWindow::create(HWND parent, std::int32_t width, std::int32_t height,
                                                           FrameWindowClient& client)
{
    // The class is acquired before the frame exists, so the destructor's release always balances
    // it; a null parent or a failed acquisition returns before either happens.
    if (!parent || !acquireFrameWindowClass(&Win32FrameWindow::procedure))
        return nullptr;
    std::unique_ptr<Win32FrameWindow> frame(new Win32FrameWindow(client));
    frame->window_ = CreateWindowExA(0, frameWindowClassName(), "Window", WS_CHILD | WS_VISIBLE, 0, 0, width, height,
                                     parent, nullptr, static_cast<HINSTANCE>(moduleInstance), nullptr);
    if (!frame->window_)
        return nullptr;  // the destructor releases the class
    // Until this runs, procedure finds a null pointer and sends the creation messages to
    // DefWindowProcA.
    SetWindowLongPtrA(frame->window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(frame.get()));
    return frame;
}

Win32FrameWindow::Win32FrameWindow(FrameWindowClient& client) : client_(client) {}

Win32FrameWindow::~Win32FrameWindow()
{
    if (window_) {
        // The handle is kept because detachWindow clears window_. Clearing the user data first
        // means the WM_DESTROY that follows finds no frame and does not call the client from
        // inside the destructor.
        HWND window = window_;
        detachWindow();
        DestroyWindow(window);
    }
    releaseFrameWindowClass();
}

void Win32FrameWindow::detachWindow()
{
    if (dropTarget_)
        enableDrops(false);
    SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
    window_ = nullptr;
}

ViewPoint Win32FrameWindow::screenOrigin() const
{
    RECT r{};
    if (window_)
        GetWindowRect(window_, &r);
    // With no window the origin is (0, 0).
    return ViewPoint{r.left, r.top};
}

std::unique_ptr<DrawingSurface> Win32FrameWindow::deviceContext()
{
    if (!window_)
        return nullptr;
    return GdiSurface::forWindow(window_);
}

bool Win32FrameWindow::enableDrops(bool enable)
{
    if (!window_)
        return false;
    if (!enable) {
        if (dropTarget_) {
            RevokeDragDrop(window_);
            dropTarget_->detach();
            // Gives back this window's own reference, taken when drops were enabled.
            dropTarget_->Release();
            dropTarget_ = nullptr;
        }
        return true;
    }
    if (dropTarget_)
        return true;
    auto* target = new DropTarget(window_, client_);
    target->AddRef();  // this window's own reference, beside OLE's
    if (FAILED(RegisterDragDrop(window_, target))) {
        // Gives back the reference taken above; dropTarget_ stays null and a later call may try
        // again.
        target->Release();
        return false;
    }
    dropTarget_ = target;
    return true;
}

std::unique_ptr<EditBox> Win32FrameWindow::createEditBox(const EditBoxLayout& layout, EditBoxClient& client)
{
    if (!window_)
        return nullptr;
    return Win32EditBox::open(window_, layout, client);
}

LRESULT CALLBACK Win32FrameWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* frame = reinterpret_cast<Win32FrameWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!frame)
        return DefWindowProcA(window, message, wParam, lParam);
    return frame->handle(message, wParam, lParam);
}

LRESULT Win32FrameWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND window = window_;
    switch (message) {
    case WM_DESTROY:
        // Destroyed with the host's window: the client may delete this object now.
        detachWindow();
        client_.windowDestroyed();
        return 0;
    case WM_PAINT: {
        RECT update{};
        if (!GetUpdateRect(window, &update, FALSE))
            break;
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(window, &paint);
        if (dc) {
            GdiSurface surface(dc);
            const RECT& r = paint.rcPaint;
            client_.windowPaint(surface, ViewRect{r.left, r.top, r.right, r.bottom});
        }
        EndPaint(window, &paint);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        // The press point is in client coordinates, taken from the low and high words of lParam.
        const ViewPoint point{static_cast<std::int32_t>(LOWORD(lParam)), static_cast<std::int32_t>(HIWORD(lParam))};
        if (auto surface = GdiSurface::forWindow(window))
            client_.windowPress(*surface, point);
        return 0;
    }
    case WM_CTLCOLOREDIT: {
        RgbaColor text;
        RgbaColor fill;
        Win32EditBox* box = Win32EditBox::of(reinterpret_cast<HWND>(lParam));
        // Without a box or client colours, the default handling paints the control.
        if (!box || !client_.editBoxColors(text, fill))
            break;
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, text.colorRef());
        SetBkColor(dc, fill.colorRef());
        // The box keeps the brush and replaces it on each message, so only the latest one stays
        // alive.
        return reinterpret_cast<LRESULT>(box->replaceFillBrush(fill.colorRef()));
    }
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
