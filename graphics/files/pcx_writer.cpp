// A region of the active buffer written as a version-5 PCX file: one 8-bit plane
// and the 256-colour palette after the picture from an 8-bit buffer, three
// planes (red, green, blue) from a deeper one.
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
constexpr int kLongestRun = 63;
constexpr int32_t kLargestCoordinate = 0xFFFF;  // the header's window is 16-bit

void put16(uint8_t* p, int32_t v) { p[0] = uint8_t(v), p[1] = uint8_t(v >> 8); }

// Runs of equal bytes, at most 63 long; a run does not go past the row but may
// go past a plane's end.
void encode_row(const uint8_t* raw, size_t length, ByteSink& sink) {
    for (size_t i = 0; i < length;) {
        const uint8_t v = raw[i];
        size_t run = 1;
        while (i + run < length && raw[i + run] == v && run < kLongestRun) ++run;
        if (run > 1 || v >= 0xC0) sink.put(static_cast<uint8_t>(0xC0 | run));
        sink.put(v);
        i += run;
    }
}

}  // namespace

int32_t op_makepcx(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax, const char* name) {
    Surface s;
    if (!active_surface(s)) return kNotWritten;
    const ClipBox box = intersect({xmin, xmax, ymin, ymax}, s.bounds());
    if (box.empty() || box.xmax > kLargestCoordinate || box.ymax > kLargestCoordinate) return kNotWritten;
    const int32_t width = box.xmax - box.xmin + 1;
    const bool indexed = s.bpp == 1;
    const int planes = indexed ? 1 : 3;
    const int32_t plane_bytes = indexed ? (width + 1) & ~1 : width;
    const size_t raw_bytes = size_t(plane_bytes) * planes;

    std::unique_ptr<uint8_t[]> raw(new (std::nothrow) uint8_t[raw_bytes + 3 * size_t(width)]());
    if (!raw) return kNoMemory;
    uint8_t* bgr = raw.get() + raw_bytes;
    ByteSink sink(name);
    if (!sink.is_open()) return kNotWritten;

    uint8_t h[128]{0x0A, 5, 1, 8};
    put16(h + 4, box.xmin);
    put16(h + 6, box.ymin);
    put16(h + 8, box.xmax);
    put16(h + 10, box.ymax);
    put16(h + 12, 128);
    put16(h + 14, 96);
    h[65] = static_cast<uint8_t>(planes);
    put16(h + 66, plane_bytes);
    put16(h + 68, 1);
    sink.write(h, sizeof h);

    for (int32_t y = box.ymin; y <= box.ymax; ++y) {
        const uint8_t* pixels = s.row(y) + size_t(box.xmin) * s.bpp;
        if (indexed) {
            std::memcpy(raw.get(), pixels, size_t(width));  // an odd width keeps its pad byte 0
        } else {
            pixels_bgr(s.bpp, pixels, size_t(width), bgr);
            for (int32_t i = 0; i < width; ++i) {
                raw[size_t(i)] = bgr[3 * i + 2];
                raw[size_t(plane_bytes + i)] = bgr[3 * i + 1];
                raw[size_t(2 * plane_bytes + i)] = bgr[3 * i];
            }
        }
        encode_row(raw.get(), raw_bytes, sink);
    }
    if (indexed) {
        sink.put(0x0C);
        for (const win::PALETTEENTRY& e : tl_state.logpalette.palPalEntry) {
            sink.put(e.peRed);
            sink.put(e.peGreen);
            sink.put(e.peBlue);
        }
    }
    return sink.finish() ? 0 : kNotWritten;
}

}  // namespace tl
