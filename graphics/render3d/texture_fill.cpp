// Texture-mapped convex fills: affine and perspective-correct, each with and
// without the z test. Texture coordinates are 16.16 inside the fills; the
// texel at (u >> 16, v >> 16) is copied to the pixel, and texels of value 0
// are left out while transparency is on.
//
// The library knows a texture's width but not its height. Reads are kept to
// the texture's columns and to its rows from 0 to the last row a vertex names:
// the half added for rounding (and steps, clipping or slivers) would otherwise
// reach past the texels the caller gave, for a coordinate in the last half of
// the last row or column, or for any coordinate past the texture's edges.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "graphics/api/operations.h"
#include "graphics/raster/conversions.h"
#include "graphics/raster/tl_state.h"
#include "graphics/render3d/depth_buffer.h"
#include "graphics/render3d/rounding.h"
#include "graphics/render3d/span_values.h"
#include "graphics/render3d/texture_state.h"

namespace tl {
namespace {

constexpr int64_t kHalf = 0x8000;

// Bytes a texel: 3 (blue, green, red) at 32 bits too, written as 0x00RRGGBB.
template <int B>
constexpr int kTexelBytes = B == 4 ? 3 : B;

template <int B>
inline uint32_t texel_at(const uint8_t* t) {
    if constexpr (kTexelBytes<B> == 1) return t[0];
    if constexpr (kTexelBytes<B> == 2) return t[0] | (uint32_t{t[1]} << 8);
    return t[0] | (uint32_t{t[1]} << 8) | (uint32_t{t[2]} << 16);
}

struct Texturing {
    const uint8_t* texels = nullptr;
    int64_t width = 0;
    int64_t ulo = 0, uhi = -1, vlo = 0, vhi = -1;  // the texel columns and rows that may be read
    bool transparency = false;
    DepthBuffer z;
    bool empty() const { return ulo > uhi || vlo > vhi; }
};

// One run of pixels stepped in 16.16 (and its depth keys).
struct Run {
    int64_t u, v, du, dv, key, dkey;
};

template <int B, bool Depth, bool Clamp, bool Transparency>
void copy_run(uint8_t* p, uint32_t* entry, int32_t count, Run r, const Texturing& t) {
    for (int32_t i = 0; i < count; ++i, p += B, r.u += r.du, r.v += r.dv) {
        int64_t tu = r.u >> 16, tv = r.v >> 16;
        if constexpr (Clamp) {
            tu = std::clamp(tu, t.ulo, t.uhi);
            tv = std::clamp(tv, t.vlo, t.vhi);
        }
        const uint32_t texel = texel_at<B>(t.texels + (tv * t.width + tu) * kTexelBytes<B>);
        if constexpr (Depth) {
            const int64_t key = r.key + r.dkey * i;
            if ((Transparency && texel == 0) || !nearer(entry + i, key, t.z.stamp)) continue;
        } else {
            if (Transparency && texel == 0) continue;
        }
        put_pixel<B>(p, texel);
    }
}

// The steps are linear, so a run whose first and last texels lie inside the
// readable rectangle lies inside it all along.
template <int B, bool Depth>
void draw_run(uint8_t* p, uint32_t* entry, int32_t count, const Run& r, const Texturing& t) {
    const int64_t u_last = (r.u + r.du * (count - 1)) >> 16, v_last = (r.v + r.dv * (count - 1)) >> 16;
    const auto in = [](int64_t v, int64_t lo, int64_t hi) { return v >= lo && v <= hi; };
    const bool inside = in(r.u >> 16, t.ulo, t.uhi) && in(u_last, t.ulo, t.uhi) && in(r.v >> 16, t.vlo, t.vhi) &&
                        in(v_last, t.vlo, t.vhi);
    if (inside && !t.transparency)
        copy_run<B, Depth, false, false>(p, entry, count, r, t);
    else if (inside)
        copy_run<B, Depth, false, true>(p, entry, count, r, t);
    else if (!t.transparency)
        copy_run<B, Depth, true, false>(p, entry, count, r, t);
    else
        copy_run<B, Depth, true, true>(p, entry, count, r, t);
}

// Affine: u, v (and the key) stepped linearly down the chains and across rows.
template <int B, bool Depth>
struct AffineSpans : LinearChains<Depth ? 3 : 2> {
    static constexpr int N = Depth ? 3 : 2;
    Surface surface;
    ClipBox clip;
    int64_t xoff;
    const Texturing* t;

