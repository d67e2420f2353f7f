// 8-bit RGB and RGBA PNG files of canvases, through zlib: screenshots and golden images.
// only what writing makes (non-interlaced, 8 bits a channel, RGB or RGBA, any filter);
// alpha is dropped, as canvases hold none.
#pragma once

#include "platform/raster/Canvas.h"

#include <optional>
#include <string>

bool writePng(const std::string& path, const Canvas& canvas);
std::optional<Canvas> readPng(const std::string& path);
