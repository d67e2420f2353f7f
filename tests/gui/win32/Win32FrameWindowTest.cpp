// The frame window's class, messages, edit box and drops, and bitmaps from the test
// program's own resources, in a top-level window of this process.
#include "host/ModuleState.h"
#include "platform/BuildGuiPlatform.h"
#include "platform/win32/gui/GdiSurface.h"
#include "platform/win32/gui/Win32GuiPlatform.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// The ID SwatchesBitmap is compiled under (see CMakeLists.txt).
constexpr std::int32_t SwatchesBitmap = 100;

// Counts each callback the frame window and its edit box make and keeps the last paint rectangle
// and press point, so each test can check what the platform reported. It answers the edit box's
// colours with red text on grey and turns every drop down.
class RecordingClient : public FrameWindowClient, public EditBoxClient {
public:
    void windowDestroyed() override { ++destroyed; }
    void windowPaint(DrawingSurface&, const ViewRect& update) override
    {
        ++paints;
        lastUpdate = update;
    }
    void windowPress(DrawingSurface&, ViewPoint point) override
    {
        ++presses;
        lastPress = point;
    }
    // Filling both colours and returning true is what the WM_CTLCOLOREDIT check below relies on:
    // the frame is expected to put exactly these into the control's device context.
    bool editBoxColors(RgbaColor& text, RgbaColor& fill) override
    {
        text = RedColor;
        fill = GreyColor;
        return true;
    }
    bool windowDrop(const std::vector<std::string>&, std::int32_t, std::int32_t, ViewPoint) override { return false; }
    // Resetting box destroys the edit box from inside its own completion callback; the Return test
    // checks that the edit control's window is gone afterwards.
    void editBoxDone() override
    {
        ++editDone;
        box.reset();
    }

    int destroyed = 0;
    int paints = 0;
    int presses = 0;
    int editDone = 0;
    ViewRect lastUpdate;
    ViewPoint lastPress;
    std::unique_ptr<EditBox> box;
};

// The class name is "Plugin" followed by the low 32 bits of the module handle as eight lowercase
// hex digits, e.g. handle 0x140000000 gives "Plugin40000000", 14 characters plus the terminator,
// well inside the buffer.
std::string expectedClassName()
{
    char name[24];
    std::snprintf(name, sizeof(name), "Plugin%08x",
                  static_cast<unsigned>(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(moduleInstance))));
    return name;
}

std::string classNameOf(void* window)
{
    // Zero-filled so that a failed GetClassNameA leaves an empty name, which then matches no
    // expected class.
    char name[64] = {};
    GetClassNameA(static_cast<HWND>(window), name, sizeof(name));
    return name;
}

bool classRegistered()
{
    WNDCLASSA info;
    // GetClassInfoA succeeds only while the class is registered under this module, which lets
    // tests see when the last frame window unregisters it.
    return GetClassInfoA(static_cast<HINSTANCE>(moduleInstance), expectedClassName().c_str(), &info) != FALSE;
}

class Win32FrameWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test program itself is the module, so the frame class is registered under it and
        // bitmaps come from its own resources.
        moduleInstance = GetModuleHandleA(nullptr);
        platform_.initializeThread();
        // A plain top-level STATIC window stands in for the host's window that each frame becomes
        // a child of.
        host_ = CreateWindowExA(0, "STATIC", "Host", WS_OVERLAPPEDWINDOW, 0, 0, 200, 150, nullptr, nullptr,
                                static_cast<HINSTANCE>(moduleInstance), nullptr);
        if (!host_)
            GTEST_SKIP() << "no top-level window can be made here (no display?), error " << GetLastError();
    }
    void TearDown() override
    {
        // A test that has already destroyed the host clears host_, so it is not destroyed twice.
        if (host_)
            DestroyWindow(host_);
        platform_.uninitializeThread();
    }

    Win32GuiPlatform platform_;
    HWND host_ = nullptr;
    RecordingClient client_;
};

TEST(Win32GuiPlatform, IsTheBuildsPlatform)
{
    // Each call returns the same object, and that object is the Win32 platform.
    EXPECT_NE(dynamic_cast<Win32GuiPlatform*>(&buildGuiPlatform()), nullptr);
    EXPECT_EQ(&buildGuiPlatform(), &buildGuiPlatform());
}

