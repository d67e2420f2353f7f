/*
 * Realises logical fonts as FreeType rasterisers that measure text and draw it onto a canvas. A
 * process-wide library object finds the font file through fontconfig and opens each file's face
 * once. It gives each logical font its own size object on that face and caches the fonts by face
 * name, height, weight and italic. Each font renders glyphs lazily, caches their grey coverage per
 * code point and blends that coverage into canvas pixels. All FreeType calls are made under one
 * recursive lock.
 */
#include "RasterFont.h"

#include "FontMatcher.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

namespace {

// FreeType objects are not thread-safe; every use goes through this lock.
std::recursive_mutex& freeTypeLock()
{
    // Recursive, so a thread that already holds it can take it again.
    static std::recursive_mutex lock;
    return lock;
}

std::int32_t scaleRounded(std::int64_t units, std::int64_t ppem, std::int64_t unitsPerEm)
{
    // Rounds halves away from zero: 1854 units at 16 ppem over 2048 units per em is 14.48, giving
    // 14.
    const std::int64_t scaled = units * ppem;
    return static_cast<std::int32_t>(scaled >= 0 ? (scaled + unitsPerEm / 2) / unitsPerEm
                                                 : -((-scaled + unitsPerEm / 2) / unitsPerEm));
}

// A rendered glyph: its advance and bitmap placement in whole pixels, and 8-bit coverage in rows
// of exactly width bytes, with no padding.
struct Glyph {
    std::int32_t advance = 0;
    std::int32_t left = 0;  // from the pen to the bitmap's first column
    std::int32_t top = 0;   // from the baseline up to the bitmap's first row
    std::int32_t width = 0;
    std::int32_t rows = 0;
    std::vector<std::uint8_t> coverage;
};

class FreeTypeFont : public RasterFont {
public:
    FreeTypeFont(FT_Face face, FT_Size size, const FontSpec& logical, std::int32_t ppem)
        : face_(face), size_(size)
    {
        // Synthetic bold and slant are applied only when they are asked for and the face lacks
        // that style.
        emboldenGlyphs_ = logical.weight >= 600 && (face->style_flags & FT_STYLE_FLAG_BOLD) == 0;
        slantGlyphs_ = logical.italic && (face->style_flags & FT_STYLE_FLAG_ITALIC) == 0;
        const std::int64_t upem = face->units_per_EM > 0 ? face->units_per_EM : 2048;
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        // The Windows ascent and descent are preferred. Without an OS/2 table, the size's 26.6
        // metrics are rounded up to whole pixels.
        if (os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
            metrics_.ascent = scaleRounded(os2->usWinAscent, ppem, upem);
            metrics_.descent = scaleRounded(os2->usWinDescent, ppem, upem);
        } else {
            metrics_.ascent = static_cast<std::int32_t>((size->metrics.ascender + 63) >> 6);
            metrics_.descent = static_cast<std::int32_t>((-size->metrics.descender + 63) >> 6);
        }
        // FreeType gives the underline position as negative below the baseline, so it is negated.
        // Both values are at least one pixel.
        metrics_.underlineOffset = std::max(1, scaleRounded(-face->underline_position, ppem, upem));
        metrics_.underlineThickness = std::max(1, scaleRounded(face->underline_thickness, ppem, upem));
    }

    ~FreeTypeFont() override
    {
        std::lock_guard<std::recursive_mutex> guard(freeTypeLock());
        // Only the size is freed here; the face belongs to the library and outlives its fonts.
        FT_Done_Size(size_);
    }

    FontMetrics metrics() const override { return metrics_; }

    std::int32_t advance(const std::u32string& text) override
    {
        std::lock_guard<std::recursive_mutex> guard(freeTypeLock());
        std::int32_t sum = 0;
        for (char32_t c : text)
            sum += glyph(c).advance;
        return sum;
    }

    void draw(Canvas& canvas, const ViewRect& clip, const std::u32string& text, std::int32_t x,
              std::int32_t baseline, std::uint32_t color) override
    {
        std::lock_guard<std::recursive_mutex> guard(freeTypeLock());
        const ViewRect area = clip.intersect(canvas.bounds());
        std::int32_t pen = x;
        for (char32_t c : text) {
            const Glyph& g = glyph(c);
            // The bitmap's top-left is the pen plus the glyph's left offset, and the baseline
            // minus its top, since top counts upwards.
            blend(canvas, area, g, pen + g.left, baseline - g.top, color);
            pen += g.advance;
        }
    }

private:
    static void blend(Canvas& canvas, const ViewRect& area, const Glyph& g, std::int32_t left, std::int32_t top,
                      std::uint32_t color)
    {
        const ViewRect box = ViewRect{left, top, left + g.width, top + g.rows}.intersect(area);
        for (std::int32_t y = box.top; y < box.bottom; ++y) {
            const std::uint8_t* src = g.coverage.data() + static_cast<std::size_t>(y - top) * g.width;
            std::uint32_t* dst = canvas.row(y);
            for (std::int32_t px = box.left; px < box.right; ++px) {
                const std::uint32_t c = src[px - left];
                if (c == 0)
                    continue;
                // A monochrome canvas takes the colour where coverage is at least half and leaves
                // the pixel alone elsewhere.
                if (canvas.monochrome) {
                    if (c >= 128)
                        dst[px] = color;
                    continue;
                }
                const std::uint32_t old = dst[px];
                std::uint32_t mixed = 0;
                for (int shift = 0; shift < 24; shift += 8) {
                    const std::uint32_t s = (color >> shift) & 0xFF;
                    const std::uint32_t d = (old >> shift) & 0xFF;
                    // Each channel is blended by coverage with rounding: colour 255 over 0 at
                    // coverage 128 gives (32640 + 127) / 255 = 128.
                    mixed |= ((s * c + d * (255 - c) + 127) / 255) << shift;
                }
                dst[px] = mixed;
            }
        }
    }

