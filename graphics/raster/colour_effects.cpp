// Point operations on colours: contrast stretch, gamma correction, grey scale
// and photographic negative, on RGB triples in caller memory (red first, as in
// palettes), on direct-colour bitmaps in caller memory, and on a rectangle of the
// active buffer at the graphics cursor.
#include <cmath>
#include <cstring>

#include "graphics/api/operations.h"
#include "graphics/raster/caller_images.h"
#include "graphics/raster/conversions.h"
#include "graphics/raster/tl_state.h"

namespace tl {
namespace {

// Grey = T0[red] + T1[green] + T2[blue], Tk[i] = trunc(i x w + 0.5) for the
// weights 0.299, 0.587, 0.114; the sum never passes 255.
struct GreyTables {
    uint8_t red[256], green[256], blue[256];
    GreyTables() {
        for (int i = 0; i < 256; ++i) {
            red[i] = static_cast<uint8_t>(i * 0.299 + 0.5);
            green[i] = static_cast<uint8_t>(i * 0.587 + 0.5);
            blue[i] = static_cast<uint8_t>(i * 0.114 + 0.5);
        }
    }
};
const GreyTables& grey_tables() {
    static const GreyTables t;
    return t;
}

// One effect: a table applied to each channel, the grey value, or every bit inverted.
struct Effect {
    enum Kind { table, grey, negative } kind = table;
    uint8_t map[256]{};

