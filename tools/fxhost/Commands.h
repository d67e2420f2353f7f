// The things fxhost does. Each throws FxError on failure.
#pragma once

#include "Options.h"

void runInfo(const Options& options);
void runRender(const Options& options);
void runBench(const Options& options);
void runPreset(const Options& options);
void runShot(const Options& options);
// Answers the exit status: 0 when every check passed, 1 when one failed. In an isolated
// run's child (isolatedChild) it runs checks and writes their records to the report file.
int runValidate(const Options& options, bool isolatedChild);
