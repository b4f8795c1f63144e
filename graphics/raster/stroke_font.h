// The built-in stroke font of the vector characters (generated from the Hershey
// simplex Roman and Greek fonts by scripts/make_stroke_font.py).
#pragma once

#include <cstdint>

namespace tl {

// Codes 0..223: 32..127 the normal set, 128..223 the alternate set (a code of
// the normal set plus 96).
constexpr int kStrokeCodes = 224;
// A point with this x lifts the pen; the next point starts a new stroke.
constexpr int8_t kStrokePenUp = -64;

// Glyph records: left extent, right extent, point count n, then n (x, y) pairs,
// y from -12 (top of the cell) down to 9 (the baseline). The blank glyph is at 0.
extern const int8_t kStrokeGlyphs[];
// Byte offset of each code's record.
extern const int32_t kStrokeIndex[kStrokeCodes];
// (left, right) extents of each code, for measuring.
extern const int8_t kStrokeExtents[kStrokeCodes][2];

}  // namespace tl
