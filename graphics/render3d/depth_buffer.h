// The open z-buffer as the z-buffered fills and lines see it: one 32-bit entry
// a pixel of the active buffer, bottom row first, holding the key of the
// nearest surface drawn plus the frame stamp. Keys grow as points come nearer.
#pragma once

#include <cstdint>

#include "graphics/raster/pixel_surface.h"

namespace tl {

struct DepthBuffer {
    uint32_t* entries = nullptr;
    int64_t stride = 0;  // entries a row: the active buffer's width
    int32_t maxy = 0;
    uint32_t stamp = 0;

    uint32_t* at(int32_t x, int32_t y) const { return entries + (maxy - y) * stride + x; }
};

// The open z-buffer laid over surface s, and the clip cut to the rows it holds
// (a z-buffer made for a smaller buffer never takes writes beyond its end);
// false while none is open.
bool open_depth_buffer(const Surface& s, DepthBuffer& z, ClipBox& clip);

// The key of a view-space depth z: w = |1 / z| (divided with truncation) in
// 8.24 fixed point, truncated; 0 for a point on the viewer's plane.
int64_t depth_key(double z);

// The z test: with the stamp added, a key strictly above the entry wins and is
// stored; otherwise neither the pixel nor the entry is written.
inline bool nearer(uint32_t* entry, int64_t key, uint32_t stamp) {
    const uint32_t s = static_cast<uint32_t>(key) + stamp;
    if (s <= *entry) return false;
    *entry = s;
    return true;
}

}  // namespace tl
