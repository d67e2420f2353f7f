// The five things fxhost does. Each throws FxError on failure.
#pragma once

#include "Options.h"

void runInfo(const Options& options);
void runRender(const Options& options);
void runBench(const Options& options);
void runPreset(const Options& options);
void runShot(const Options& options);
