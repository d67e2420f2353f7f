// Each plug-in's LV2 bundle with its X11 user interface instantiated by lv2_ui_host in a
// top-level window on an Xvfb display, as Linux hosts do, driven with real pointer
// input. The interface asks for the editor's size; clicks and drags write the control
// inputs of the parameters, a drag inside touch on and off; port events on a control
// input and on a control output move the editor's control, which a drag with shift held
// then shows (its value moves a tenth of the way from where the control stood); port
// events on ports that are none of the controls, and values that are no numbers, change
// nothing of that. The library, loaded into this process, refuses to open without a
// window and survives a host that offers nothing it may do without. Instantiating and
// cleaning up the interface 50 times leaves nothing on the X server.
#include "EditorGesture.h"
#include "HostedEditorWindow.h"
#include "PluginEditorCase.h"
#include "ResourceCycles.h"
#include "VirtualDisplay.h"
#include "WineDisplayTools.h"

#include "lv2/Lv2PortLayout.h"
#include "platform/EditorParentWindow.h"
#include "platform/SharedLibrary.h"

#include <lv2/ui/ui.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr int kCycles = 50;

// The bundle's library of a case: lv2/vortrem.lv2/vortrem.so.
fs::path bundleLibrary(const PluginEditorCase& c)
{
    const std::string name = lowerCase(c.name);
    return fs::path(LV2_FOLDER) / (name + ".lv2") / (name + ".so");
}

std::uint32_t parameterCount(const PluginEditorCase& c)
{
    return static_cast<std::uint32_t>(c.finalValues.size());
}

// A line of the editor host's log as lv2_ui_host writes what the same input does:
// automation is a write to the parameter's control input, an edit gesture a touch of it.
std::string asLv2Line(const std::string& line)
{
    std::istringstream fields(line);
    std::string word;
    std::uint32_t index = 0;
    if (!(fields >> word >> index))
        return line;
    std::string rest;
    std::getline(fields, rest);
    const std::string port = std::to_string(lv2ports::controlInput(index));
    if (word == "automate")
        return "write " + port + rest;
    if (word == "begin")
        return "touch " + port + " 1";
    if (word == "end")
        return "touch " + port + " 0";
    return line;
}

EditorGesture asLv2Gesture(EditorGesture gesture)
{
    for (std::vector<std::string>* lines : {&gesture.onPress, &gesture.onDrag, &gesture.onRelease}) {
        for (std::string& line : *lines)
            line = asLv2Line(line);
    }
    return gesture;
}

std::string eventLine(std::uint32_t port, float value)
{
    char text[96];
    std::snprintf(text, sizeof text, "event %u %.6f", port, static_cast<double>(value));
    return text;
}

// The parameter an edit gesture's first line ("begin N") is about.
std::int32_t gestureParameter(const EditorGesture& gesture)
{
    std::istringstream fields(gesture.onPress.empty() ? "" : gesture.onPress.front());
    std::string word;
    std::int32_t index = -1;
    fields >> word >> index;
    return word == "begin" ? index : -1;
}

// lv2_ui_host running with its command file, and the log entries expected of it so far.
class Lv2UiSession {
public:
    Lv2UiSession(const VirtualDisplay& display, const fs::path& output)
        : commands_(output / "commands"), window_(display, (output / "host.log").string())
    {
        std::ofstream(commands_, std::ios::trunc).flush();
    }

    bool start(const fs::path& library)
    {
        if (!window_.start("", {LV2_HOST, "--commands", commands_.string(), library.string()}))
            return false;
        expected_ = window_.log().entries();
        return true;
    }
    HostedEditorWindow& window() { return window_; }
    std::vector<std::string>& expected() { return expected_; }

    // Sends a port event and expects the host to report it once idled.
    void send(std::uint32_t port, float value)
    {
        char text[64];
        std::snprintf(text, sizeof text, "port %u %.9g\n", port, static_cast<double>(value));
        command(text);
        expected_.push_back(eventLine(port, value));
    }
    ::testing::AssertionResult logged() { return logHolds(window_.log(), expected_); }
    ::testing::AssertionResult perform(const EditorGesture& gesture)
    {
        return performGestures(window_, {asLv2Gesture(gesture)}, expected_);
    }
    bool close()
    {
        command("close\n");
        return window_.waitForExit(30.0);
    }

private:
    void command(const char* line)
    {
        std::ofstream out(commands_, std::ios::app);
        out << line;
    }

    fs::path commands_;
    HostedEditorWindow window_;
    std::vector<std::string> expected_;
};

class Lv2Ui : public ::testing::TestWithParam<PluginEditorCase> {
protected:
    void SetUp() override
    {
        if (!fs::exists(LV2_HOST) || !fs::exists(bundleLibrary(GetParam())))
            GTEST_SKIP() << "no lv2_ui_host or " << bundleLibrary(GetParam()) << ": build them first";
        if (tools_.xvfb.empty() || tools_.xdotool.empty() || tools_.import.empty())
            GTEST_SKIP() << "missing on this machine: Xvfb, xdotool or import (see scripts/install-packages.sh)";
        ASSERT_EQ(GetParam().problem, "");
    }

