/*
 * Loads a bitmap resource from the module instance and records its size; the object owns the
 * handle and deletes it with itself.
 */
#include "Win32Bitmap.h"

#include "host/ModuleState.h"

std::unique_ptr<Win32Bitmap> Win32Bitmap::load(std::int32_t resourceId)
{
    HBITMAP bitmap = LoadBitmapA(static_cast<HINSTANCE>(moduleInstance),
                                 MAKEINTRESOURCEA(static_cast<WORD>(resourceId & 0xFFFF)));
    if (!bitmap)
        return nullptr;
    return std::unique_ptr<Win32Bitmap>(new Win32Bitmap(bitmap));
}

Win32Bitmap::Win32Bitmap(HBITMAP bitmap) : bitmap_(bitmap)
{
    BITMAP info{};
    // When GetObjectA fails, both sizes stay 0.
    if (GetObjectA(bitmap_, sizeof(info), &info)) {
        width_ = info.bmWidth;
        height_ = info.bmHeight;
    }
}

Win32Bitmap::~Win32Bitmap()
{
    DeleteObject(bitmap_);
}
