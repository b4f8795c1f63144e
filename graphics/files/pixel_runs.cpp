// Pixel-run images, the library's own headerless formats: standard runs (SPR)
// of (colour, count) byte pairs and packed runs (PPR) of two 4-bit colours and
// their counts in three bytes. The runs fill rows of a given width from the
// graphics cursor upward; writers encode a region of an 8-bit buffer. Also the
// packing of 4-bit pixels two to a byte and back.
#include <algorithm>
#include <cstring>

#include "graphics/api/operations.h"
#include "graphics/files/byte_sink.h"
#include "graphics/files/image_files.h"
#include "graphics/files/image_rows.h"
#include "graphics/raster/tl_state.h"

namespace tl {
namespace {

constexpr int32_t kCannotOpen = 1;
constexpr int kLongestRun = 255;

// Runs laid into rows: the first row is the cursor's, each next one above it, and
// a run continues on the next row where it passes the row's end. Pixels outside
// the buffer are dropped.
class RunPainter {
public:
    RunPainter(const Surface& s, int32_t width)
        : m_s(s),
          m_left(tl_state.xpos),
          m_limit(int64_t{tl_state.xpos} + width - 1),
          m_column(tl_state.xpos),
          m_row(tl_state.ypos),
          m_pixels(s.bpp) {}

    // Once the rows have passed the buffer's top nothing more can show.
    bool done() const { return m_row < 0; }

    void run(uint8_t colour, int count) {
        uint8_t pixel[4];
        m_pixels(pixel, &colour, 1);
        while (count > 0 && !done()) {
            if (m_column > m_limit) {
                m_column = m_left;
                --m_row;
                continue;
            }
            const int64_t n = std::min<int64_t>(count, m_limit - m_column + 1);
            fill(m_column, m_column + n, pixel);
            m_column += n;
            count -= static_cast<int>(n);
        }
    }

private:
    void fill(int64_t from, int64_t to, const uint8_t* pixel) {
        if (m_row >= m_s.height) return;
        from = std::max<int64_t>(from, 0);
        to = std::min<int64_t>(to, m_s.width);
        if (from >= to) return;
        uint8_t* p = m_s.row(static_cast<int32_t>(m_row)) + size_t(from) * m_s.bpp;
        if (m_s.bpp == 1) {
            std::memset(p, pixel[0], size_t(to - from));
            return;
        }
        for (int64_t x = from; x < to; ++x, p += m_s.bpp) std::memcpy(p, pixel, size_t(m_s.bpp));
    }

