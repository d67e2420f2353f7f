/*
 * Runs one editor session: opens the window at (100, 100) under the title the test finds it by,
 * logs its client area, idles it every 20 ms until closed, then logs every value.
 */
#include "EditorSession.h"

#include <cstdio>

namespace {

constexpr char kTitle[] = "gui-editor-host";
constexpr ViewPoint kClientPosition{100, 100};
constexpr std::uint32_t kIdleMilliseconds = 20;

}  // namespace

int runEditorSession(EditorHostWindow& window, AEffect* effect, EditorHostLog& log, const char* program)
{
    if (!window.open(effect, kTitle, kClientPosition)) {
        std::fprintf(stderr, "%s: the editor window could not be opened\n", program);
        return 1;
    }
    // Logged before run, which returns only once the window has closed.
    log.window(window.clientOnScreen());
    window.run(kIdleMilliseconds);
    log.values(effect);
    return 0;
}
