// The editor parent window on X11: an X11EditorHostWindow with the editor left to the host.
#include "platform/EditorParentWindow.h"

#include "X11EditorHostWindow.h"

namespace {

class X11EditorParentWindow final : public EditorParentWindow {
public:
    void* handle() const override { return window_.handle(); }
    void handleEvents() override { window_.handleEvents(); }

    X11EditorHostWindow window_;
};

}  // namespace

std::unique_ptr<EditorParentWindow> openEditorParentWindow(int width, int height, const char* title)
{
    auto window = std::make_unique<X11EditorParentWindow>();
    if (!window->window_.openWindow(width, height, title, {0, 0}))
        return nullptr;
    return window;
}
