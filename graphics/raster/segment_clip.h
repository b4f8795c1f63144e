// Cutting a line segment to the clip rectangle by outcodes, one boundary a
// round, shared by the plain lines and the z-buffered line (which carries a
// depth key along with each end).
#pragma once

#include <cstdint>
#include <utility>

#include "graphics/raster/pixel_surface.h"

namespace tl {

namespace segment_detail {

template <typename P>
int outcode(const P& p, const ClipBox& c) {
    return (p.x < c.xmin ? 1 : 0) | (p.y < c.ymin ? 2 : 0) | (p.x > c.xmax ? 4 : 0) | (p.y > c.ymax ? 8 : 0);
}

// a + (b_end - b) * (limit - a_start) / (a_end - a_start), truncating toward zero.
// The product needs more than 64 bits when the ends lie far outside 32-bit
// distances of each other; the result lies between the two ends.
inline int64_t share(int64_t from, int64_t to, int64_t num, int64_t den) {
    return from + static_cast<int64_t>(static_cast<__int128>(to - from) * num / den);
}

}  // namespace segment_detail

// P has int64_t x, y and move_to(x, y), which is told of every move of an end.
// The ends may come back exchanged. False when nothing of the segment is left.
template <typename P>
bool clip_segment(P& a, P& b, const ClipBox& c) {
    using segment_detail::outcode;
    using segment_detail::share;
    for (;;) {
        int ca = outcode(a, c), cb = outcode(b, c);
        if ((ca | cb) == 0) return true;
        if (ca & cb) return false;
        if (ca == 0) {
            std::swap(a, b);
            std::swap(ca, cb);
        }
        if (ca & 1)
            a.move_to(c.xmin, share(a.y, b.y, c.xmin - a.x, b.x - a.x));
        else if (ca & 2)
            a.move_to(share(a.x, b.x, c.ymin - a.y, b.y - a.y), c.ymin);
        else if (ca & 4)
            a.move_to(c.xmax, share(a.y, b.y, c.xmax - a.x, b.x - a.x));
        else
            a.move_to(share(a.x, b.x, c.ymax - a.y, b.y - a.y), c.ymax);
    }
}

}  // namespace tl