TEST(Win32Bitmap, LoadsTheProgramsOwnResource)
{
    // This test has no fixture, so it sets the module itself before loadBitmap looks up resources
    // in it.
    moduleInstance = GetModuleHandleA(nullptr);
    Win32GuiPlatform platform;
    // An ID with no bitmap resource behind it gives null rather than an empty bitmap.
    EXPECT_EQ(platform.loadBitmap(SwatchesBitmap + 1), nullptr);
    auto bitmap = platform.loadBitmap(SwatchesBitmap);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->width(), 4);
    EXPECT_EQ(bitmap->height(), 2);

    // The bitmap is selected into a surface made with no window and copied into a 4 x 2 memory
    // surface, whose pixels can then be read back one by one.
    auto screen = GdiSurface::forWindow(nullptr);
    ASSERT_NE(screen, nullptr);
    auto selected = screen->selectBitmap(*bitmap);
    ASSERT_NE(selected, nullptr);
    auto target = screen->createMemorySurface(4, 2, false);
    ASSERT_NE(target, nullptr);
    target->blit(ViewRect{0, 0, 4, 2}, *selected, {0, 0}, BlitOp::copy);
    // Colours read back carry 0 in their fourth component, as the literals below spell out.
    EXPECT_TRUE(target->pixel({0, 0}) == RedColor);
    EXPECT_TRUE(target->pixel({1, 0}) == (RgbaColor{0, 255, 0, 0}));
    EXPECT_TRUE(target->pixel({3, 0}) == WhiteColor);
    EXPECT_TRUE(target->pixel({1, 1}) == (RgbaColor{10, 20, 30, 0}));
    EXPECT_TRUE(target->pixel({2, 1}) == (RgbaColor{255, 0, 255, 0}));
}

TEST_F(Win32FrameWindowTest, ClassIsNamedAfterTheModuleAndShared)
{
    auto first = platform_.createFrameWindow(host_, 60, 40, client_);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(classNameOf(first->nativeHandle()), expectedClassName());
    // The frame is created as a child of the given host window, with a client area of exactly the
    // requested 60 x 40.
    EXPECT_EQ(GetParent(static_cast<HWND>(first->nativeHandle())), host_);
    RECT client{};
    GetClientRect(static_cast<HWND>(first->nativeHandle()), &client);
    EXPECT_EQ(client.right, 60);
    EXPECT_EQ(client.bottom, 40);

    RecordingClient secondClient;
    auto second = platform_.createFrameWindow(host_, 30, 20, secondClient);
    ASSERT_NE(second, nullptr);
    // A second frame reuses the registered class rather than registering another; both windows
    // report the same class atom.
    EXPECT_EQ(GetClassLongPtrA(static_cast<HWND>(first->nativeHandle()), GCW_ATOM),
              GetClassLongPtrA(static_cast<HWND>(second->nativeHandle()), GCW_ATOM));

    // The class stays registered while any frame exists and is unregistered only when the last one
    // is destroyed.
    first.reset();
    EXPECT_TRUE(classRegistered());
    second.reset();
    EXPECT_FALSE(classRegistered());
    // Destroying the frame object itself does not call windowDestroyed; only a window destroyed
    // from outside is reported.
    EXPECT_EQ(client_.destroyed, 0);  // its owner destroyed it: the client hears nothing
    // Without a parent window no frame is made.
    EXPECT_EQ(platform_.createFrameWindow(nullptr, 10, 10, client_), nullptr);
}

