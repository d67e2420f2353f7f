// One run of an editor host program: the effect's editor shown in a window of its own,
// taking input until the window is closed (Escape closes it too).
#pragma once

#include "EditorHostLog.h"

#include "platform/win32/gui/EditorHostWindow.h"

// Opens the editor in window at a fixed place, under the title the driving test finds
// it by; the log gets the client area once it shows and every parameter's value once
// the window has closed. The effect stays open for its owner to close. The program's
// exit status: 0, or 1 when the editor could not be shown (told on stderr, after
// program's name).
int runEditorSession(EditorHostWindow& window, AEffect* effect, EditorHostLog& log, const char* program);
