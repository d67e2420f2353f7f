// Captures of a hosted editor repeated until the picture shows what a step waits for:
// input reaches the program, and the program paints, at their own pace.
#pragma once

#include "HostedEditorWindow.h"
#include "PpmImage.h"

#include <functional>

// Captures until the picture satisfies done; the last capture (empty at the timeout).
PpmImage captureUntil(const HostedEditorWindow& window, const std::function<bool(const PpmImage&)>& done);
// Two captures in a row alike: every repaint asked for has been made.
PpmImage settledCapture(const HostedEditorWindow& window);
