// Scan conversion of convex polygons, written once for every convex fill of the
// library: the flat fill, and the z-buffered, Gouraud-shaded and texture-mapped
// fills, which differ only in what they write along a row.
//
// scan_convex() finds the top and bottom vertices, rejects polygons of no height
// or wholly above or below the clip rectangle, and walks two chains of edges
// down from the top vertex with exact integer steps: chain A towards decreasing
// vertex indices, chain B towards increasing ones. On the k-th row below an
// edge's start vertex s (edge s -> t) the chain's x is s.x + ceil(k dx / dy);
// rows top .. bottom - 1 are visited (the bottom row is not), each with both
// chains' x. The vertical offset (poly_yoff) is applied here; the horizontal
// offset, the span rule and the clip's x limits are the writer's.
//
// A writer is any type with these members (derive from SpanWriter for empty
// edge() and step() when nothing is carried along the edges):
//
//   void edge(Chain chain, int32_t from, int32_t to, int64_t rows);
//       The chain starts a new edge from vertex `from` to vertex `to`, `rows`
//       rows long (at least 1): load the start vertex's values (colour, texture
//       coordinates, depth key) and their steps per row, (end - start) / rows.
//   void step(Chain chain, int64_t rows);
//       The chain moved `rows` rows down its current edge: 1 after each row,
//       more when rows above the clip rectangle are passed over at once.
//   void row(int32_t y, int64_t xa, int64_t xb);
//       Row y, inside the clip's rows, with chain A at xa and chain B at xb
//       (vertex units, no horizontal offset yet). The writer decides which end
//       is drawn, adds poly_xoff, cuts the span to clip_xmin .. clip_xmax
//       (advancing its own values by the pixels cut on the left) and writes.
//
// Polygons must be convex (both chains monotone in y). Other shapes never make
// the walk run away: edges that go up are passed over as flat ones, and the
// walk ends when either chain reaches the bottom vertex.
#pragma once

#include <algorithm>
#include <cstdint>

#include "graphics/raster/pixel_surface.h"

namespace tl {

enum class Chain { a, b };

struct SpanWriter {
    void edge(Chain, int32_t, int32_t, int64_t) {}
    void step(Chain, int64_t) {}
};

namespace polygon_detail {

struct Vertices {
    const int32_t* xy;
    int32_t n;
    int64_t x(int32_t i) const { return xy[2 * static_cast<int64_t>(i)]; }
    int64_t y(int32_t i) const { return xy[2 * static_cast<int64_t>(i) + 1]; }
};

// One chain's walk down its current edge.
struct EdgeWalker {
    Chain chain;
    int32_t direction;  // -1 or +1 through the vertex list
    int32_t end = 0;    // the current edge's end vertex
    int64_t rows_left = 0;
    int64_t x = 0, step = 0, extra = 0, error = 0, remainder = 0, denominator = 1;
    int64_t start_x = 0;
    bool finished = false;
};

// Sets up the edge from vertex s onward, passing over edges of no rows; the
// chain is finished at the bottom vertex.
template <typename Writer>
void set_up(EdgeWalker& w, const Vertices& v, int32_t s, int32_t bottom, Writer& writer) {
    for (int32_t guard = 0; guard <= v.n; ++guard) {
        if (s == bottom) break;
        int32_t t = s + w.direction;
        if (t < 0) t = v.n - 1;
        if (t >= v.n) t = 0;
        const int64_t dy = v.y(t) - v.y(s);
        if (dy <= 0) {
            s = t;
            continue;
        }
        const int64_t dx = v.x(t) - v.x(s);
        const int64_t magnitude = dx < 0 ? -dx : dx;
        w.end = t;
        w.x = w.start_x = v.x(s);
        w.step = (dx < 0 ? -1 : 1) * (magnitude / dy);
        w.remainder = magnitude % dy;
        w.extra = dx < 0 ? -1 : 1;
        w.error = dx >= 0 ? 0 : 1 - dy;
        w.denominator = dy;
        w.rows_left = dy;
        writer.edge(w.chain, s, t, dy);
        return;
    }
    w.finished = true;
}

template <typename Writer>
void advance(EdgeWalker& w, const Vertices& v, int32_t bottom, Writer& writer) {
    if (--w.rows_left == 0) {
        set_up(w, v, w.end, bottom, writer);
        return;
    }
    w.x += w.step;
    w.error += w.remainder;
    if (w.error > 0) {
        w.x += w.extra;
        w.error -= w.denominator;
    }
    writer.step(w.chain, 1);
}

// Moves the chain k rows down at once, to where k single steps would leave it.
template <typename Writer>
void skip(EdgeWalker& w, const Vertices& v, int32_t bottom, int64_t k, Writer& writer) {
    while (k > 0 && !w.finished) {
        if (k >= w.rows_left) {
            k -= w.rows_left;
            set_up(w, v, w.end, bottom, writer);
            continue;
        }
        const int64_t done = w.denominator - w.rows_left + k;
        const __int128 spread = static_cast<__int128>(done) * w.remainder;
        // Unit steps taken so far: ceil(spread / dy) rightwards, floor leftwards.
        const auto units =
            static_cast<int64_t>(w.extra > 0 ? (spread + w.denominator - 1) / w.denominator : spread / w.denominator);
        w.x = w.start_x + w.step * done + w.extra * units;
        w.error = static_cast<int64_t>(spread - static_cast<__int128>(units) * w.denominator) +
                  (w.extra > 0 ? 0 : 1 - w.denominator);
        w.rows_left -= k;
        writer.step(w.chain, k);
        k = 0;
    }
}

}  // namespace polygon_detail

// Walks the convex polygon of n >= 2 vertices (x, y pairs) row by row within
// the clip's rows, calling the writer as described above.
template <typename Writer>
void scan_convex(const int32_t* xy, int32_t n, const ClipBox& clip, int32_t yoff, Writer& writer) {
    using namespace polygon_detail;
    if (n < 2) return;
    const Vertices v{xy, n};
    int32_t top = 0, bottom = 0;
    for (int32_t i = 1; i < n; ++i) {
        if (v.y(i) < v.y(top)) top = i;
        if (v.y(i) > v.y(bottom)) bottom = i;
    }
    if (v.y(top) == v.y(bottom)) return;
    const int64_t ytop = v.y(top) + yoff, ybottom = v.y(bottom) + yoff;
    if (ytop > clip.ymax || ybottom < clip.ymin) return;

    EdgeWalker a{Chain::a, -1}, b{Chain::b, +1};
    set_up(a, v, top, bottom, writer);
    set_up(b, v, top, bottom, writer);
    int64_t y = ytop;
    if (y < clip.ymin) {
        skip(a, v, bottom, clip.ymin - y, writer);
        skip(b, v, bottom, clip.ymin - y, writer);
        y = clip.ymin;
    }
    const int64_t last = std::min<int64_t>(ybottom - 1, clip.ymax);
    for (; y <= last && !a.finished && !b.finished; ++y) {
        writer.row(static_cast<int32_t>(y), a.x, b.x);
        advance(a, v, bottom, writer);
        advance(b, v, bottom, writer);
    }
}

}  // namespace tl