    fs::path prepareOutput(const char* test)
    {
        const fs::path output = fs::path(OUTPUT_FOLDER) / lowerCase(GetParam().name) / test;
        fs::remove_all(output);
        fs::create_directories(output);
        return output;
    }

    const WineDisplayTools tools_;
};

TEST_P(Lv2Ui, OpensAtTheEditorsSizeAndWritesClicksAndDragsToTheControlInputs)
{
    const PluginEditorCase& c = GetParam();
    const VirtualDisplay display(tools_.xvfb);
    ASSERT_FALSE(display.failed()) << "Xvfb: " << display.error();
    Lv2UiSession session(display, prepareOutput("input"));
    ASSERT_TRUE(session.start(bundleLibrary(c))) << session.window().error();
    ASSERT_FALSE(session.expected().empty());
    EXPECT_EQ(session.expected().front(), "resize " + std::to_string(c.width) + " " + std::to_string(c.height));
    EXPECT_EQ(session.window().client().width(), c.width);
    EXPECT_EQ(session.window().client().height(), c.height);

    for (const EditorGesture& gesture : c.gestures)
        ASSERT_TRUE(session.perform(gesture));
    EXPECT_TRUE(session.close()) << "the host did not end after the close command";
    EXPECT_EQ(session.window().log().entries(), session.expected());
}

TEST_P(Lv2Ui, PortEventsOnTheControlInputAndOutputMoveTheEditorsControl)
{
    const PluginEditorCase& c = GetParam();
    ASSERT_TRUE(c.fineDrag.has_value());
    // The fine drag starts where the plain drag left the fader: the value the port
    // events set. Pressed there with shift held, it writes nothing until it moves, and
    // its move writes a tenth of the way from that value; had the control stood
    // anywhere else, the press alone would write.
    const EditorGesture& fineDrag = *c.fineDrag;
    const std::int32_t parameter = gestureParameter(fineDrag);
    ASSERT_GE(parameter, 0);
    const float anchor = c.finalValues[static_cast<std::size_t>(parameter)];
    const std::uint32_t count = parameterCount(c);
    const std::uint32_t input = lv2ports::controlInput(static_cast<std::uint32_t>(parameter));
    const std::uint32_t output = lv2ports::controlOutput(count, static_cast<std::uint32_t>(parameter));

    const VirtualDisplay display(tools_.xvfb);
    ASSERT_FALSE(display.failed()) << "Xvfb: " << display.error();
    Lv2UiSession session(display, prepareOutput("port-events"));
    ASSERT_TRUE(session.start(bundleLibrary(c))) << session.window().error();

    // Ports that are none of the controls, and values that are no numbers, first: the
    // interface must go on as before.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const std::uint32_t port : {lv2ports::kAudioInLeft, lv2ports::kAudioOutRight, lv2ports::eventInput(count),
                                     lv2ports::portCount(count), 0xFFFFFFFFu})
        session.send(port, 0.5f);
    for (const float value : {nan, inf, -inf, 1e30f}) {
        session.send(input, value);
        session.send(output, value);
    }
    session.send(input, anchor);
    ASSERT_TRUE(session.logged());
    ASSERT_TRUE(session.perform(fineDrag)) << "after a port event on the control input";

    // The drag left the control elsewhere; the control output brings it back.
    session.send(output, anchor);
    ASSERT_TRUE(session.logged());
    ASSERT_TRUE(session.perform(fineDrag)) << "after a port event on the control output";

    EXPECT_TRUE(session.close()) << "the host did not end after the close command";
    EXPECT_EQ(session.window().log().entries(), session.expected());
}

TEST_P(Lv2Ui, InstantiatedAndCleanedUp50TimesLeavesNothingOnTheServer)
{
    const PluginEditorCase& c = GetParam();
    const fs::path output = prepareOutput("cycles");
    const VirtualDisplay display(tools_.xvfb);
    ASSERT_FALSE(display.failed()) << "Xvfb: " << display.error();
    const ChildResult run = display.run({LV2_HOST, "--cycles", std::to_string(kCycles),
                                         bundleLibrary(c).string(), (output / "host.log").string()});
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    std::printf("%s", run.output.c_str());

    expectCyclesLeaveNothing(run.output);
}

// A window id no X server hands out to a client (the top bits are never used).
void* const kNoWindow = reinterpret_cast<void*>(static_cast<std::uintptr_t>(0x7FE00001));

const LV2UI_Descriptor* uiDescriptor(const SharedLibrary& library)
{
    const auto entry = reinterpret_cast<LV2UI_DescriptorFunction>(library.symbol("lv2ui_descriptor"));
    return entry ? entry(0) : nullptr;
}

