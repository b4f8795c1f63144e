// Colour reduction of 8-bit pictures by merging the closest pairs of palette
// colours, with the renumbering and offset of the result.
#include "graphics/raster/colour_reduction.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "graphics/api/operations.h"
#include "graphics/raster/pixel_surface.h"
#include "graphics/raster/tl_state.h"

namespace tl {
namespace {

uint32_t squared_distance(const uint8_t* p, int i, int j) {
    const int dr = p[3 * i] - p[3 * j], dg = p[3 * i + 1] - p[3 * j + 1], db = p[3 * i + 2] - p[3 * j + 2];
    return static_cast<uint32_t>(dr * dr + dg * dg + db * db);
}

}  // namespace

int32_t reduce_colours(const IndexRows& pixels, uint8_t* palette, int32_t colours, int32_t offset) {
    if (palette == nullptr) return 0;
    const int base = std::clamp(offset, 0, 255);
    const int wanted = std::clamp(colours, 1, 256 - base);

    uint64_t count[256] = {};
    const bool any_pixels = pixels.first != nullptr && pixels.width > 0 && pixels.rows > 0;
    if (any_pixels)
        for (int32_t r = 0; r < pixels.rows; ++r) {
            const uint8_t* row = pixels.first + r * pixels.row_step;
            for (int32_t x = 0; x < pixels.width; ++x) ++count[row[x]];
        }
    std::vector<int> used;  // indexes that occur, in increasing order
    for (int i = 0; i < 256; ++i)
        if (count[i]) used.push_back(i);
    uint8_t map[256];
    for (int i = 0; i < 256; ++i) map[i] = static_cast<uint8_t>(i);

    // The distances never change: merging keeps the kept index's own colour.
    std::vector<uint32_t> distance(256 * 256);
    for (size_t a = 0; a < used.size(); ++a)
        for (size_t b = a + 1; b < used.size(); ++b)
            distance[used[a] * 256 + used[b]] = squared_distance(palette, used[a], used[b]);

    // One colour cannot merge with itself: a picture of one colour stops there.
    while (used.size() > static_cast<size_t>(wanted) && used.size() >= 2) {
        int best_i = used[0], best_j = used[1];
        uint32_t best = distance[best_i * 256 + best_j];
        for (size_t a = 0; a < used.size(); ++a) {
            const int i = used[a];
            const uint32_t* row = &distance[i * 256];
            for (size_t b = a + 1; b < used.size(); ++b) {
                const int j = used[b];
                const uint32_t d = row[j];
                // On an equal distance the later pair wins only by a rarer second colour.
                if (d < best || (d == best && count[j] < std::min(count[best_i], count[best_j])))
                    best = d, best_i = i, best_j = j;
            }
        }
        const int dropped = count[best_i] <= count[best_j] ? best_i : best_j;
        const int kept = dropped == best_i ? best_j : best_i;
        for (uint8_t& m : map)
            if (m == dropped) m = static_cast<uint8_t>(kept);
        count[kept] += count[dropped];
        count[dropped] = 0;
        used.erase(std::find(used.begin(), used.end(), dropped));
    }

    // The colours left are numbered in the order of their indexes and their
    // triples move down to those numbers.
    uint8_t number[256] = {};
    for (size_t k = 0; k < used.size(); ++k) {
        number[used[k]] = static_cast<uint8_t>(k);
        std::memmove(palette + 3 * k, palette + 3 * used[k], 3);
    }
    if (base != 0) {
        std::memmove(palette + 3 * base, palette, 3 * static_cast<size_t>(wanted));
        std::memset(palette, 0, 3 * static_cast<size_t>(base));
        std::memset(palette + 3 * (base + wanted), 0, 3 * static_cast<size_t>(256 - base - wanted));
    }
    uint8_t final_index[256];
    for (int i = 0; i < 256; ++i) final_index[i] = static_cast<uint8_t>(number[map[i]] + base);
    if (any_pixels)
        for (int32_t r = 0; r < pixels.rows; ++r) {
            uint8_t* row = pixels.first + r * pixels.row_step;
            for (int32_t x = 0; x < pixels.width; ++x) row[x] = final_index[row[x]];
        }
    return static_cast<int32_t>(used.size());
}

int32_t op_reduce(int32_t offset, int32_t colours, uint8_t* palette) {
    Surface s;
    if (!active_surface(s) || tl_state.depth != 8) return 0;
    // The clip rectangle's own rows, cut to the buffer.
    const ClipBox c = s.clip();
    IndexRows rows{nullptr, 0, 0, 0};
    if (!c.empty()) rows = {s.at(c.xmin, c.ymax), s.rowbytes, c.xmax - c.xmin + 1, c.ymax - c.ymin + 1};
    reduce_colours(rows, palette, colours, offset);
    return 0;
}

}  // namespace tl
