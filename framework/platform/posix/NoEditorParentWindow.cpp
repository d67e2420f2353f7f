// A build without a window system: there is never a window for an editor.
#include "platform/EditorParentWindow.h"

std::unique_ptr<EditorParentWindow> openEditorParentWindow(int, int, const char*)
{
    return nullptr;
}