    void row(int32_t y, int64_t xa, int64_t xb) const {
        int left = 0;
        const SpanCut span = row_span(xa, xb, Depth, xoff, clip, left);
        if (span.empty()) return;
        const SpanSteps<N> s = across<N>(this->at[left], this->at[1 - left], span);
        // Sampled at pixel centres, rounded.
        Run r{s.first[0] + s.step[0] / 2 + kHalf, s.first[1] + s.step[1] / 2 + kHalf, s.step[0], s.step[1], 0, 0};
        if constexpr (Depth) r.key = s.first[2], r.dkey = s.step[2];
        draw_run<B, Depth>(surface.at(span.from, y), Depth ? t->z.at(span.from, y) : nullptr, span.to - span.from, r,
                           *t);
    }
};

// Perspective: w = |1 / z|, u w and v w in doubles down the chains (the value k
// rows down an edge is start + k x step) and across rows; exact u and v at the
// ends of every piece of the span length, affine steps between.
using Homogeneous = std::array<double, 3>;  // w, u w, v w

struct PerspectiveChains {
    const Homogeneous* vertex = nullptr;
    Homogeneous start[2]{}, per_row[2]{};
    int64_t rows[2]{};

    void edge(Chain chain, int32_t from, int32_t to, int64_t dy) {
        const int c = static_cast<int>(chain);
        for (int i = 0; i < 3; ++i) {
            start[c][i] = vertex[from][i];
            per_row[c][i] = (vertex[to][i] - vertex[from][i]) / static_cast<double>(dy);
        }
        rows[c] = 0;
    }
    void step(Chain chain, int64_t k) { rows[static_cast<int>(chain)] += k; }
    Homogeneous value(int c) const {
        Homogeneous v;
        for (int i = 0; i < 3; ++i) v[i] = start[c][i] + static_cast<double>(rows[c]) * per_row[c][i];
        return v;
    }
};

template <int B, bool Depth>
struct PerspectiveSpans : PerspectiveChains {
    Surface surface;
    ClipBox clip;
    int64_t xoff;
    int64_t span_length;
    const Texturing* t;

