// fxhost validate with a display: the editor check opens each plug-in's editor in a
// window of fxhost's own on an Xvfb display, again and again, twice without a close,
// idled after the close and while another thread changes parameters. The Linux
// libraries run in this build's fxhost; the win64 build's DLLs in its fxhost.exe under
// wine (its X11 driver on the same display). The two checks that open editors where
// there is a window system run and pass (the editor check, and the call-order fuzz, which
// then opens editors among its calls); the whole battery runs without a display in
// fxhost_validate.*.
#include "VirtualDisplay.h"
#include "WineDisplayTools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kLibraries[] = {"VORTREM", "VORPAN", "KZM", "WIBBO"};

// The report's line for the editor check, or "" when there is none.
std::string editorLine(const std::string& output)
{
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find("  editor: ") != std::string::npos)
            return line;
    }
    return "";
}

void expectEditorPasses(const VirtualDisplay& display, const std::vector<std::string>& command)
{
    const ChildResult result = display.run(command);
    EXPECT_EQ(result.exitStatus, 0) << result.output << result.errors;
    const std::string line = editorLine(result.output);
    EXPECT_EQ(line.rfind("pass  editor: ", 0), 0u) << result.output << result.errors;
    std::printf("%s\n", line.c_str());
}

TEST(ValidateEditor, LinuxLibrariesOnXvfb)
{
    const WineDisplayTools tools;
    if (tools.xvfb.empty() || tools.xdotool.empty())
        GTEST_SKIP() << "Xvfb or xdotool missing on this machine (see scripts/install-packages.sh)";
    const VirtualDisplay display(tools.xvfb);
    ASSERT_FALSE(display.failed()) << "Xvfb: " << display.error();
    for (const char* library : kLibraries) {
        SCOPED_TRACE(library);
        expectEditorPasses(display, {FXHOST_PROGRAM, "validate",
                                     (fs::path(PLUGIN_FOLDER) / (std::string(library) + ".so")).string(), "--seed",
                                     "1002", "--check", "editor", "--check", "call-order fuzz"});
    }
}

TEST(ValidateEditor, WindowsLibrariesUnderWineOnXvfb)
{
    const fs::path build = WIN64_BUILD;
    const fs::path runner = build / "wine-run";
    const fs::path program = build / "bin" / "fxhost.exe";
    if (!fs::exists(runner) || !fs::exists(program))
        GTEST_SKIP() << "no win64 build in " << build << ": build the win64 preset first";
    const WineDisplayTools tools;
    if (tools.xvfb.empty() || tools.xdotool.empty() || tools.wine.empty())
        GTEST_SKIP() << "missing on this machine: " << tools.missing() << " (see scripts/install-packages.sh)";
    const VirtualDisplay display(tools.xvfb);
    ASSERT_FALSE(display.failed()) << "Xvfb: " << display.error();
    for (const char* library : kLibraries) {
        SCOPED_TRACE(library);
        expectEditorPasses(display, {runner.string(), program.string(), "validate",
                                     (build / "bin" / (std::string(library) + ".dll")).string(), "--seed", "1002",
                                      "--check", "editor", "--check", "call-order fuzz"});
    }
}

}  // namespace
