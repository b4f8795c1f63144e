// Seed fills: the 4-connected region of the seed's colour recoloured row by row
// from a last-in, first-out stack of seeds, within the clip rectangle (flood) or
// the whole buffer (paint).
#include <new>
#include <vector>

#include "graphics/api/operations.h"
#include "graphics/raster/pixel_surface.h"
#include "graphics/raster/tl_state.h"

namespace tl {
namespace {

struct Seed {
    int32_t x, y;
};

template <int B>
void fill_region(const Surface& s, const ClipBox& bounds, Seed seed, uint32_t colour) {
    const uint32_t old = get_pixel<B>(s.at(seed.x, seed.y));
    const auto matches = [&](const uint8_t* row, int32_t x) {
        return get_pixel<B>(row + static_cast<size_t>(x) * B) == old;
    };
    std::vector<Seed> stack;
    try {
        stack.reserve(256);
        stack.push_back(seed);
        while (!stack.empty()) {
            const Seed at = stack.back();
            stack.pop_back();
            const uint8_t* row = s.row(at.y);
            int32_t xl = at.x, xr = at.x;
            while (xl > bounds.xmin && matches(row, xl - 1)) --xl;
            while (xr < bounds.xmax && matches(row, xr + 1)) ++xr;
            fill_span(s.at(xl, at.y), static_cast<size_t>(xr - xl) + 1, B, colour);
            for (const int32_t y : {at.y - 1, at.y + 1}) {
                if (y < bounds.ymin || y > bounds.ymax) continue;
                const uint8_t* next = s.row(y);
                for (int32_t x = xl; x <= xr;) {
                    if (!matches(next, x)) {
                        ++x;
                        continue;
                    }
                    stack.push_back({x, y});
                    while (x <= bounds.xmax && matches(next, x)) ++x;  // may pass xr
                }
            }
        }
    } catch (const std::bad_alloc&) {
        // No memory for more seeds: the region stays partly filled, and nothing
        // escapes the library.
    }
}

void seed_fill(int32_t x, int32_t y, bool within_clip) {
    Surface s;
    if (!active_surface(s)) return;
    const ClipBox bounds = within_clip ? s.clip() : s.bounds();
    if (!bounds.contains(x, y)) return;
    // Pixels compare as stored, and the fill writes exactly what it compares
    // with, so a filled pixel never matches the old colour again.
    const uint32_t colour = stored_colour(s.bpp);
    with_pixel_size(s.bpp, [&](auto b) {
        constexpr int B = decltype(b)::value;
        if (get_pixel<B>(s.at(x, y)) != colour) fill_region<B>(s, bounds, {x, y}, colour);
    });
}

}  // namespace

int32_t op_flood(int32_t x, int32_t y) {
    seed_fill(x, y, true);
    return 0;
}

int32_t op_floodw(double x, double y) { return op_flood(op_xscreen(x), op_yscreen(y)); }

int32_t op_paint(int32_t x, int32_t y) {
    seed_fill(x, y, false);
    return 0;
}

int32_t op_paintw(double x, double y) { return op_paint(op_xscreen(x), op_yscreen(y)); }

}  // namespace tl