TEST_F(Win32FrameWindowTest, ReportsPressesPaintsAndDestruction)
{
    auto frame = platform_.createFrameWindow(host_, 60, 40, client_);
    ASSERT_NE(frame, nullptr);
    auto window = static_cast<HWND>(frame->nativeHandle());
    EXPECT_NE(frame->deviceContext(), nullptr);

    // lParam packs x in its low word and y in its high word; a right-button press arrives as a
    // press at (17, 23).
    SendMessageA(window, WM_RBUTTONDOWN, 0, MAKELPARAM(17, 23));
    EXPECT_EQ(client_.presses, 1);
    EXPECT_EQ(client_.lastPress.x, 17);
    EXPECT_EQ(client_.lastPress.y, 23);

    // The first paint covers the whole new window; later ones what was invalidated.
    ShowWindow(host_, SW_SHOWNA);
    // Showing the host and painting all its children now uses up the frame's first whole-window
    // paint, so the count is reset and the next paints cover only the invalidated rectangle.
    RedrawWindow(host_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    client_.paints = 0;
    const RECT dirty{5, 6, 15, 16};
    // FALSE leaves the background unerased; the RECT {5, 6, 15, 16} must come back as the ViewRect
    // with the same left, top, right and bottom.
    InvalidateRect(window, &dirty, FALSE);
    UpdateWindow(window);
    EXPECT_EQ(client_.paints, 1);
    EXPECT_EQ(client_.lastUpdate, (ViewRect{5, 6, 15, 16}));
    InvalidateRect(window, &dirty, FALSE);
    // dispatchOnePaint delivers a single pending paint; with nothing invalid, the second call
    // delivers none.
    platform_.dispatchOnePaint();
    EXPECT_EQ(client_.paints, 2);
    platform_.dispatchOnePaint();  // nothing left
    EXPECT_EQ(client_.paints, 2);

    // The host destroys its window and with it the frame's.
    DestroyWindow(host_);
    // Cleared so that TearDown does not destroy the window again.
    host_ = nullptr;
    // Destruction through the parent is reported once; the frame object then has no handle or
    // device context, enableDrops fails, and resetting it reports nothing more.
    EXPECT_EQ(client_.destroyed, 1);
    EXPECT_EQ(frame->nativeHandle(), nullptr);
    EXPECT_EQ(frame->deviceContext(), nullptr);
    EXPECT_FALSE(frame->enableDrops(true));
    frame.reset();
    EXPECT_EQ(client_.destroyed, 1);
}

TEST_F(Win32FrameWindowTest, DropsRegisterAndRevoke)
{
    auto frame = platform_.createFrameWindow(host_, 60, 40, client_);
    ASSERT_NE(frame, nullptr);
    // Each call succeeds in either state, so disabling while inactive and enabling twice in a row
    // are both harmless.
    EXPECT_TRUE(frame->enableDrops(false));  // not active: nothing to do
    EXPECT_TRUE(frame->enableDrops(true));
    EXPECT_TRUE(frame->enableDrops(true));
    EXPECT_TRUE(frame->enableDrops(false));
    EXPECT_TRUE(frame->enableDrops(true));
    frame.reset();  // revokes on the way
}

TEST_F(Win32FrameWindowTest, EditBoxEndsOnReturn)
{
    auto frame = platform_.createFrameWindow(host_, 120, 40, client_);
    ASSERT_NE(frame, nullptr);
    auto window = static_cast<HWND>(frame->nativeHandle());
    EditBoxLayout layout;
    // The rect 10, 5, 90, 25 makes an 80 x 20 control, checked below; alignment 2 gives the
    // ES_RIGHT style.
    layout.rect = ViewRect{10, 5, 90, 25};
    layout.text = "12.5 dB";
    layout.alignment = 2;
    client_.box = frame->createEditBox(layout, client_);
    ASSERT_NE(client_.box, nullptr);
    EXPECT_EQ(client_.box->text(), "12.5 dB");

    HWND edit = FindWindowExA(window, nullptr, "EDIT", nullptr);
    ASSERT_NE(edit, nullptr);
    EXPECT_NE(GetWindowLongA(edit, GWL_STYLE) & ES_RIGHT, 0);
    RECT placed{};
    // GetWindowRect gives screen coordinates, so only the width and height are compared.
    GetWindowRect(edit, &placed);
    EXPECT_EQ(placed.right - placed.left, 80);
    EXPECT_EQ(placed.bottom - placed.top, 20);
    // The control asks for all keys, so Return reaches it instead of being taken by a dialog or
    // the host.
    EXPECT_EQ(SendMessageA(edit, WM_GETDLGCODE, 0, 0), DLGC_WANTALLKEYS);

    SetWindowTextA(edit, "-3");
    // text() reads the control's current text, not the layout it was created with.
    EXPECT_EQ(client_.box->text(), "-3");

    HDC dc = CreateCompatibleDC(nullptr);
    // Sent to the frame, WM_CTLCOLOREDIT asks the client for colours; the frame writes them into
    // the device context and returns a non-zero brush.
    const LRESULT brush = SendMessageA(window, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                       reinterpret_cast<LPARAM>(edit));
    EXPECT_NE(brush, 0);
    EXPECT_EQ(GetTextColor(dc), RedColor.colorRef());
    EXPECT_EQ(GetBkColor(dc), GreyColor.colorRef());
    DeleteDC(dc);

    // Other keys stay with the box; Return ends it, and the client closes it.
    SendMessageA(edit, WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(client_.editDone, 0);
    // Return calls editBoxDone, in which the client resets box, and that destroys the edit
    // control.
    SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(client_.editDone, 1);
    EXPECT_EQ(client_.box, nullptr);
    EXPECT_FALSE(IsWindow(edit));
}

}  // namespace
