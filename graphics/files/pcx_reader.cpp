// PCX files read: the header and palette inspected, and the picture decoded into
// the active buffer in one of four layouts (four 1-bit planes, three 8-bit
// planes, one 8-bit plane, one 1-bit plane).
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "graphics/api/operations.h"
#include "graphics/files/image_files.h"
#include "graphics/files/image_rows.h"
#include "graphics/raster/tl_state.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tl {
namespace {

constexpr int32_t kCannotOpen = 1, kNotPcx = 2, kUnsupported = 3, kNoMemory = 4;
constexpr int32_t kOpenFailed = -1, kBadHeader = -2;

constexpr size_t kHeaderBytes = 128;
constexpr size_t kTrailerBytes = 769;  // 0x0C and 256 triples
constexpr uint8_t kManufacturer = 0x0A, kTrailerMark = 0x0C;
constexpr int kIndexOffset = 10;  // 16- and 2-colour pictures in 8-bit buffers use the palette from entry 10

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

enum class Layout { sixteen_colours, true_colour, indexed, two_colours, none };

// Tested in this order on the planes and bits-per-plane fields.
Layout layout_of(const uint8_t* h) {
    if (h[65] == 4) return Layout::sixteen_colours;
    if (h[65] == 3) return Layout::true_colour;
    if (h[3] == 8) return Layout::indexed;
    if (h[3] == 1) return Layout::two_colours;
    return Layout::none;
}

// Run-length decoding of one scan line after another. A run may pass the end of
// a line: the rest of it starts the next one. When the input ends, a line keeps
// what it held before. Only the first `kept` bytes of each line (the planes a
// layout uses) are stored; the others are decoded and passed over.
class ScanLines {
public:
    ScanLines(ByteSource& source, uint8_t* line, size_t length, size_t kept)
        : m_source(source), m_line(line), m_length(length), m_kept(std::min(kept, length)) {}

    void next() {
        size_t at = 0;
        while (at < m_length) {
            if (m_pending > 0) {
                const size_t n = std::min(m_pending, m_length - at);
                fill(at, m_value, n);
                at += n, m_pending -= n;
                continue;
            }
            const uint8_t* in;
            const size_t held = m_source.in_hand(in);
            if (held == 0) return;
            // Bytes and whole runs straight from the bytes in hand.
            const uint8_t* p = in;
            const uint8_t* const end = in + held;
            while (at < m_length && p < end) {
#if defined(__SSE2__)
                // Sixteen plain bytes at once while no run starts among them.
                if (end - p >= 16 && at + 16 <= m_kept) {
                    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                    const __m128i marks = _mm_set1_epi8(static_cast<char>(0xC0));
                    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(bytes, marks), marks)) == 0) {
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(m_line + at), bytes);
                        at += 16, p += 16;
                        continue;
                    }
                }
#endif
                const uint8_t b = *p;
                if (b < 0xC0) {
                    if (at < m_kept) m_line[at] = b;
                    ++at, ++p;
                    continue;
                }
                if (end - p < 2) break;
                const size_t count = b & 0x3F, fit = std::min(count, m_length - at);
                fill(at, p[1], fit);
                at += fit;
                if (fit < count) m_pending = count - fit, m_value = p[1];
                p += 2;
            }
            m_source.advance(static_cast<size_t>(p - in));
            // A run whose value lies in the next fill.
            if (at < m_length && m_pending == 0 && p + 1 == end && *p >= 0xC0) {
                const int b = m_source.get(), value = m_source.get();
                if (value < 0) return;
                m_pending = static_cast<size_t>(b & 0x3F);
                m_value = static_cast<uint8_t>(value);
            }
        }
    }

private:
    void fill(size_t at, uint8_t value, size_t count) {
        if (at < m_kept) std::memset(m_line + at, value, std::min(count, m_kept - at));
    }

    ByteSource& m_source;
    uint8_t* m_line;
    size_t m_length, m_kept;
    size_t m_pending = 0;
    uint8_t m_value = 0;
};

