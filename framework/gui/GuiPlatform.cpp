#include "GuiPlatform.h"

// Defined by the platform library the build links: Win32 on Windows, the display-less
// one elsewhere until a window system is wired in.
GuiPlatform& buildGuiPlatform();

namespace {

GuiPlatform* installed = nullptr;

}  // namespace

GuiPlatform& guiPlatform()
{
    return installed ? *installed : buildGuiPlatform();
}

void setGuiPlatform(GuiPlatform* platform)
{
    installed = platform;
}
