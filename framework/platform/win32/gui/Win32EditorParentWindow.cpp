// The editor parent window on Windows: an EditorHostWindow with the editor left to the host.
#include "platform/EditorParentWindow.h"

#include "EditorHostWindow.h"

namespace {

class Win32EditorParentWindow final : public EditorParentWindow {
public:
    void* handle() const override { return window_.handle(); }
    void handleEvents() override { window_.handleEvents(); }

    EditorHostWindow window_;
};

}  // namespace

std::unique_ptr<EditorParentWindow> openEditorParentWindow(int width, int height, const char* title)
{
    auto window = std::make_unique<Win32EditorParentWindow>();
    if (!window->window_.openWindow(width, height, title, {0, 0}))
        return nullptr;
    return window;
}
