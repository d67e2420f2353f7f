// The drop target with a data object offering one text, and the shortcut test.
#include "platform/win32/gui/DropTarget.h"
#include "platform/win32/gui/ShortcutTarget.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Offers "hello" as CF_TEXT in global memory, nothing else.
class TextData : public IDataObject {
public:
    // It refuses every interface. The test passes the object directly, and AddRef and Release do
    // no counting, because the object lives on the stack.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        if (QueryGetData(format) != S_OK)
            return DV_E_FORMATETC;
        // The 6 bytes include the terminator. Each call allocates a new block, and with
        // pUnkForRelease null the receiver must free it.
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, 6);
        std::memcpy(GlobalLock(memory), "hello", 6);
        GlobalUnlock(memory);
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = memory;
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override
    {
        // It accepts only CF_TEXT when the TYMED_HGLOBAL bit is among the requested media.
        return format->cfFormat == CF_TEXT && (format->tymed & TYMED_HGLOBAL) ? S_OK : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
};

class DropClient : public FrameWindowClient {
public:
    void windowDestroyed() override {}
    void windowPaint(DrawingSurface&, const ViewRect&) override {}
    void windowPress(DrawingSurface&, ViewPoint) override {}
    bool editBoxColors(RgbaColor&, RgbaColor&) override { return false; }
    // It records only the most recent drop and always accepts it.
    bool windowDrop(const std::vector<std::string>& dropped, std::int32_t droppedSize, std::int32_t droppedKind,
                    ViewPoint) override
    {
        ++drops;
        items = dropped;
        size = droppedSize;
        kind = droppedKind;
        return true;
    }

    int drops = 0;
    std::vector<std::string> items;
    std::int32_t size = -1;
    std::int32_t kind = -1;
};

TEST(DropTarget, TakesOneText)
{
    DropClient client;
    TextData data;
    auto* target = new DropTarget(nullptr, client);
    // Counting through the test, AddRef makes 1, QueryInterface 2, the Release of unknown 1, and
    // the final Release 0.
    target->AddRef();

    IUnknown* unknown = nullptr;
    ASSERT_EQ(target->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    unknown->Release();
    void* other = nullptr;
    // Any other interface is refused, and the out pointer is set to null.
    EXPECT_EQ(target->QueryInterface(IID_IDataObject, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);

    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    const POINTL point{0, 0};
    EXPECT_EQ(target->DragEnter(&data, 0, point, &effect), S_OK);
    // With copy and move both offered and no key held, move is chosen. Holding Control picks copy
    // instead.
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_MOVE));
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    target->DragOver(MK_CONTROL, point, &effect);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));

    EXPECT_EQ(target->Drop(&data, 0, point, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_MOVE));
    EXPECT_EQ(client.drops, 1);
    ASSERT_EQ(client.items.size(), 1u);
    EXPECT_EQ(client.items[0], "hello");
    // The size counts at least the 6 bytes of "hello" and its terminator. Kind 1 is what a text
    // drop reports.
    EXPECT_GE(client.size, 6);
    EXPECT_EQ(client.kind, 1);

    // Nothing is accepted after the window let go of it.
    target->detach();
    target->DragEnter(&data, 0, point, &effect);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_EQ(target->Release(), 0u);
}

TEST(ShortcutTarget, RecognisesShortcutsByTheirLastExtension)
{
    EXPECT_TRUE(isShortcutPath("C:\\Samples\\Loop.lnk"));
    // The extension is matched without regard to case and only at the very end. A directory called
    // links.lnk does not count, and neither does a bare "lnk" with no dot.
    EXPECT_TRUE(isShortcutPath("C:\\Samples\\Loop.wav.LNK"));
    EXPECT_FALSE(isShortcutPath("C:\\Samples\\Loop.lnk.wav"));
    EXPECT_FALSE(isShortcutPath("C:\\links.lnk\\Loop"));
    EXPECT_FALSE(isShortcutPath("lnk"));
    // A shortcut that cannot be resolved gives back its own path.
    EXPECT_EQ(shortcutTarget("C:\\missing.lnk", nullptr), "C:\\missing.lnk");
}

}  // namespace
