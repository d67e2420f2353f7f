// The colour-keyed and blended block transfers of msimg32.dll, which older systems lack
// or get wrong: looked up at run time, once per editor frame, for the whole process.
#pragma once

#include "gui/GuiPlatform.h"

#include <windows.h>

#include <memory>

using TransparentBltRoutine = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, UINT);
using AlphaBlendRoutine = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);

// Null while unresolved or absent.
extern TransparentBltRoutine transparentBltRoutine;
extern AlphaBlendRoutine alphaBlendRoutine;

// Clears both, loads msimg32.dll and looks them up; TransparentBlt only on the NT line.
// The answer keeps the library loaded while it lives.
std::unique_ptr<DrawingRoutines> resolveSystemDrawingRoutines();
