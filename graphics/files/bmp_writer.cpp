// A region of the active buffer written as a Windows bitmap file: 1, 4 or 8 bits
// from an 8-bit buffer (the 1- and 4-bit colours from palette entry 10 on), 24
// bits from a deeper one.
#include <cstring>
#include <memory>
#include <new>

#include "graphics/api/operations.h"
#include "graphics/files/byte_sink.h"
#include "graphics/files/image_rows.h"
#include "graphics/raster/tl_state.h"

namespace tl {
namespace {

constexpr int32_t kNotWritten = 1, kNoMemory = 2;
constexpr int kIndexOffset = 10;

void put16(uint8_t* p, uint32_t v) { p[0] = uint8_t(v), p[1] = uint8_t(v >> 8); }
void put32(uint8_t* p, uint32_t v) { put16(p, v), put16(p + 2, v >> 16); }

// One buffer row packed as the file stores it (the padding stays zero).
void pack_row(const uint8_t* pixels, int bpp, int bits, int32_t width, uint8_t* out) {
    switch (bits) {
        case 24: pixels_bgr(bpp, pixels, size_t(width), out); break;
        case 8: std::memcpy(out, pixels, size_t(width)); break;
        case 4:
            for (int32_t i = 0; i < width; i += 2) {
                const int high = (pixels[i] - kIndexOffset) << 4;
                const int low = i + 1 < width ? (pixels[i + 1] - kIndexOffset) & 0x0F : 0;
                out[i / 2] = static_cast<uint8_t>(high | low);
            }
            break;
        case 1:
            for (int32_t i = 0; i < width; i += 8) {
                int byte = 0;
                for (int32_t k = 0; k < 8 && i + k < width; ++k) byte |= (pixels[i + k] & 1) << (7 - k);
                out[i / 8] = static_cast<uint8_t>(byte);
            }
            break;
        default: break;
    }
}

}  // namespace

int32_t op_makebmp(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax, int32_t bits, const char* name) {
    Surface s;
    if (!active_surface(s)) return kNotWritten;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return kNotWritten;
    // Index files come from 8-bit buffers and colour files from deeper ones; the
    // other pairs would store indexes as colours or colours as indexes.
    if ((bits == 24) == (s.bpp == 1)) return kNotWritten;
    // What lies outside the buffer is no part of it.
    const ClipBox box = intersect({xmin, xmax, ymin, ymax}, s.bounds());
    if (box.empty()) return kNotWritten;
    const int32_t width = box.xmax - box.xmin + 1, height = box.ymax - box.ymin + 1;
    const uint64_t row_bytes = (uint64_t(width) * uint32_t(bits) + 31) / 32 * 4;
    const uint32_t table_bytes = bits == 24 ? 0 : 4u << bits;
    const uint64_t image_bytes = row_bytes * uint64_t(height);
    if (54 + table_bytes + image_bytes > UINT32_MAX) return kNoMemory;

    std::unique_ptr<uint8_t[]> row(new (std::nothrow) uint8_t[row_bytes + 32]());
    if (!row) return kNoMemory;
    ByteSink sink(name);
    if (!sink.is_open()) return kNotWritten;

    uint8_t h[54]{'B', 'M'};
    put32(h + 2, uint32_t(54 + table_bytes + image_bytes));
    put32(h + 10, 54 + table_bytes);
    put32(h + 14, 40);
    put32(h + 18, uint32_t(width));
    put32(h + 22, uint32_t(height));
    put16(h + 26, 1);
    put16(h + 28, uint32_t(bits));
    put32(h + 34, uint32_t(image_bytes));
    sink.write(h, sizeof h);
    // The colour table straight from the palette: two or sixteen entries from 10, or all 256.
    sink.write(tl_state.palette_rgbquad + (bits == 8 ? 0 : kIndexOffset), table_bytes);

    for (int32_t y = box.ymax; y >= box.ymin; --y) {
        pack_row(s.row(y) + size_t(box.xmin) * s.bpp, s.bpp, bits, width, row.get());
        sink.write(row.get(), size_t(row_bytes));
    }
    return sink.finish() ? 0 : kNotWritten;
}

}  // namespace tl
