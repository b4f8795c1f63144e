// What the shaded, texture-mapped and z-buffered fills carry over the one edge
// walker of polygon_fill.h: values given at the vertices, stepped down each
// chain and across each row, and the row's span cut to the clip's columns.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <vector>

#include "graphics/render3d/polygon_fill.h"

namespace tl {

// One row's span from `left` (drawn) to `right` (not drawn), in vertex units,
// moved by the horizontal offset and cut to the clip's columns.
struct SpanCut {
    int32_t from = 0, to = 0;  // buffer columns drawn, `to` excluded
    int64_t skipped = 0;       // pixels cut on the left
    int64_t length = 0;        // the whole span's pixels
    bool empty() const { return from >= to; }
};

// Empty for a span of no pixels: its values are never divided by its length.
inline SpanCut cut_span(int64_t left, int64_t right, int64_t xoff, const ClipBox& clip) {
    SpanCut s;
    if (right <= left) return s;
    const int64_t a = left + xoff;
    const int64_t from = std::max<int64_t>(a, clip.xmin), to = std::min<int64_t>(right + xoff, int64_t{clip.xmax} + 1);
    if (from >= to) return s;
    s.from = static_cast<int32_t>(from);
    s.to = static_cast<int32_t>(to);
    s.skipped = from - a;
    s.length = right - left;
    return s;
}

// Quotients truncated toward zero of several numerators by one divisor d >= 1,
// with one floating division for them all: the product with 1 / d is within
// one of the quotient, and the remainder corrects it. Numerators too large for
// that fall back to the integer division.
class Divider {
public:
    explicit Divider(int64_t d) : m_d(d), m_inverse(inverse_of(d)) {}
    int64_t operator()(int64_t n) const {
        if (n > kExact || n < -kExact) return n / m_d;
        int64_t q = static_cast<int64_t>(static_cast<double>(n) * m_inverse);
        const int64_t r = n - q * m_d;
        if (n >= 0) {
            if (r >= m_d) ++q;
            if (r < 0) --q;
        } else {
            if (r <= -m_d) --q;
            if (r > 0) ++q;
        }
        return q;
    }

private:
    static constexpr int64_t kExact = int64_t{1} << 50;
    // Spans and edges are mostly short: their inverses come from a table.
    static constexpr int kTabled = 2048;
    static double inverse_of(int64_t d) {
        static const auto table = [] {
            std::array<double, kTabled> t{};
            for (int i = 1; i < kTabled; ++i) t[i] = 1.0 / i;
            return t;
        }();
        return d < kTabled ? table[static_cast<size_t>(d)] : 1.0 / static_cast<double>(d);
    }
    int64_t m_d;
    double m_inverse;
};

// The span of a row between chain A at xa and chain B at xb. The fills that
// draw one vertex order only draw a row when B lies right of A (so they cull
// the other order themselves); the others draw from whichever chain is on the
// left. `left` is that chain (0 for A, 1 for B).
inline SpanCut row_span(int64_t xa, int64_t xb, bool either_order, int64_t xoff, const ClipBox& clip, int& left) {
    if (!either_order && xb <= xa) return {};
    left = xa <= xb ? 0 : 1;
    return cut_span(std::min(xa, xb), std::max(xa, xb), xoff, clip);
}

// N integers a vertex (16.16 colour channels or texture coordinates, depth
// keys) stepped down each chain by (end - start) / rows, truncating; the value
// k rows down an edge is start + k x step exactly.
template <int N>
struct LinearChains {
    using Values = std::array<int64_t, N>;
    const Values* vertex = nullptr;
    Values at[2]{}, per_row[2]{};

    void edge(Chain chain, int32_t from, int32_t to, int64_t rows) {
        const int c = static_cast<int>(chain);
        const Divider by(rows);
        for (int i = 0; i < N; ++i) {
            at[c][i] = vertex[from][i];
            per_row[c][i] = by(vertex[to][i] - vertex[from][i]);
        }
    }
    void step(Chain chain, int64_t rows) {
        const int c = static_cast<int>(chain);
        for (int i = 0; i < N; ++i) at[c][i] += per_row[c][i] * rows;
    }
};

// Values across a span: per-pixel steps (right - left) / length, truncating,
// and the values at the first pixel drawn.
template <int N>
struct SpanSteps {
    std::array<int64_t, N> first, step;
};

template <int N>
SpanSteps<N> across(const std::array<int64_t, N>& left, const std::array<int64_t, N>& right, const SpanCut& span) {
    SpanSteps<N> s;
    const Divider by(span.length);
    for (int i = 0; i < N; ++i) {
        s.step[i] = by(right[i] - left[i]);
        s.first[i] = left[i] + s.step[i] * span.skipped;
    }
    return s;
}

// Working storage of one fill at a time, grown as polygons need it and kept;
// null when it cannot grow (the fill then draws nothing).
template <typename T>
T* grow(std::vector<T>& storage, size_t n) {
    if (storage.size() < n) {
        try {
            storage.resize(n);
        } catch (const std::bad_alloc&) {
            return nullptr;
        } catch (const std::length_error&) {
            return nullptr;
        }
    }
    return storage.data();
}

}  // namespace tl
