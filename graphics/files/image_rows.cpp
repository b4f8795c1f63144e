#include "graphics/files/image_rows.h"

#include <algorithm>
#include <cstring>

#include "graphics/raster/conversions.h"
#include "graphics/raster/tl_state.h"

namespace tl {
namespace {

void put16(uint8_t* p, uint16_t v) { std::memcpy(p, &v, 2); }

}  // namespace

bool place_picture(const Surface& s, int64_t left, int64_t top, int64_t width, int64_t height, Placement& p) {
    const int64_t x0 = std::max<int64_t>(left, 0), x1 = std::min<int64_t>(left + width, s.width);
    const int64_t y0 = std::max<int64_t>(top, 0), y1 = std::min<int64_t>(top + height, s.height);
    if (x0 >= x1 || y0 >= y1) return false;
    p.first_column = static_cast<int32_t>(x0 - left);
    p.columns = static_cast<int32_t>(x1 - x0);
    p.x = static_cast<int32_t>(x0);
    p.first_row = static_cast<int32_t>(y0 - top);
    p.rows = static_cast<int32_t>(y1 - y0);
    p.y = static_cast<int32_t>(y0);
    return true;
}

IndexPixels::IndexPixels(int bpp) : m_bpp(bpp) {
    for (int i = 0; i < 256; ++i) {
        if (bpp == 2) {
            m_pixel[i] = palette_direct16(i);
        } else {
            // The entry's bytes are alpha, red, green, blue; a pixel's are blue, green, red, alpha.
            uint8_t argb[4];
            std::memcpy(argb, &tl_state.palette_direct[i], 4);
            const uint8_t bgra[4] = {argb[3], argb[2], argb[1], argb[0]};
            std::memcpy(&m_pixel[i], bgra, 4);
        }
    }
}

void IndexPixels::operator()(uint8_t* to, const uint8_t* indexes, size_t count) const {
    switch (m_bpp) {
        case 1: std::memcpy(to, indexes, count); break;
        case 2:
            for (size_t i = 0; i < count; ++i) put16(to + 2 * i, static_cast<uint16_t>(m_pixel[indexes[i]]));
            break;
        case 3:
            for (size_t i = 0; i < count; ++i) std::memcpy(to + 3 * i, &m_pixel[indexes[i]], 3);
            break;
        default:
            for (size_t i = 0; i < count; ++i) std::memcpy(to + 4 * i, &m_pixel[indexes[i]], 4);
            break;
    }
}

void bgr_pixels(int bpp, uint8_t* to, const uint8_t* bgr, size_t count) {
    switch (bpp) {
        case 2:
            for (size_t i = 0; i < count; ++i, bgr += 3) put16(to + 2 * i, rgb565(bgr[2], bgr[1], bgr[0]));
            break;
        case 3: std::memcpy(to, bgr, 3 * count); break;
        case 4:
            for (size_t i = 0; i < count; ++i) std::memcpy(to + 4 * i, bgr + 3 * i, 3);
            break;
        default: break;
    }
}

void plane_pixels(int bpp, uint8_t* to, const uint8_t* red, size_t plane_bytes, size_t count) {
    const uint8_t* green = red + plane_bytes;
    const uint8_t* blue = green + plane_bytes;
    switch (bpp) {
        case 2:
            for (size_t i = 0; i < count; ++i) put16(to + 2 * i, rgb565(red[i], green[i], blue[i]));
            break;
        case 3:
            for (size_t i = 0; i < count; ++i, to += 3) to[0] = blue[i], to[1] = green[i], to[2] = red[i];
            break;
        case 4:
            for (size_t i = 0; i < count; ++i, to += 4) to[0] = blue[i], to[1] = green[i], to[2] = red[i], to[3] = 0;
            break;
        default: break;
    }
}

void pixels_bgr(int bpp, const uint8_t* pixels, size_t count, uint8_t* bgr) {
    switch (bpp) {
        case 2:
            for (size_t i = 0; i < count; ++i, bgr += 3) {
                const unsigned p = pixels[2 * i] | unsigned{pixels[2 * i + 1]} << 8;
                bgr[0] = static_cast<uint8_t>((p & 31) * 255 / 31);
                bgr[1] = static_cast<uint8_t>(((p >> 5) & 63) * 255 / 63);
                bgr[2] = static_cast<uint8_t>((p >> 11) * 255 / 31);
            }
            break;
        case 3: std::memcpy(bgr, pixels, 3 * count); break;
        case 4:
            for (size_t i = 0; i < count; ++i) std::memcpy(bgr + 3 * i, pixels + 4 * i, 3);
            break;
        default: break;
    }
}

}  // namespace tl
