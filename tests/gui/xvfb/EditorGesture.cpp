/*
 * Builds the gestures tests perform in a hosted editor and checks the host log against them. The
 * builders fill an EditorGesture with the log lines that each step must add. performGestures then
 * drives the window through each gesture, growing the expected list, and after every press, drag
 * and release waits through logHolds for the log to match it.
 */
#include "EditorGesture.h"

#include "HostLog.h"

#include <chrono>

namespace {

// A generous limit for each wait; the wait returns early as soon as enough entries are there.
constexpr auto kLogTimeout = std::chrono::seconds(20);

std::string joined(const std::vector<std::string>& lines)
{
    // Each line goes on its own indented line of the failure message.
    std::string text;
    for (const std::string& line : lines)
        text += "\n  " + line;
    return text;
}

void append(std::vector<std::string>& to, const std::vector<std::string>& lines)
{
    to.insert(to.end(), lines.begin(), lines.end());
}

}  // namespace

EditorGesture clickGesture(std::string name, ViewPoint at, std::vector<std::string> onPress)
{
    // A click has no modifier and no drag, and its release adds no entries: everything it logs
    // comes with the press.
    return {std::move(name), nullptr, at, std::move(onPress), std::nullopt, {}, {}};
}

EditorGesture faderDrag(std::string name, const FaderTravel& fader, int parameter, int fromY, int toY)
{
    // The press makes the handle jump to fromY, so it begins the gesture and automates that row's
    // value; the drag automates toY's value; the release ends the gesture.
    return {std::move(name),
            nullptr,
            fader.at(fromY),
            {beginLine(parameter), automateLine(parameter, fader.valueAt(fromY))},
            fader.at(toY),
            {automateLine(parameter, fader.valueAt(toY))},
            {endLine(parameter)}};
}

EditorGesture fineFaderDrag(std::string name, const FaderTravel& fader, int parameter, int fromY, int toY)
{
    // With shift held the press only begins the gesture; the drag moves from fromY's value a tenth
    // of the way to toY's, e.g. 0.5 towards 0.8 gives 0.53.
    return {std::move(name),
            "shift",
            fader.at(fromY),
            {beginLine(parameter)},
            fader.at(toY),
            {automateLine(parameter, fader.fineValueAt(toY, fader.valueAt(fromY)))},
            {endLine(parameter)}};
}

ViewPoint centreOf(const ViewRect& r)
{
    // Integer division rounds down for positive sums, e.g. the rect 10, 5, 91, 26 gives (50, 15).
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

::testing::AssertionResult logHolds(const HostLog& log, const std::vector<std::string>& expected)
{
    // The wait ends once the log holds at least expected.size() entries or time runs out; more
    // entries than expected fail the comparison too.
    const std::vector<std::string> entries = log.waitForEntries(expected.size(), kLogTimeout);
    if (entries == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the log holds:" << joined(entries) << "\nexpected:" << joined(expected);
}

::testing::AssertionResult performGestures(HostedEditorWindow& window, const std::vector<EditorGesture>& gestures,
                                           std::vector<std::string>& expected,
                                           const std::function<bool(const EditorGesture&)>& whileHeld)
{
    for (const EditorGesture& gesture : gestures) {
        // The modifier goes down before the button, so the press is seen with it held.
        window.moveTo(gesture.press);
        if (gesture.modifier)
            window.keyDown(gesture.modifier);
        window.press();
        append(expected, gesture.onPress);
        // Checked after each step, since every later expectation is built on top of this one.
        if (::testing::AssertionResult held = logHolds(window.log(), expected); !held)
            return held << "\nafter the press of " << gesture.name;
        if (gesture.dragTo) {
            window.moveTo(*gesture.dragTo);
            append(expected, gesture.onDrag);
            if (::testing::AssertionResult held = logHolds(window.log(), expected); !held)
                return held << "\nafter the drag of " << gesture.name;
            // The button is let go before failing, so the editor is not left with it held.
            if (whileHeld && !whileHeld(gesture)) {
                window.release();
                return ::testing::AssertionFailure() << "while " << gesture.name << " was held";
            }
        }
        window.release();
        append(expected, gesture.onRelease);
        ::testing::AssertionResult held = logHolds(window.log(), expected);
        // The modifier is let go whether or not the check passed, so no key stays held after a
        // failure.
        if (gesture.modifier)
            window.keyUp(gesture.modifier);
        if (!held)
            return held << "\nafter the release of " << gesture.name;
    }
    return ::testing::AssertionSuccess();
}
