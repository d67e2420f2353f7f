/*
 * Hands out the installed platform when one is set, otherwise the build's own.
 */
#include "GuiPlatform.h"

#include "platform/BuildGuiPlatform.h"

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