    const Glyph& glyph(char32_t c)
    {
        auto found = glyphs_.find(c);
        if (found != glyphs_.end())
            return found->second;
        // The entry is inserted before loading. A glyph that fails to load or render stays cached
        // with whatever was filled in, at least a zero size.
        Glyph& g = glyphs_[c];
        // The face is shared by every font made from its file, so this font's size must be made
        // active before loading.
        FT_Activate_Size(size_);
        const FT_UInt index = FT_Get_Char_Index(face_, c);
        if (FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) != 0)
            return g;
        FT_GlyphSlot slot = face_->glyph;
        // Embolden and slant work on the loaded glyph before it is rendered.
        if (emboldenGlyphs_)
            FT_GlyphSlot_Embolden(slot);
        if (slantGlyphs_)
            FT_GlyphSlot_Oblique(slot);
        g.advance = static_cast<std::int32_t>((slot->advance.x + 32) >> 6);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
            return g;
        const FT_Bitmap& bitmap = slot->bitmap;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = static_cast<std::int32_t>(bitmap.width);
        g.rows = static_cast<std::int32_t>(bitmap.rows);
        g.coverage.resize(static_cast<std::size_t>(g.width) * g.rows);
        // Rows are copied one at a time because the bitmap's pitch can exceed its width.
        for (std::int32_t y = 0; y < g.rows; ++y) {
            const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
            std::copy(row, row + g.width, g.coverage.begin() + static_cast<std::ptrdiff_t>(y) * g.width);
        }
        return g;
    }

    FT_Face face_;
    FT_Size size_;
    bool emboldenGlyphs_ = false;
    bool slantGlyphs_ = false;
    FontMetrics metrics_;
    std::map<char32_t, Glyph> glyphs_;
};

// The FreeType library, its faces (one per file) and the realised fonts, for the life
// of the process.
class FontLibrary {
public:
    ~FontLibrary()
    {
        // Fonts go first because each frees its size, which must happen before its face is freed;
        // faces go before the library.
        fonts_.clear();
        for (auto& entry : faces_)
            FT_Done_Face(entry.second);
        if (library_ != nullptr)
            FT_Done_FreeType(library_);
    }

    RasterFont* font(const FontSpec& logical)
    {
        const auto key = std::make_tuple(logical.face, logical.height, logical.weight, logical.italic);
        auto found = fonts_.find(key);
        if (found != fonts_.end())
            return found->second.get();
        // A failed realisation stores null too, so the same logical font is not tried again.
        std::unique_ptr<RasterFont>& slot = fonts_[key];
        slot = realise(logical);
        return slot.get();
    }

private:
    std::unique_ptr<RasterFont> realise(const FontSpec& logical)
    {
        const std::optional<FontFile> file = matchFontFile(logical);
        if (!file)
            return nullptr;
        FT_Face face = loadFace(*file);
        if (face == nullptr)
            return nullptr;
        FT_Size size = nullptr;
        if (FT_New_Size(face, &size) != 0)
            return nullptr;
        // FT_Set_Pixel_Sizes applies to the active size, so the new size is activated first.
        FT_Activate_Size(size);
        const std::int32_t ppem = emSize(face, logical.height);
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(ppem)) != 0) {
            FT_Done_Size(size);
            return nullptr;
        }
        return std::make_unique<FreeTypeFont>(face, size, logical, ppem);
    }

    static std::int32_t emSize(FT_Face face, std::int32_t height)
    {
        constexpr std::int32_t DefaultCell = 16;
        constexpr std::int32_t MaxEm = 1024;
        // A negative height is the em size itself, capped at 1024. INT32_MIN is handled separately
        // because negating it overflows.
        if (height < 0)
            return std::min(MaxEm, height == INT32_MIN ? MaxEm : -height);
        const std::int64_t cell = height == 0 ? DefaultCell : std::min(height, MaxEm);
        const std::int64_t upem = face->units_per_EM > 0 ? face->units_per_EM : 2048;
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        const std::int64_t units =
            os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0 ? os2->usWinAscent + os2->usWinDescent : upem;
        // A positive height is the cell height, ascent plus descent. For example, 16 pixels with
        // 2048 units per em and a cell of 2355 units gives 32768 / 2355 = 13.9, so 14.
        return std::max<std::int32_t>(1, scaleRounded(cell, upem, units));
    }

    FT_Face loadFace(const FontFile& file)
    {
        const auto key = std::make_pair(file.path, file.index);
        auto found = faces_.find(key);
        if (found != faces_.end())
            return found->second;
        if (library_ == nullptr && FT_Init_FreeType(&library_) != 0) {
            library_ = nullptr;
            return nullptr;
        }
        FT_Face face = nullptr;
        if (FT_New_Face(library_, file.path.c_str(), file.index, &face) != 0)
            return nullptr;
        // With the Unicode charmap selected, FT_Get_Char_Index takes code points directly.
        FT_Select_Charmap(face, FT_ENCODING_UNICODE);
        // Only faces that opened are cached; a file that failed is tried again on the next call.
        faces_[key] = face;
        return face;
    }

    FT_Library library_ = nullptr;
    std::map<std::pair<std::string, int>, FT_Face> faces_;
    std::map<std::tuple<std::string, std::int32_t, std::int32_t, bool>, std::unique_ptr<RasterFont>> fonts_;
};

}  // namespace

RasterFont* RasterFont::realised(const FontSpec& logical)
{
    std::lock_guard<std::recursive_mutex> guard(freeTypeLock());
    // Created on the first call, under the lock; it and all its fonts live until the process
    // exits.
    static FontLibrary library;
    return library.font(logical);
}
