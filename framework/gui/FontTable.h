// The eight fonts selectFont and the edit box know: default size in pixels and face.
#pragma once

#include <cstdint>

namespace fonttable {

constexpr int kCount = 8;
constexpr std::int32_t kDefaultSize[kCount] = {12, 18, 14, 12, 11, 10, 9, 13};
constexpr const char* kFace[kCount] = {"Arial", "Arial", "Arial", "Arial", "Arial", "Arial", "Arial", "Symbol"};
// The one decorative face; the others are variable-pitch swiss faces.
constexpr int kSymbolFont = 7;

// An id outside 0..7 counts as 0.
inline int validId(std::int32_t id)
{
    return id < 0 || id >= kCount ? 0 : static_cast<int>(id);
}

}  // namespace fonttable
