/*
 * Sends Escape and waits up to a minute for the program to exit. It then compares the whole log
 * with the expected entries and prints those that start with "value ".
 */
#include "SessionClose.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Wine ends a program's session slowly on a loaded machine.
constexpr double kExitTimeoutSeconds = 60.0;

}  // namespace

void expectClosedWithLog(HostedEditorWindow& window, const std::vector<std::string>& expected)
{
    window.key("Escape");
    EXPECT_TRUE(window.waitForExit(kExitTimeoutSeconds)) << "the program did not end after Escape";
    const std::vector<std::string> written = window.log().entries();
    EXPECT_EQ(written, expected);
    std::printf("final values:\n");
    for (const std::string& entry : written) {
        if (entry.compare(0, 6, "value ") == 0)
            std::printf("  %s\n", entry.c_str());
    }
}