    uint8_t grey_of(unsigned red, unsigned green, unsigned blue) const {
        const GreyTables& g = grey_tables();
        return static_cast<uint8_t>(g.red[red] + g.green[green] + g.blue[blue]);
    }
    // Three channel bytes, red at `red` (0 for triples, 2 for bitmap and buffer pixels).
    void channels(const uint8_t* in, uint8_t* out, int red) const {
        switch (kind) {
            case table: out[0] = map[in[0]], out[1] = map[in[1]], out[2] = map[in[2]]; return;
            case grey: out[0] = out[1] = out[2] = grey_of(in[red], in[1], in[2 - red]); return;
            case negative: out[0] = ~in[0], out[1] = ~in[1], out[2] = ~in[2]; return;
        }
    }
    // RGB565: the fields widened (rounded), transformed and narrowed to their top bits.
    uint16_t pixel565(uint16_t p) const {
        if (kind == negative) return static_cast<uint16_t>(~p);
        uint8_t rgb[3] = {static_cast<uint8_t>(widen_rounded(p >> 11, 5)),
                          static_cast<uint8_t>(widen_rounded((p >> 5) & 63, 6)),
                          static_cast<uint8_t>(widen_rounded(p & 31, 5))};
        channels(rgb, rgb, 0);
        return static_cast<uint16_t>((rgb[0] >> 3) << 11 | (rgb[1] >> 2) << 5 | rgb[2] >> 3);
    }
};

// 0..low to 0, high..255 to 255, low + k to k x 255 / (high - low) rounded to
// nearest, the steps summed in extended precision. Nothing when low >= high.
bool contrast(int32_t low, int32_t high, Effect& e) {
    if (low >= high) return false;
    const long double step = 255.0L / (static_cast<long double>(high) - low);
    // The sum starts at the first k whose entry lies in the table.
    const int64_t first = std::max<int64_t>(1, -int64_t{low});
    long double sum = step * static_cast<long double>(first - 1);
    for (int i = 0; i < 256; ++i) {
        if (i <= low) {
            e.map[i] = 0;
        } else if (i >= high) {
            e.map[i] = 255;
        } else {
            sum += step;
            e.map[i] = static_cast<uint8_t>(std::nearbyint(sum));
        }
    }
    return true;
}

// 0 to 0, i to 255 x (i / 255)^g rounded to nearest, with i / 255 summed in steps
// of 1/255 and the power taken as 2^(g x log2(i / 255)). A gamma that would lead
// out of 0..255 (below 0 or not a number) stops at the range's end.
Effect gamma_correction(double g) {
    Effect e;
    long double x = 0;
    for (int i = 1; i < 256; ++i) {
        x += 1.0L / 255;
        const long double v = std::nearbyint(255 * std::exp2(g * std::log2(x)));
        e.map[i] = static_cast<uint8_t>(v >= 255 ? 255 : v >= 0 ? v : 0);
    }
    return e;
}

// Triples in place, red first.
int32_t on_triples(uint8_t* triples, int32_t count, const Effect& e) {
    if (triples == nullptr) return 0;
    const Extent x = extent_of(count, 1, 3);
    if (x != Extent::fits) return x == Extent::too_large ? kTooLarge : 0;
    for (int64_t k = 0; k < count; ++k) e.channels(triples + 3 * k, triples + 3 * k, 0);
    return 0;
}

// n bitmap pixels: 2 bytes at 16 bits, 3 (blue, green, red) at 24 and 32.
void on_pixels(const uint8_t* in, uint8_t* out, size_t n, int bytes, const Effect& e) {
    if (bytes == 3) {
        for (size_t k = 0; k < n; ++k) e.channels(in + 3 * k, out + 3 * k, 2);
        return;
    }
    for (size_t k = 0; k < n; ++k) {
        uint16_t p;
        std::memcpy(&p, in + 2 * k, 2);
        p = e.pixel565(p);
        std::memcpy(out + 2 * k, &p, 2);
    }
}

int32_t on_bitmap(const uint8_t* source, uint8_t* destination, int32_t count, const Effect& e) {
    if (tl_state.depth < 16 || source == nullptr || destination == nullptr) return 0;
    const int bytes = tl_state.depth >= 24 ? 3 : 2;
    const Extent x = extent_of(count, 1, bytes);
    if (x != Extent::fits) return x == Extent::too_large ? kTooLarge : 0;
    on_pixels(source, destination, static_cast<size_t>(count), bytes, e);
    return 0;
}

// The width x height rectangle whose lower-left pixel is the cursor, rows going
// up, as far as it lies in the buffer. The fourth byte of 32-bit pixels is kept,
// except by the negative, which inverts every byte.
int32_t on_buffer(int32_t width, int32_t height, const Effect& e) {
    Surface s;
    if (!active_surface(s) || s.bpp == 1) return 0;
    const Extent x = extent_of(width, height, s.bpp);
    if (x != Extent::fits) return x == Extent::too_large ? kTooLarge : 0;
    const Placement p = place_at_cursor(width, height, s.bounds());
    if (p.empty()) return 0;
    const size_t n = static_cast<size_t>(p.columns());
    for (int64_t r = p.first_row; r <= p.last_row; ++r) {
        uint8_t* pixels = s.at(placed_x(p.first_column, width, false), placed_y(r));
        if (s.bpp == 4) {
            for (size_t k = 0; k < n; ++k) {
                e.channels(pixels + 4 * k, pixels + 4 * k, 2);
                if (e.kind == Effect::negative) pixels[4 * k + 3] = ~pixels[4 * k + 3];
            }
        } else {
            on_pixels(pixels, pixels, n, s.bpp, e);
        }
    }
    return 0;
}

Effect of_kind(Effect::Kind kind) {
    Effect e;
    e.kind = kind;
    return e;
}

}  // namespace

int32_t op_contrgb(uint8_t* triples, int32_t low, int32_t high, int32_t count) {
    Effect e;
    return contrast(low, high, e) ? on_triples(triples, count, e) : 0;
}

int32_t op_contdcb(const uint8_t* source, uint8_t* destination, int32_t low, int32_t high, int32_t count) {
    Effect e;
    return contrast(low, high, e) ? on_bitmap(source, destination, count, e) : 0;
}

int32_t op_contvb(int32_t low, int32_t high, int32_t width, int32_t height) {
    Effect e;
    return contrast(low, high, e) ? on_buffer(width, height, e) : 0;
}

int32_t op_gammargb(uint8_t* triples, double gamma, int32_t count) {
    return on_triples(triples, count, gamma_correction(gamma));
}

int32_t op_gammadcb(const uint8_t* source, uint8_t* destination, double gamma, int32_t count) {
    return on_bitmap(source, destination, count, gamma_correction(gamma));
}

int32_t op_gammavb(double gamma, int32_t width, int32_t height) {
    return on_buffer(width, height, gamma_correction(gamma));
}

int32_t op_grayrgb(uint8_t* triples, int32_t count) { return on_triples(triples, count, of_kind(Effect::grey)); }

int32_t op_graydcb(const uint8_t* source, uint8_t* destination, int32_t count) {
    return on_bitmap(source, destination, count, of_kind(Effect::grey));
}

int32_t op_grayvb(int32_t width, int32_t height) { return on_buffer(width, height, of_kind(Effect::grey)); }

int32_t op_photorgb(uint8_t* triples, int32_t count) { return on_triples(triples, count, of_kind(Effect::negative)); }

int32_t op_photodcb(const uint8_t* source, uint8_t* destination, int32_t count) {
    return on_bitmap(source, destination, count, of_kind(Effect::negative));
}

int32_t op_photovb(int32_t width, int32_t height) { return on_buffer(width, height, of_kind(Effect::negative)); }

}  // namespace tl
