#include "graphics/files/jpeg_colour.h"

#include <array>
#include <cstring>

namespace tl {
namespace {

// round(k (v - 128)) in 16.16 fixed point, kept within the table's range.
constexpr int16_t scaled(int32_t k_fixed, int v, int lo, int hi) {
    const int32_t t = (k_fixed * (v - 128) + 32768) >> 16;
    return static_cast<int16_t>(t < lo ? lo : t > hi ? hi : t);
}

constexpr JpegColourTables make_tables() {
    JpegColourTables t{};
    for (int v = 0; v < 256; ++v) {
        t.red_cr[v] = scaled(91881, v, -178, 178);    // 1.402
        t.green_cb[v] = scaled(22554, v, -43, 44);    // 0.34414
        t.green_cr[v] = scaled(46802, v, -90, 91);    // 0.71414
        t.blue_cb[v] = scaled(116130, v, -226, 225);  // 1.772
    }
    return t;
}

// Clamps -384..639 to 0..255 by lookup: kClamp[384 + v].
constexpr int kClampOffset = 384;
constexpr std::array<uint8_t, 1024> make_clamp() {
    std::array<uint8_t, 1024> t{};
    for (int i = 0; i < 1024; ++i) {
        const int v = i - kClampOffset;
        t[static_cast<size_t>(i)] = static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
    }
    return t;
}
constexpr std::array<uint8_t, 1024> kClamp = make_clamp();

template <int B>
inline void store(uint8_t* p, uint8_t r, uint8_t g, uint8_t b) {
    if constexpr (B == 2) {
        const uint16_t v = static_cast<uint16_t>((r & 0xF8) << 8 | (g >> 2) << 5 | b >> 3);
        std::memcpy(p, &v, 2);
    } else {
        p[0] = b, p[1] = g, p[2] = r;
    }
}

template <int B>
void grey_row(uint8_t* to, const uint8_t* grey, size_t count) {
    for (size_t i = 0; i < count; ++i) store<B>(to + B * i, grey[i], grey[i], grey[i]);
}

// The three offsets a chroma pair gives: red, green, blue.
struct Terms {
    int red, green, blue;
};
inline Terms terms(int cb, int cr) {
    const JpegColourTables& t = kJpegColour;
    return {t.red_cr[cr], -t.green_cb[cb] - t.green_cr[cr], t.blue_cb[cb]};
}

template <int B, int Rows>
inline void put(const LumaRows& luma, size_t i, const Terms& t) {
    const uint8_t* clamp = kClamp.data() + kClampOffset;
    for (int r = 0; r < Rows; ++r) {
        const int y = luma.y[r][i];
        store<B>(luma.to[r] + B * i, clamp[y + t.red], clamp[y + t.green], clamp[y + t.blue]);
    }
}

// Any steps: each pixel looks its chroma up.
template <int B, int Rows>
void colour_any(const LumaRows& luma, const ChromaRows& chroma, size_t count) {
    const size_t fb = static_cast<size_t>(chroma.cb_step), fr = static_cast<size_t>(chroma.cr_step);
    for (size_t i = 0; i < count; ++i) {
        const size_t at = chroma.phase + i;
        put<B, Rows>(luma, i, terms(chroma.cb[at / fb], chroma.cr[at / fr]));
    }
}

template <int B, int Rows>
void colour_full(const LumaRows& luma, const ChromaRows& chroma, size_t count) {
    const uint8_t* cb = chroma.cb + chroma.phase;
    const uint8_t* cr = chroma.cr + chroma.phase;
    for (size_t i = 0; i < count; ++i) put<B, Rows>(luma, i, terms(cb[i], cr[i]));
}

// Chroma at half the columns: one look-up for two pixels (four with two rows).
template <int B, int Rows>
void colour_half(const LumaRows& luma, const ChromaRows& chroma, size_t count) {
    size_t c = chroma.phase / 2, i = 0;
    if (chroma.phase & 1 && count > 0) put<B, Rows>(luma, i++, terms(chroma.cb[c], chroma.cr[c])), ++c;
    for (; i + 1 < count; i += 2, ++c) {
        const Terms t = terms(chroma.cb[c], chroma.cr[c]);
        put<B, Rows>(luma, i, t);
        put<B, Rows>(luma, i + 1, t);
    }
    if (i < count) put<B, Rows>(luma, i, terms(chroma.cb[c], chroma.cr[c]));
}

template <int B>
ColourConverter converter_by(int cb_step, int cr_step) {
    if (cb_step == cr_step && cb_step == 1) return {colour_full<B, 1>, colour_full<B, 2>};
    if (cb_step == cr_step && cb_step == 2) return {colour_half<B, 1>, colour_half<B, 2>};
    return {colour_any<B, 1>, colour_any<B, 2>};
}

}  // namespace

const JpegColourTables kJpegColour = make_tables();

GreyRow grey_row_for(int bpp) {
    switch (bpp) {
        case 2: return grey_row<2>;
        case 3: return grey_row<3>;
        default: return grey_row<4>;
    }
}

ColourConverter colour_converter_for(int bpp, int cb_step, int cr_step) {
    switch (bpp) {
        case 2: return converter_by<2>(cb_step, cr_step);
        case 3: return converter_by<3>(cb_step, cr_step);
        default: return converter_by<4>(cb_step, cr_step);
    }
}

}  // namespace tl
