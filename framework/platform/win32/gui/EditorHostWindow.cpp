/*
 * Hosts an effect editor in a top-level window. State, shared with the window procedure through
 * GWLP_USERDATA, carries the effect, the window and whether the editor is open. open gets the
 * editor rectangle through effEditGetRect, creates a window with that client size, opens the
 * editor in it and shows it. run then pumps messages, with a timer sending effEditIdle, until
 * WM_CLOSE closes the editor and destroys the window and WM_DESTROY posts the quit that ends the
 * loop.
 */
#include "EditorHostWindow.h"

#include "host/AEffect.h"
#include "host/ERect.h"
#include "host/EffectOpcodes.h"
#include "host/ModuleState.h"

#include <windows.h>

struct EditorHostWindow::State {
    AEffect* effect = nullptr;
    HWND window = nullptr;
    bool editorOpen = false;

    // editorOpen is cleared before effEditClose, so the destructor and WM_CLOSE may both call this
    // and the editor is closed only once.
    void closeEditor()
    {
        if (editorOpen) {
            editorOpen = false;
            effect->dispatcher(effect, effEditClose, 0, 0, nullptr, 0.0f);
        }
    }
};

namespace {

constexpr char kClassName[] = "EditorHostWindow";
constexpr UINT_PTR kIdleTimer = 1;

LRESULT CALLBACK hostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // State is null for messages sent while CreateWindowExA runs, before createWindow stores it.
    auto* state = reinterpret_cast<EditorHostWindow::State*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    switch (message) {
    case WM_TIMER:
        if (state && state->editorOpen && wParam == kIdleTimer)
            state->effect->dispatcher(state->effect, effEditIdle, 0, 0, nullptr, 0.0f);
        return 0;
    case WM_CLOSE:
        // The editor goes before its parent window does.
        if (state)
            state->closeEditor();
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        KillTimer(window, kIdleTimer);
        if (state)
            state->window = nullptr;
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

bool registerHostClass()
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = hostProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kClassName;
    // A class that is already registered counts as success, so a later window can still be made.
    return RegisterClassA(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

EditorHostWindow::EditorHostWindow() : state_(new State)
{
    moduleInstance = GetModuleHandleA(nullptr);
}

EditorHostWindow::~EditorHostWindow()
{
    state_->closeEditor();
    if (state_->window)
        DestroyWindow(state_->window);
    delete state_;
}

bool EditorHostWindow::createWindow(int width, int height, const char* title, ViewPoint position)
{
    if (state_->window || width <= 0 || height <= 0 || !registerHostClass())
        return false;
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT outer{position.x, position.y, position.x + width, position.y + height};
    // Grows the rectangle by the caption and borders, so that the client area, not the outer
    // frame, is width x height at position.
    AdjustWindowRect(&outer, style, FALSE);
    HWND window = CreateWindowExA(0, kClassName, title, style, outer.left, outer.top, outer.right - outer.left,
                                  outer.bottom - outer.top, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!window)
        return false;
    state_->window = window;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state_));
    return true;
}

bool EditorHostWindow::open(AEffect* effect, const char* title, ViewPoint position)
{
    if (!effect || state_->window)
        return false;
    ERect* editorRect = nullptr;
    effect->dispatcher(effect, effEditGetRect, 0, 0, &editorRect, 0.0f);
    if (!editorRect)
        return false;
    if (!createWindow(editorRect->right - editorRect->left, editorRect->bottom - editorRect->top, title, position))
        return false;
    HWND window = state_->window;
    state_->effect = effect;
    // editorOpen is set only after a nonzero effEditOpen, so a failed open never sends
    // effEditClose.
    if (effect->dispatcher(effect, effEditOpen, 0, 0, window, 0.0f) == 0) {
        DestroyWindow(window);
        return false;
    }
    state_->editorOpen = true;
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    return true;
}

bool EditorHostWindow::openWindow(int width, int height, const char* title, ViewPoint position)
{
    if (!createWindow(width, height, title, position))
        return false;
    ShowWindow(state_->window, SW_SHOW);
    UpdateWindow(state_->window);
    return true;
}

void* EditorHostWindow::handle() const
{
    return state_->window;
}

void EditorHostWindow::handleEvents()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        // WM_QUIT is removed from the queue here without being dispatched.
        if (message.message == WM_QUIT)
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

ViewRect EditorHostWindow::clientOnScreen() const
{
    RECT client{};
    POINT origin{0, 0};
    if (state_->window) {
        GetClientRect(state_->window, &client);
        ClientToScreen(state_->window, &origin);
    }
    // Without a window this is (0, 0, 0, 0). With a 400 x 300 client area whose corner is at (108,
    // 131) on the screen, it is (108, 131, 508, 431).
    return {origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
}

void EditorHostWindow::run(std::uint32_t idleMilliseconds)
{
    if (!state_->window)
        return;
    SetTimer(state_->window, kIdleTimer, idleMilliseconds, nullptr);
    MSG message;
    // Ends when GetMessageA returns 0 for the quit posted at WM_DESTROY, or -1 on failure.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        // Escape closes the window from whichever of its windows has the focus.
        if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE && state_->window) {
            // The key itself is not dispatched, so no window receives it.
            PostMessageA(state_->window, WM_CLOSE, 0, 0);
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}
