/*
 * Reads a drop's OLE data object as text or as a file list held in HGLOBAL storage.
 * readDroppedItems tries text first, so an object offering both gives its text. File-list entries
 * that are shortcuts are replaced by their targets.
 */
#include "DroppedItems.h"

#include "ShortcutTarget.h"

#include <shellapi.h>

#include <cstring>

namespace {

FORMATETC textFormat()
{
    return FORMATETC{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

FORMATETC fileListFormat()
{
    return FORMATETC{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

bool readText(IDataObject* data, DroppedItems& dropped)
{
    FORMATETC format = textFormat();
    STGMEDIUM medium{};
    if (data->GetData(&format, &medium) != S_OK)
        return false;
    bool read = false;
    const auto* text = static_cast<const char*>(GlobalLock(medium.hGlobal));
    if (text) {
        const SIZE_T bytes = GlobalSize(medium.hGlobal);
        // strnlen bounds the text by its storage, so unterminated text ends there. size keeps the
        // whole storage size: for example, 16 for "hello" in a 16-byte block.
        dropped.items.assign(1, std::string(text, strnlen(text, bytes)));
        dropped.size = static_cast<std::int32_t>(bytes);
        dropped.kind = 1;
        GlobalUnlock(medium.hGlobal);
        read = true;
    }
    ReleaseStgMedium(&medium);
    return read;
}

bool readFileList(IDataObject* data, HWND window, DroppedItems& dropped)
{
    FORMATETC format = fileListFormat();
    STGMEDIUM medium{};
    if (data->GetData(&format, &medium) != S_OK)
        return false;
    auto drop = static_cast<HDROP>(medium.hGlobal);
    // Index 0xFFFFFFFF asks DragQueryFileA for the number of files rather than for a name.
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    dropped.items.clear();
    for (UINT i = 0; i < count; ++i) {
        char path[1024];
        if (!DragQueryFileA(drop, i, path, sizeof(path)))
            path[0] = '\0';
        std::string item = path;
        if (isShortcutPath(item))
            item = shortcutTarget(item, window);
        dropped.items.push_back(item);
    }
    dropped.size = static_cast<std::int32_t>(count);
    dropped.kind = 0;
    ReleaseStgMedium(&medium);
    return true;
}

}  // namespace

bool offersDroppableItems(IDataObject* data)
{
    FORMATETC text = textFormat();
    FORMATETC files = fileListFormat();
    return data && (data->QueryGetData(&text) == S_OK || data->QueryGetData(&files) == S_OK);
}

bool readDroppedItems(IDataObject* data, HWND window, DroppedItems& dropped)
{
    return data && (readText(data, dropped) || readFileList(data, window, dropped));
}
