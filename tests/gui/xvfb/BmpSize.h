// The size of a picture in a BMP file, read from its header: how tests learn the size
// of a control's skin without drawing it.
#pragma once

#include <string>

struct BmpSize {
    int width = 0;
    int height = 0;  // rows, whichever way the file stores them
};

// The size in the file's header; 0 x 0 when the file cannot be read or is no BMP.
BmpSize readBmpSize(const std::string& path);
