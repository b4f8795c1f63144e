// Nearest-neighbour scaling, rotation about the centre and shearing of images in
// caller memory: palette-index images (a byte a pixel) and direct-colour bitmaps
// (3 bytes a pixel at 24 and 32 bits, 2 below). Nothing touches the active
// buffer; the bitmap forms read only the depth.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "graphics/api/operations.h"
#include "graphics/raster/caller_images.h"
#include "graphics/raster/tl_state.h"
#include "graphics/raster/trigonometry.h"

namespace tl {
namespace {

int bitmap_bytes() { return tl_state.depth >= 24 ? 3 : 2; }

template <typename F>
void with_element_size(int bytes, F&& f) {
    switch (bytes) {
        case 2: f(std::integral_constant<int, 2>{}); return;
        case 3: f(std::integral_constant<int, 3>{}); return;
        default: f(std::integral_constant<int, 1>{}); return;
    }
}

template <int B>
inline void copy_element(uint8_t* to, const uint8_t* from) {
    std::memcpy(to, from, B);
}

// One axis of a scaling from s to d elements: the source element that each
// destination element takes. With S the smaller and L the larger size, element 0
// and every element at which a running sum of S passes the next multiple of L
// are marked (Bresenham's spread, exactly S marks). Enlarging, a marked
// destination element takes the next source element and an unmarked one
// repeats it; shrinking, the marked source elements are the ones kept.
std::vector<int32_t> axis_steps(int32_t s, int32_t d) {
    std::vector<int32_t> steps(static_cast<size_t>(d));
    const int64_t small = std::min(s, d), large = std::max(s, d);
    int64_t sum = small, threshold = large;
    if (d >= s) {
        int32_t source = 0;
        steps[0] = 0;
        for (int32_t i = 1; i < d; ++i) {
            sum += small;
            if (sum > threshold) ++source, threshold += large;
            steps[static_cast<size_t>(i)] = source;
        }
    } else {
        size_t kept = 0;
        steps[kept++] = 0;
        for (int32_t i = 1; i < s && kept < steps.size(); ++i) {
            sum += small;
            if (sum > threshold) steps[kept++] = i, threshold += large;
        }
    }
    return steps;
}

// One destination row from the source row: element i from byte offset offsets[i].
template <int B>
void gather(uint8_t* out, const uint8_t* in, const std::vector<int32_t>& offsets, size_t in_row) {
    const size_t n = offsets.size();
    size_t i = 0;
    if constexpr (B == 3) {
        // Three-byte pixels move as 32-bit words; the next pixel overwrites the
        // fourth byte. Words are neither read past the source row nor written past
        // the destination row.
        const size_t words =
            std::lower_bound(offsets.begin(), offsets.end(), static_cast<int32_t>(in_row) - 3) - offsets.begin();
        const size_t end = std::min(words, n - 1);
        // Two pixels a 64-bit store: the next store overwrites its last two bytes.
        for (; i + 3 <= end; i += 2) {
            uint32_t a, b;
            std::memcpy(&a, in + offsets[i], 4);
            std::memcpy(&b, in + offsets[i + 1], 4);
            const uint64_t pair = (a & 0xFFFFFFu) | uint64_t{b} << 24;
            std::memcpy(out + i * 3, &pair, 8);
        }
        for (; i < end; ++i) {
            uint32_t v;
            std::memcpy(&v, in + offsets[i], 4);
            std::memcpy(out + i * 3, &v, 4);
        }
    }
    for (; i < n; ++i) copy_element<B>(out + i * B, in + offsets[i]);
}

template <int B>
void scale_elements(const uint8_t* source, uint8_t* destination, int32_t sw, int32_t sh, int32_t dw, int32_t dh) {
    const std::vector<int32_t> rows = axis_steps(sh, dh);
    std::vector<int32_t> columns = axis_steps(sw, dw);
    for (int32_t& c : columns) c *= B;
    const size_t in_row = static_cast<size_t>(sw) * B, out_row = static_cast<size_t>(dw) * B;
    uint8_t* out = destination;
    for (int32_t j = 0; j < dh; ++j, out += out_row) {
        // A repeated row is the row just written.
        if (j > 0 && rows[static_cast<size_t>(j)] == rows[static_cast<size_t>(j) - 1]) {
            std::memcpy(out, out - out_row, out_row);
            continue;
        }
        const uint8_t* in = source + static_cast<size_t>(rows[static_cast<size_t>(j)]) * in_row;
        if (sw == dw) {
            std::memcpy(out, in, out_row);
            continue;
        }
        gather<B>(out, in, columns, in_row);
    }
}

int32_t scale(const uint8_t* source, uint8_t* destination, int32_t sw, int32_t sh, int32_t dw, int32_t dh, int bytes) {
    if (source == nullptr || destination == nullptr) return 0;
    const Extent from = extent_of(sw, sh, bytes), to = extent_of(dw, dh, bytes);
    if (from == Extent::too_large || to == Extent::too_large) return kTooLarge;
    if (from == Extent::empty || to == Extent::empty) return 0;
    with_element_size(bytes,
                      [&](auto size) { scale_elements<decltype(size)::value>(source, destination, sw, sh, dw, dh); });
    return 0;
}

// a x b of 16.16 values, rounded by adding half a unit before the shift.
int64_t fixed_product(int64_t a, int64_t b) { return (a * b + 0x8000) >> 16; }

struct Size {
    int64_t width, height;
};

// The bounding box of a width x height rectangle turned by the angle: its
// corners turned in 16.16 about the centre, the larger difference across the
// two diagonals in each axis, rounded to whole pixels.
Size rotated_size(int64_t width, int64_t height, int32_t angle) {
    const FixedCosSin t = fixed_cos_sin(angle);
    const int64_t hx = width << 15, hy = height << 15;
    const auto x_of = [&](int64_t x, int64_t y) { return fixed_product(x, t.cos) - fixed_product(y, t.sin); };
    const auto y_of = [&](int64_t x, int64_t y) { return fixed_product(x, t.sin) + fixed_product(y, t.cos); };
    const int64_t w = std::max(std::abs(x_of(hx, hy) - x_of(-hx, -hy)), std::abs(x_of(hx, -hy) - x_of(-hx, hy)));
    const int64_t h = std::max(std::abs(y_of(hx, hy) - y_of(-hx, -hy)), std::abs(y_of(hx, -hy) - y_of(-hx, hy)));
    return {(w + 0x8000) >> 16, (h + 0x8000) >> 16};
}

// Narrows [lo, hi] to the i for which 0 <= a + i x d <= top.
void keep_inside(int64_t a, int64_t d, int64_t top, int64_t& lo, int64_t& hi) {
    const auto floor_div = [](int64_t n, int64_t m) { return n / m - (n % m != 0 && n < 0); };
    const auto ceil_div = [](int64_t n, int64_t m) { return n / m + (n % m != 0 && n > 0); };
    if (d == 0) {
        if (a < 0 || a > top) hi = lo - 1;
    } else if (d > 0) {
        lo = std::max(lo, ceil_div(-a, d));
        hi = std::min(hi, floor_div(top - a, d));
    } else {
        lo = std::max(lo, ceil_div(a - top, -d));
        hi = std::min(hi, floor_div(a, -d));
    }
}

// Destination pixel (i, j) of the W x H result samples the source at
//   column = width / 2 + (i - (W - 1) / 2) c + (j - (H - 1) / 2) s
//   row    = height / 2 - (i - (W - 1) / 2) s + (j - (H - 1) / 2) c
// in 16.16, stepped from the first pixel: c and s to a row's start, c and -s
// along a row. Samples outside the source give 0. The span of a row whose
// samples fall inside the source is worked out first, so the loop over it
// needs no test.
template <int B>
void rotate_elements(const uint8_t* source, uint8_t* destination, int64_t width, int64_t height, Size to,
                     int32_t angle) {
    // The cosine and the negated sine of the negated angle.
    const FixedCosSin t = fixed_cos_sin(static_cast<int32_t>((-int64_t{angle}) % 3600));
    const int64_t c = t.cos, s = -int64_t{t.sin};
    const int64_t cx = (to.width - 1) << 15, cy = (to.height - 1) << 15;
    int64_t column = (width << 15) + fixed_product(-cx, c) + fixed_product(-cy, s);
    int64_t row = (height << 15) - fixed_product(-cx, s) + fixed_product(-cy, c);
    const int64_t right = (width << 16) - 1, top = (height << 16) - 1;
    const size_t out_row = static_cast<size_t>(to.width) * B;
    uint8_t* out = destination;
    for (int64_t j = 0; j < to.height; ++j, column += s, row += c, out += out_row) {
        int64_t lo = 0, hi = to.width - 1;
        keep_inside(column, c, right, lo, hi);
        keep_inside(row, -s, top, lo, hi);
        if (lo > hi) {
            std::memset(out, 0, out_row);
            continue;
        }
        std::memset(out, 0, static_cast<size_t>(lo) * B);
        int64_t x = column + lo * c, y = row - lo * s;
        for (int64_t i = lo; i <= hi; ++i, x += c, y -= s)
            copy_element<B>(out + i * B, source + ((y >> 16) * width + (x >> 16)) * B);
        std::memset(out + (hi + 1) * B, 0, static_cast<size_t>(to.width - 1 - hi) * B);
    }
}

int32_t rotate(const uint8_t* source, uint8_t* destination, int32_t width, int32_t height, int32_t angle, int bytes) {
    if (source == nullptr || destination == nullptr) return 0;
    const Extent from = extent_of(width, height, bytes);
    if (from != Extent::fits) return from == Extent::too_large ? kTooLarge : 0;
    const Size to = rotated_size(width, height, angle);
    const Extent e = extent_of(to.width, to.height, bytes);
    if (e != Extent::fits) return e == Extent::too_large ? kTooLarge : 0;
    with_element_size(bytes, [&](auto size) {
        rotate_elements<decltype(size)::value>(source, destination, width, height, to, angle);
    });
    return 0;
}

// Type bit 1: vertical, else horizontal; bit 0: the direction. The destination
// is L = max(new size, extent along the shear) long along the shear; its extra
// length over the source is spread over the N shifted lines as
//   off(k) = (k + 1) q + floor(((k + 1)(r + 1) - 1) / N),   extra = q N + r,
// which reaches exactly extra on the last line.
template <int B>
void shear_elements(const uint8_t* source, uint8_t* destination, int64_t width, int64_t height, int64_t length,
                    bool vertical, bool bit0) {
    const int64_t lines = vertical ? width : height;
    const int64_t extra = length - (vertical ? height : width);
    const int64_t q = extra / lines, r = extra % lines;
    const auto offset = [&](int64_t k) { return (k + 1) * q + ((k + 1) * (r + 1) - 1) / lines; };
    std::memset(destination, 0, static_cast<size_t>(vertical ? width * length : length * height) * B);
    if (!vertical) {
        // Row k keeps its place; with bit 0 higher rows lean right, else left.
        for (int64_t k = 0; k < height; ++k) {
            const int64_t first = bit0 ? offset(k) : length - width - offset(k);
            std::memcpy(destination + (k * length + first) * B, source + k * width * B, static_cast<size_t>(width) * B);
        }
        return;
    }
    // The column processed first sits highest, the last one at the bottom.
    for (int64_t k = 0; k < width; ++k) {
        const int64_t x = bit0 ? width - 1 - k : k, first = extra - offset(k);
        for (int64_t y = 0; y < height; ++y)
            copy_element<B>(destination + ((first + y) * width + x) * B, source + (y * width + x) * B);
    }
}

int32_t shear(const uint8_t* source, uint8_t* destination, int32_t width, int32_t height, int32_t new_size,
              int32_t type, int bytes) {
    if (source == nullptr || destination == nullptr) return 0;
    const Extent from = extent_of(width, height, bytes);
    if (from != Extent::fits) return from == Extent::too_large ? kTooLarge : 0;
    const bool vertical = (type & 2) != 0;
    // Compared unsigned: a negative new size is a very large one.
    const int64_t length = std::max(static_cast<uint32_t>(new_size), static_cast<uint32_t>(vertical ? height : width));
    if (extent_of(vertical ? width : length, vertical ? length : height, bytes) != Extent::fits) return kTooLarge;
    with_element_size(bytes, [&](auto size) {
        shear_elements<decltype(size)::value>(source, destination, width, height, length, vertical, (type & 1) != 0);
    });
    return 0;
}

}  // namespace

int32_t op_scale(const uint8_t* source, uint8_t* destination, int32_t sw, int32_t sh, int32_t dw, int32_t dh) {
    return scale(source, destination, sw, sh, dw, dh, 1);
}

int32_t op_scaledcb(const uint8_t* source, uint8_t* destination, int32_t sw, int32_t sh, int32_t dw, int32_t dh) {
    return scale(source, destination, sw, sh, dw, dh, bitmap_bytes());
}

int32_t op_rotsize(int32_t width, int32_t height, int32_t angle, int32_t* new_width, int32_t* new_height) {
    const Size to = rotated_size(width, height, angle);
    if (to.width > INT32_MAX || to.height > INT32_MAX) return kTooLarge;
    if (new_width) *new_width = static_cast<int32_t>(to.width);
    if (new_height) *new_height = static_cast<int32_t>(to.height);
    return 0;
}

int32_t op_rotate(const uint8_t* source, uint8_t* destination, int32_t width, int32_t height, int32_t angle) {
    return rotate(source, destination, width, height, angle, 1);
}

int32_t op_rotdcb(const uint8_t* source, uint8_t* destination, int32_t width, int32_t height, int32_t angle) {
    return rotate(source, destination, width, height, angle, bitmap_bytes());
}

int32_t op_shear(const uint8_t* source, uint8_t* destination, int32_t width, int32_t height, int32_t new_size,
                 int32_t type) {
    return shear(source, destination, width, height, new_size, type, 1);
}

int32_t op_sheardcb(const uint8_t* source, uint8_t* destination, int32_t width, int32_t height, int32_t new_size,
                    int32_t type) {
    return shear(source, destination, width, height, new_size, type, bitmap_bytes());
}

}  // namespace tl