// The 256 colours after the picture, read from the source's last 769 bytes; the
// source is back where it was afterwards.
bool read_trailer(ByteSource& source, uint8_t* triplets) {
    const uint64_t back = source.position();
    uint8_t trailer[kTrailerBytes];
    const bool found = source.size() >= kTrailerBytes && source.seek(source.size() - kTrailerBytes) &&
                       source.read(trailer, kTrailerBytes) == kTrailerBytes && trailer[0] == kTrailerMark;
    if (found) std::memcpy(triplets, trailer + 1, 768);
    source.seek(back);
    return found;
}

void set_palette(ByteSource& source, const uint8_t* h, int bpp, int32_t flags) {
    uint8_t* triplets = tl_state.scratch;
    if (h[1] >= 5 && read_trailer(source, triplets)) {
        if (bpp == 1)
            set_file_colours_8bit(triplets, !(flags & kImageNoReduce));
        else
            op_setdacs(0, 256, triplets);
    } else {
        op_setdacs(bpp == 1 ? kIndexOffset : 0, 16, h + 16);
    }
}

// Whether each plane's bytes a line cover the picture's width.
bool lines_cover(Layout layout, const uint8_t* h, int64_t width) {
    const int64_t bytes = le16(h + 66);
    switch (layout) {
        case Layout::sixteen_colours:
        case Layout::two_colours: return h[65] >= 1 && bytes * 8 >= width;
        case Layout::true_colour:
        case Layout::indexed: return h[65] >= 1 && bytes >= width;
        default: return false;
    }
}

// Palette indexes of a line's visible pixels from its bit planes (plane k gives bit k).
void bit_plane_indexes(const uint8_t* line, size_t plane_bytes, int planes, int32_t first, int32_t columns,
                       uint8_t offset, uint8_t* out) {
    for (int32_t c = 0; c < columns; ++c) {
        const int32_t pc = first + c;
        const int shift = 7 - (pc & 7);
        int value = 0;
        for (int k = 0; k < planes; ++k) value |= ((line[k * plane_bytes + size_t(pc >> 3)] >> shift) & 1) << k;
        out[c] = static_cast<uint8_t>(value + offset);
    }
}

}  // namespace

int32_t show_pcx(ByteSource& source, int32_t flags) {
    Surface s;
    if (!active_surface(s)) return 0;
    uint8_t h[kHeaderBytes];
    if (source.read(h, sizeof h) < sizeof h || h[0] != kManufacturer) return kNotPcx;
    const int64_t xmin = le16(h + 4), ymin = le16(h + 6);
    const int64_t width = int64_t{le16(h + 8)} - xmin + 1, height = int64_t{le16(h + 10)} - ymin + 1;
    const bool at_cursor = flags & kImageAtCursor;
    Placement p;
    if (!place_picture(s, at_cursor ? tl_state.xpos : xmin, at_cursor ? tl_state.ypos : ymin, width, height, p))
        return 0;
    const Layout layout = layout_of(h);
    if (layout == Layout::none || (layout == Layout::true_colour && s.bpp == 1)) return kUnsupported;
    // A line shorter than the width would be read past its end.
    if (!lines_cover(layout, h, width)) return kUnsupported;

    const size_t plane_bytes = le16(h + 66);
    const size_t line_bytes = plane_bytes * h[65];
    // Planes past those the layout reads are decoded but not kept.
    const int used_planes = layout == Layout::sixteen_colours ? 4 : layout == Layout::true_colour ? 3 : 1;
    const size_t kept = plane_bytes * size_t(used_planes);
    std::unique_ptr<uint8_t[]> line(new (std::nothrow) uint8_t[kept + size_t(p.columns)]());
    if (!line) return kNoMemory;
    uint8_t* indexes = line.get() + kept;

    const bool with_palette = !(flags & kImageKeepPalette) && layout != Layout::true_colour;
    // Deeper buffers look the indexes up in the palette, so it comes first.
    if (with_palette && s.bpp > 1) set_palette(source, h, s.bpp, flags);
    const IndexPixels index_pixels(s.bpp);
    const uint8_t offset = s.bpp == 1 ? kIndexOffset : 0;

    ScanLines lines(source, line.get(), line_bytes, kept);
    for (int32_t r = 0; r < p.first_row + p.rows; ++r) {
        lines.next();
        if (r < p.first_row) continue;
        uint8_t* to = s.row(p.y + r - p.first_row) + size_t(p.x) * s.bpp;
        const uint8_t* visible = line.get() + p.first_column;
        switch (layout) {
            case Layout::sixteen_colours:
                bit_plane_indexes(line.get(), plane_bytes, 4, p.first_column, p.columns, offset, indexes);
                index_pixels(to, indexes, size_t(p.columns));
                break;
            case Layout::two_colours:
                bit_plane_indexes(line.get(), plane_bytes, 1, p.first_column, p.columns, offset, indexes);
                index_pixels(to, indexes, size_t(p.columns));
                break;
            case Layout::indexed: index_pixels(to, visible, size_t(p.columns)); break;
            case Layout::true_colour: plane_pixels(s.bpp, to, visible, plane_bytes, size_t(p.columns)); break;
            case Layout::none: break;
        }
    }
    // An 8-bit buffer takes the colours after its pixels, which reduction may renumber.
    if (with_palette && s.bpp == 1) set_palette(source, h, s.bpp, flags);
    return 0;
}

