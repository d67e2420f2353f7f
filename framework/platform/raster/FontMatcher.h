// Which font file stands for a logical font: fontconfig's best match for the face name,
// weight and slant. Its metric aliases give Liberation Sans for Arial; names it does not
// know get its default fallback.
#pragma once

#include "gui/DrawingSurface.h"

#include <optional>
#include <string>

struct FontFile {
    std::string path;
    int index = 0;
};

std::optional<FontFile> matchFontFile(const FontSpec& font);
