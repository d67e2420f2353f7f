// What the user does with the pointer in a hosted editor, one gesture at a time, and the
// log entries the host program must write for each step of it.
#pragma once

#include "FaderTravel.h"
#include "HostedEditorWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// A press with a modifier key held, an optional move with the button down, and the
// release, with the log entries each of them must add.
struct EditorGesture {
    std::string name;
    const char* modifier;  // an X key name, or null
    ViewPoint press;
    std::vector<std::string> onPress;
    std::optional<ViewPoint> dragTo;
    std::vector<std::string> onDrag;
    std::vector<std::string> onRelease;
};

// Text typed into a field: a click opens its edit box, the text replaces what the box
// selected, and Return commits it, adding the log entries.
struct TypedText {
    ViewRect field;
    std::string text;
    std::vector<std::string> onReturn;
};

// A click: a press and release in one place.
EditorGesture clickGesture(std::string name, ViewPoint at, std::vector<std::string> onPress);

// A plain drag of a fader that sets parameter: pressed at row fromY, where the handle
// jumps to, moved to row toY, and released there, inside one edit gesture.
EditorGesture faderDrag(std::string name, const FaderTravel& fader, int parameter, int fromY, int toY);

// A drag with shift held of a fader whose handle is at row fromY already: the press
// only begins the edit gesture, and the value moves a tenth of the way to row toY's.
EditorGesture fineFaderDrag(std::string name, const FaderTravel& fader, int parameter, int fromY, int toY);

ViewPoint centreOf(const ViewRect& r);

// Waits until the log holds as many entries as expected; success when they are those.
::testing::AssertionResult logHolds(const HostLog& log, const std::vector<std::string>& expected);

// Performs each gesture in turn, adding the entries of each step to expected and
// waiting for the log to hold them; stops at the first step that fails (later ones
// build on it), telling which.
// whileHeld, when given, runs once a drag has moved and been reported, with the button
// still down; false fails the gesture.
::testing::AssertionResult performGestures(HostedEditorWindow& window, const std::vector<EditorGesture>& gestures,
                                           std::vector<std::string>& expected,
                                           const std::function<bool(const EditorGesture&)>& whileHeld = {});
