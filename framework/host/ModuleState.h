// Values shared by every instance of the plug-in in one loaded library.
#pragma once

// The library's own module handle, stored when the library is loaded; the GUI
// finds its bitmaps and registers its window class through it.
extern void* moduleInstance;

// Set when an effect could not create its editor; never cleared, so every later
// instance of the library is refused too.
extern bool outOfMemory;