int32_t pcx_header(ByteSource& source, uint8_t* header) {
    uint8_t h[kHeaderBytes];
    const size_t got = source.read(h, sizeof h);
    std::memcpy(header, h, got);
    return got == sizeof h && h[0] == kManufacturer ? 0 : kBadHeader;
}

int32_t pcx_palette(ByteSource& source, uint8_t* triplets) {
    uint8_t h[kHeaderBytes];
    if (source.read(h, sizeof h) < sizeof h || h[0] != kManufacturer) return kBadHeader;
    const bool version5 = h[1] > 4;
    if (version5 && h[65] == 3) return 0;
    uint8_t colours[768];
    if (version5 && h[65] != 4 && read_trailer(source, colours)) {
        if (triplets) std::memcpy(triplets, colours, 768);
        return 256;
    }
    if (triplets) std::memcpy(triplets, h + 16, 48);
    return 16;
}

namespace {

int32_t show_pcx_named(const char* name, int32_t flags) {
    if (tl_state.active < 0) return 0;
    flags &= 0xFFFF;
    ByteSource source = flags & kImageInMemory ? ByteSource::io_buffer() : ByteSource::file(name);
    if (!source.is_open()) return kCannotOpen;
    return show_pcx(source, flags);
}

}  // namespace

int32_t op_showpcx(const char* name, int32_t flags) { return show_pcx_named(name, flags); }
int32_t op_loadpcx(const char* name, int32_t flags) { return show_pcx_named(name, flags); }

int32_t op_pcxhead(const char* name, uint8_t* header) {
    ByteSource source = ByteSource::file(name);
    return source.is_open() ? pcx_header(source, header) : kOpenFailed;
}

int32_t op_pcxpal(const char* name, uint8_t* triplets) {
    ByteSource source = ByteSource::file(name);
    return source.is_open() ? pcx_palette(source, triplets) : kOpenFailed;
}

int32_t op_pcxrange(const uint8_t* header, int32_t* xmin, int32_t* xmax, int32_t* ymin, int32_t* ymax) {
    const bool ok = header[0] == kManufacturer;
    *xmin = ok ? le16(header + 4) : -1;
    *xmax = ok ? le16(header + 8) : -1;
    *ymin = ok ? le16(header + 6) : -1;
    *ymax = ok ? le16(header + 10) : -1;
    return 0;
}

int32_t op_pcxsize(const uint8_t* header, int32_t* width, int32_t* height) {
    const bool ok = header[0] == kManufacturer;
    *width = ok ? le16(header + 8) - le16(header + 4) + 1 : -1;
    *height = ok ? le16(header + 10) - le16(header + 6) + 1 : -1;
    return 0;
}

}  // namespace tl
