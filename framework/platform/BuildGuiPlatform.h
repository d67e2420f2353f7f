// The GUI platform of this build (Win32 on Windows), which guiPlatform() answers
// unless another one was installed.
#pragma once

class GuiPlatform;

GuiPlatform& buildGuiPlatform();
