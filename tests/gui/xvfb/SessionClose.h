// The end of a hosted editor's run: Escape closes its window, and the program writes the
// parameter values it ends with before it exits.
#pragma once

#include "HostedEditorWindow.h"

#include <string>
#include <vector>

// Closes the window and waits for the program to exit; test failures when it does not,
// or when the log then differs from expected (which ends with the value lines). The
// value lines go to stdout.
void expectClosedWithLog(HostedEditorWindow& window, const std::vector<std::string>& expected);