LV2UI_Handle instantiate(const LV2UI_Descriptor& ui, LV2UI_Widget* widget, const LV2_Feature* const* features)
{
    return ui.instantiate(&ui, "", "", nullptr, nullptr, widget, features);
}

TEST_P(Lv2Ui, RefusesToOpenWithoutAWindowAndSurvivesAHostThatOffersNothingElse)
{
    const PluginEditorCase& c = GetParam();
    SharedLibrary library(bundleLibrary(c).string());
    ASSERT_TRUE(library.isLoaded()) << library.error();
    const LV2UI_Descriptor* ui = uiDescriptor(library);
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->instantiate, nullptr);
    ASSERT_NE(ui->cleanup, nullptr);
    ASSERT_NE(ui->port_event, nullptr);
    ASSERT_NE(ui->extension_data, nullptr);
    EXPECT_EQ(uiDescriptor(library), ui);
    EXPECT_EQ(reinterpret_cast<LV2UI_DescriptorFunction>(library.symbol("lv2ui_descriptor"))(1), nullptr);
    EXPECT_EQ(ui->extension_data(nullptr), nullptr);
    EXPECT_EQ(ui->extension_data(LV2_UI__showInterface), nullptr);
    const auto* idle = static_cast<const LV2UI_Idle_Interface*>(ui->extension_data(LV2_UI__idleInterface));
    ASSERT_NE(idle, nullptr);
    ASSERT_NE(idle->idle, nullptr);
    // A host that calls with no instance.
    ui->cleanup(nullptr);
    ui->port_event(nullptr, lv2ports::controlInput(0), sizeof(float), 0, &c.finalValues[0]);
    EXPECT_EQ(idle->idle(nullptr), 0);

    // No features, none naming a window, no display, a window id that is no window.
    const VirtualDisplay display(tools_.xvfb);
    ASSERT_FALSE(display.failed()) << "Xvfb: " << display.error();
    setenv("DISPLAY", display.name().c_str(), 1);
    const LV2_Feature nothing{LV2_UI__parent, nullptr};
    const LV2_Feature noURI{nullptr, nullptr};
    const LV2_Feature notAWindow{LV2_UI__parent, kNoWindow};
    const LV2_Feature* noParent[] = {&noURI, &nothing, nullptr};
    const LV2_Feature* wrongParent[] = {&notAWindow, nullptr};
    LV2UI_Widget widget = nullptr;
    EXPECT_EQ(instantiate(*ui, &widget, nullptr), nullptr);
    EXPECT_EQ(instantiate(*ui, &widget, noParent), nullptr);
    EXPECT_EQ(instantiate(*ui, &widget, wrongParent), nullptr);
    const std::unique_ptr<EditorParentWindow> window = openEditorParentWindow(c.width, c.height, "lv2-ui-test");
    ASSERT_NE(window, nullptr);
    const LV2_Feature parent{LV2_UI__parent, window->handle()};
    // Resize and touch features whose functions are missing count as not offered.
    LV2UI_Resize resize{nullptr, nullptr};
    LV2UI_Touch touch{nullptr, nullptr};
    const LV2_Feature resizeFeature{LV2_UI__resize, &resize};
    const LV2_Feature touchFeature{LV2_UI__touch, &touch};
    const LV2_Feature* features[] = {&parent, &resizeFeature, &touchFeature, nullptr};
    unsetenv("DISPLAY");
    EXPECT_EQ(instantiate(*ui, &widget, features), nullptr);
    setenv("DISPLAY", display.name().c_str(), 1);

    // With a window: no write function, controller or widget pointer, and port events
    // of every kind a host may send.
    const LV2UI_Handle handle = instantiate(*ui, nullptr, features);
    ASSERT_NE(handle, nullptr);
    const std::uint32_t count = parameterCount(c);
    const float values[] = {0.0f, 1.0f, -1.0f, 1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(), std::numeric_limits<float>::denorm_min()};
    const double wide[2] = {0.5, 0.5};
    for (std::uint32_t port = 0; port <= lv2ports::portCount(count) + 1; ++port) {
        for (const float value : values)
            ui->port_event(handle, port, sizeof value, 0, &value);
        ui->port_event(handle, port, sizeof wide, 0, wide);
        ui->port_event(handle, port, 0, 0, wide);
        ui->port_event(handle, port, sizeof(float), 0, nullptr);
        ui->port_event(handle, port, sizeof(float), 1, wide);
        window->handleEvents();
        EXPECT_EQ(idle->idle(handle), 0);
    }
    ui->port_event(handle, 0xFFFFFFFFu, sizeof(float), 0, &values[1]);
    EXPECT_EQ(idle->idle(handle), 0);
    ui->cleanup(handle);
    unsetenv("DISPLAY");
}

INSTANTIATE_TEST_SUITE_P(PlugIns, Lv2Ui,
                         ::testing::Values(tremoloEditorCase(), pannerEditorCase(), stepDelayEditorCase(),
                                           varispeedEditorCase()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
