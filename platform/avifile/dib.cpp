#include "platform/avifile/dib.h"

#include <array>
#include <cstring>

namespace avi {

bool parse_dib_format(const void* data, size_t size, DibFormat& out) {
    if (!data || size < sizeof(BitmapInfoHeader)) return false;
    BitmapInfoHeader h;
    std::memcpy(&h, data, sizeof h);
    if (h.size < sizeof(BitmapInfoHeader) || h.size > size) return false;
    // Only uncompressed pictures may be stored top row first.
    const bool top_down = h.height < 0 && h.compression == kCompressionRgb;
    const int32_t rows = top_down && h.height != INT32_MIN ? -h.height : h.height;
    if (h.width <= 0 || rows <= 0 || h.width > kMaxDimension || rows > kMaxDimension) return false;
    if (int64_t(h.width) * rows > kMaxPixels) return false;
    switch (h.bit_count) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32: break;
        default: return false;
    }
    out = DibFormat{};
    out.width = h.width;
    out.height = rows;
    out.top_down = top_down;
    out.bits = h.bit_count;
    out.compression = h.compression;
    out.header_size = h.size;
    if (h.bit_count <= 8) {
        uint32_t full = 1u << h.bit_count;
        if (h.clr_used > full) return false;
        out.colours = h.clr_used ? h.clr_used : full;
        if ((size - h.size) / sizeof(RgbQuad) < out.colours) return false;
        out.palette = reinterpret_cast<const RgbQuad*>(static_cast<const uint8_t*>(data) + h.size);
    }
    out.row_bytes = size_t(dib_row_bytes(uint64_t(h.width), h.bit_count));
    out.image_bytes = out.row_bytes * size_t(rows);
    return true;
}

namespace {
constexpr std::array<uint8_t, 256> make_reduce_table() {
    std::array<uint8_t, 256> t{};
    for (unsigned v = 0; v < 256; ++v) t[v] = reduce_to_5(v);
    return t;
}
constexpr std::array<uint8_t, 256> kTo5 = make_reduce_table();
}  // namespace

void row_to_rgb555(const uint8_t* src, int bits, int width, uint16_t* dst) {
    switch (bits) {
        case 16:
            for (int x = 0; x < width; ++x) dst[x] = uint16_t((src[2 * x] | src[2 * x + 1] << 8) & 0x7FFF);
            break;
        case 24:
            for (int x = 0; x < width; ++x, src += 3) dst[x] = rgb555(kTo5[src[2]], kTo5[src[1]], kTo5[src[0]]);
            break;
        case 32:
            for (int x = 0; x < width; ++x, src += 4) dst[x] = rgb555(kTo5[src[2]], kTo5[src[1]], kTo5[src[0]]);
            break;
        default: break;
    }
}

}  // namespace avi