    const Surface& m_s;
    int64_t m_left, m_limit, m_column, m_row;
    IndexPixels m_pixels;  // colours are palette indexes, without offset
};

void paint_standard(ByteSource& source, RunPainter& painter) {
    while (!painter.done()) {
        const int colour = source.get();
        const int count = source.get();
        if (count < 0) return;
        painter.run(static_cast<uint8_t>(colour), count);
    }
}

// Groups of (colours, first count, second count); the last group of an odd
// number of runs has no second count.
void paint_packed(ByteSource& source, RunPainter& painter, int64_t runs) {
    while (runs > 0 && !painter.done()) {
        const int colours = source.get();
        const int first = source.get();
        if (first < 0) return;
        painter.run(static_cast<uint8_t>(colours >> 4), first);
        if (--runs == 0) return;
        const int second = source.get();
        if (second < 0) return;
        painter.run(static_cast<uint8_t>(colours & 0x0F), second);
        --runs;
    }
}

// A region of the active 8-bit buffer as one stream of runs of at most 255
// pixels: the rows from ymax up to ymin, each from xmin to xmax. The region is
// cut to the buffer.
template <typename Emit>
void region_runs(const Surface& s, int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax, Emit emit) {
    const ClipBox box = intersect({xmin, xmax, ymin, ymax}, s.bounds());
    if (box.empty()) return;
    int colour = -1, count = 0;
    for (int32_t y = box.ymax; y >= box.ymin; --y) {
        const uint8_t* row = s.row(y);
        for (int32_t x = box.xmin; x <= box.xmax; ++x) {
            if (row[x] == colour && count < kLongestRun) {
                ++count;
                continue;
            }
            if (count > 0) emit(static_cast<uint8_t>(colour), count);
            colour = row[x], count = 1;
        }
    }
    if (count > 0) emit(static_cast<uint8_t>(colour), count);
}

// At most `runs` runs of the source (a width of 0 or less would never use a run up).
void paint_runs(ByteSource& source, int32_t width, RunFormat format, int64_t runs) {
    Surface s;
    if (!active_surface(s) || width <= 0) return;
    RunPainter painter(s, width);
    if (format == RunFormat::standard)
        paint_standard(source, painter);
    else
        paint_packed(source, painter, runs);
}

int32_t make_runs(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax, const char* name, RunFormat format) {
    Surface s;
    if (!active_surface(s)) return kCannotOpen;
    if (tl_state.depth > 8) return 0;  // only 8-bit buffers are written
    ByteSink sink(name);
    if (!sink.is_open()) return kCannotOpen;
    if (format == RunFormat::standard) {
        region_runs(s, xmin, xmax, ymin, ymax, [&](uint8_t colour, int count) {
            sink.put(colour);
            sink.put(static_cast<uint8_t>(count));
        });
    } else {
        // The first run of a group waits for the second's colour in its low nibble.
        bool open_group = false;
        uint8_t colours = 0, first = 0;
        region_runs(s, xmin, xmax, ymin, ymax, [&](uint8_t colour, int count) {
            if (!open_group) {
                colours = static_cast<uint8_t>(colour << 4), first = static_cast<uint8_t>(count);
            } else {
                sink.put(static_cast<uint8_t>(colours | (colour & 0x0F)));
                sink.put(first);
                sink.put(static_cast<uint8_t>(count));
            }
            open_group = !open_group;
        });
        if (open_group) {
            sink.put(colours);
            sink.put(first);
        }
    }
    return sink.finish() ? 0 : kCannotOpen;
}

int32_t show_runs_named(const char* name, int32_t width, RunFormat format) {
    ByteSource source = ByteSource::file(name);
    if (!source.is_open()) return kCannotOpen;
    show_pixel_runs(source, width, format);
    return 0;
}

}  // namespace

void show_pixel_runs(ByteSource& source, int32_t width, RunFormat format) {
    paint_runs(source, width, format, INT64_MAX);
}

int32_t op_showspr(const char* name, int32_t width) { return show_runs_named(name, width, RunFormat::standard); }
int32_t op_showppr(const char* name, int32_t width) { return show_runs_named(name, width, RunFormat::packed); }

int32_t op_dispfile(const char* name, int32_t width, int32_t packed) {
    show_runs_named(name, width, packed ? RunFormat::packed : RunFormat::standard);
    return 0;
}

int32_t op_display(const uint8_t* data, int32_t pairs, int32_t width) {
    if (pairs <= 0) return 0;
    ByteSource source = ByteSource::memory(data, size_t(pairs) * 2);
    paint_runs(source, width, RunFormat::standard, pairs);
    return 0;
}

int32_t op_displayp(const uint8_t* data, int32_t runs, int32_t width) {
    if (runs <= 0) return 0;
    ByteSource source = ByteSource::memory(data, size_t(runs) / 2 * 3 + (runs % 2 ? 2 : 0));
    paint_runs(source, width, RunFormat::packed, runs);
    return 0;
}

int32_t op_makespr(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax, const char* name) {
    return make_runs(xmin, xmax, ymin, ymax, name, RunFormat::standard);
}

int32_t op_makeppr(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax, const char* name) {
    return make_runs(xmin, xmax, ymin, ymax, name, RunFormat::packed);
}

int32_t op_pack(const uint8_t* source, uint8_t* destination, int32_t width, int32_t rows) {
    if (width <= 0 || rows <= 0) return 0;
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t i = 0; i + 1 < width; i += 2, source += 2)
            *destination++ = static_cast<uint8_t>(source[0] << 4 | (source[1] & 0x0F));
        // An odd row's last pixel gets a byte of its own that the next row's first
        // byte replaces, and the next row starts again from that pixel.
        if (width % 2) *destination = static_cast<uint8_t>(source[0] << 4);
    }
    return 0;
}

int32_t op_unpack(const uint8_t* source, uint8_t* destination, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        *destination++ = source[i] >> 4;
        *destination++ = source[i] & 0x0F;
    }
    return 0;
}

}  // namespace tl