    void row(int32_t y, int64_t xa, int64_t xb) const {
        int left = 0;
        const SpanCut span = row_span(xa, xb, Depth, xoff, clip, left);
        if (span.empty()) return;
        const Homogeneous l = value(left), r = value(1 - left);
        Homogeneous d;
        for (int i = 0; i < 3; ++i) d[i] = (r[i] - l[i]) / static_cast<double>(span.length);
        const auto at = [&](int64_t j, int i) { return l[i] + static_cast<double>(j) * d[i]; };
        const int64_t end = span.skipped + (span.to - span.from);
        for (int64_t j = span.skipped; j < end;) {
            const int64_t m = std::min(span_length, end - j);
            const int64_t us = round_to_int32(at(j, 1) / at(j, 0)), vs = round_to_int32(at(j, 2) / at(j, 0));
            const int64_t ue = round_to_int32(at(j + m, 1) / at(j + m, 0));
            const int64_t ve = round_to_int32(at(j + m, 2) / at(j + m, 0));
            const int64_t du = (ue - us) / m, dv = (ve - vs) / m;
            Run run{us + du / 2 + kHalf, vs + dv / 2 + kHalf, du, dv, 0, 0};
            if constexpr (Depth)
                run.key = round_to_int64(at(j, 0) * 16777216.0), run.dkey = round_to_int64(d[0] * 16777216.0);
            const auto x = static_cast<int32_t>(span.from + (j - span.skipped));
            draw_run<B, Depth>(surface.at(x, y), Depth ? t->z.at(x, y) : nullptr, static_cast<int32_t>(m), run, *t);
            j += m;
        }
    }
};

enum class Mapping { affine, perspective };

// 16.16 of a vertex's texture coordinate: an integer shifted, or a float
// scaled and rounded (truncated where the fill computes with truncation).
int32_t fixed_coordinate(int32_t word, bool float_units, bool truncate) {
    if (!float_units) return static_cast<int32_t>(static_cast<uint32_t>(word) << 16);
    float f;
    std::memcpy(&f, &word, sizeof f);
    const double scaled = static_cast<double>(f) * 65536.0;
    return truncate ? trunc_to_int32(scaled) : round_to_int32(scaled);
}

template <Mapping M, bool Depth>
int32_t map_texture(const int32_t* vertices, const int32_t* coords, const double* view, int32_t n) {
    Surface s;
    CurrentTexture current;
    if (!active_surface(s) || n < 2 || !current_texture(current)) return 0;
    Texturing t;
    ClipBox clip = s.clip();
    if (Depth && !open_depth_buffer(s, t.z, clip)) return 0;
    if (clip.empty()) return 0;
    t.texels = current.texels;
    t.width = current.width;
    t.transparency = current.transparency;

    // The affine z-buffered fill computes with truncation throughout.
    const bool truncate = M == Mapping::affine && Depth;
    static std::vector<std::array<int64_t, 2>> uv_storage;
    auto* uv = grow(uv_storage, static_cast<size_t>(n));
    if (!uv) return 0;
    int64_t last_row = INT64_MIN;
    for (int32_t i = 0; i < n; ++i) {
        for (int k = 0; k < 2; ++k)
            uv[i][k] = fixed_coordinate(coords[2 * static_cast<int64_t>(i) + k], current.float_units, truncate);
        last_row = std::max(last_row, uv[i][1] >> 16);
    }
    t.ulo = 0, t.uhi = t.width - 1;
    t.vlo = 0, t.vhi = last_row;
    if (t.empty()) return 0;  // no vertex names a row of the texture

    const int64_t xoff = tl_state.poly_xoff;
    const int32_t yoff = tl_state.poly_yoff;
    if constexpr (M == Mapping::affine) {
        static std::vector<typename LinearChains<Depth ? 3 : 2>::Values> storage;
        auto* values = grow(storage, static_cast<size_t>(n));
        if (!values) return 0;
        for (int32_t i = 0; i < n; ++i) {
            values[i][0] = uv[i][0], values[i][1] = uv[i][1];
            if constexpr (Depth) values[i][2] = depth_key(view[3 * static_cast<int64_t>(i) + 2]);
        }
        with_pixel_size(s.bpp, [&](auto bytes) {
            AffineSpans<decltype(bytes)::value, Depth> spans;
            spans.vertex = values;
            spans.surface = s, spans.clip = clip, spans.xoff = xoff, spans.t = &t;
            scan_convex(vertices, n, clip, yoff, spans);
        });
    } else {
        static std::vector<Homogeneous> storage;
        Homogeneous* values = grow(storage, static_cast<size_t>(n));
        if (!values) return 0;
        for (int32_t i = 0; i < n; ++i) {
            const double w = std::fabs(1.0 / view[3 * static_cast<int64_t>(i) + 2]);
            values[i] = {w, static_cast<double>(uv[i][0]) * w, static_cast<double>(uv[i][1]) * w};
        }
        with_pixel_size(s.bpp, [&](auto bytes) {
            PerspectiveSpans<decltype(bytes)::value, Depth> spans;
            spans.vertex = values;
            spans.surface = s, spans.clip = clip, spans.xoff = xoff, spans.t = &t;
            spans.span_length = current.span;
            scan_convex(vertices, n, clip, yoff, spans);
        });
    }
    return 0;
}

}  // namespace

int32_t op_texmap(const int32_t* vertices, const int32_t* coords, int32_t n) {
    return map_texture<Mapping::affine, false>(vertices, coords, nullptr, n);
}

int32_t op_texmapz(const int32_t* vertices, const int32_t* coords, const double* view, int32_t n) {
    return map_texture<Mapping::affine, true>(vertices, coords, view, n);
}

int32_t op_texmapp(const int32_t* vertices, const int32_t* coords, const double* view, int32_t n) {
    return map_texture<Mapping::perspective, false>(vertices, coords, view, n);
}

int32_t op_texmappz(const int32_t* vertices, const int32_t* coords, const double* view, int32_t n) {
    return map_texture<Mapping::perspective, true>(vertices, coords, view, n);
}

}  // namespace tl
