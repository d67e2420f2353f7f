/*
 * Turns a logical font into a font file path and face index by asking fontconfig. Fontconfig is
 * initialised once per process. Each call then builds a pattern from family, weight, slant and
 * scalability, applies the substitutions, takes the best match, and copies its file and index out
 * before freeing both patterns.
 */
#include "FontMatcher.h"

#include <fontconfig/fontconfig.h>

#include <mutex>

namespace {

// A weight of zero or less becomes 400, and 1200 is capped to 1000, before conversion to
// fontconfig's scale.
int fontconfigWeight(std::int32_t weight)
{
    // The logical font's weights are those of OpenType (400 normal, 700 bold).
    const int clamped = weight <= 0 ? 400 : weight > 1000 ? 1000 : static_cast<int>(weight);
    return FcWeightFromOpenType(clamped);
}

}  // namespace

std::optional<FontFile> matchFontFile(const FontSpec& font)
{
    // fontconfig's default configuration is shared by the process; set it up once.
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = FcInit() == FcTrue; });
    if (!ready)
        return std::nullopt;

    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr)
        return std::nullopt;
    const std::string family = font.face.empty() ? std::string("sans-serif") : font.face;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, fontconfigWeight(font.weight));
    FcPatternAddInteger(pattern, FC_SLANT, font.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Substitution must come before matching: the configured rules run first, then the defaults
    // fill any properties still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    std::optional<FontFile> result;
    FcResult status = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &status);
    if (match != nullptr) {
        FcChar8* path = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            // The path points into the match, so it is copied into the string before the match is
            // destroyed.
            result = FontFile{reinterpret_cast<const char*>(path), index};
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return result;
}
