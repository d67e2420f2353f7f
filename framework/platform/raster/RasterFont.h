// A logical font realised through FreeType at its pixel size, with its GDI-style cell
// metrics and its glyphs, rendered in 256 grey levels and blended into the text colour.
//
// Sizes: a negative height is the em size in pixels; a positive one the cell height
// (ascent + descent), from which the em size is worked out; 0 is a 16-pixel cell.
// Ascent and descent are the font's Windows ascent and descent at that size, rounded to
// whole pixels, as GDI reports them. Glyphs are hinted, advances whole pixels, with no
// kerning, as in GDI's text output.
#pragma once

#include "Canvas.h"
#include "gui/DrawingSurface.h"

#include <cstdint>
#include <string>

struct FontMetrics {
    std::int32_t ascent = 0;
    std::int32_t descent = 0;
    std::int32_t underlineOffset = 0;  // from the baseline down to the underline's top row
    std::int32_t underlineThickness = 1;
    std::int32_t cellHeight() const { return ascent + descent; }
};

class RasterFont {
public:
    // The font for this logical font, made once and kept for the life of the process;
    // null when no font file can be found or loaded.
    static RasterFont* realised(const FontSpec& logical);

    virtual ~RasterFont() = default;
    virtual FontMetrics metrics() const = 0;
    // The sum of the characters' advances.
    virtual std::int32_t advance(const std::u32string& text) = 0;
    // Draws the text with its pen starting at x on the baseline, only inside clip.
    // Coverage c of a glyph pixel gives (color * c + old * (255 - c) + 127) / 255 per
    // channel; on a monochrome canvas pixels of coverage 128 or more take the colour.
    virtual void draw(Canvas& canvas, const ViewRect& clip, const std::u32string& text, std::int32_t x,
                      std::int32_t baseline, std::uint32_t color) = 0;
};
