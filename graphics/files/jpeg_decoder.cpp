// Baseline sequential JPEG (Huffman coded, 8-bit samples, one scan) drawn into
// the active buffer at 16, 24 or 32 bits, one row of MCUs at a time. The file is
// untrusted: every table, count and size is checked against what it may hold and
// against the segment it stands in.

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "graphics/api/operations.h"
#include "graphics/files/image_files.h"
#include "graphics/files/image_rows.h"
#include "graphics/files/jpeg_colour.h"
#include "graphics/files/jpeg_huffman.h"
#include "graphics/files/jpeg_idct.h"
#include "graphics/raster/pixel_surface.h"
#include "graphics/raster/tl_state.h"

namespace tl {
namespace {

constexpr int32_t kCannotOpen = 1, kNotJpeg = 2, kUnsupported = 3, kNoMemory = 4;
constexpr int32_t kHeadCannotOpen = -1, kHeadBad = -2;

constexpr int kSOF0 = 0xC0, kDHT = 0xC4, kSOS = 0xDA, kDQT = 0xDB, kDRI = 0xDD, kEOI = 0xD9;
constexpr size_t kChunk = 65536;  // bytes of entropy-coded data taken at a time

uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

bool is_rst(int marker) { return marker >= 0xD0 && marker <= 0xD7; }
// Markers that stand alone, without a length: TEM, RST0-RST7, SOI and EOI.
bool has_no_length(int marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9); }
// Frame headers of every other process: extended, progressive, lossless, hierarchical, arithmetic.
bool is_other_sof(int marker) {
    return (marker >= 0xC1 && marker <= 0xC3) || (marker >= 0xC5 && marker <= 0xC7) ||
           (marker >= 0xC9 && marker <= 0xCB) || (marker >= 0xCD && marker <= 0xCF);
}

// The next marker's second byte: 0xFF (and any fill bytes of 0xFF) then the code.
// -1 when the next byte is not 0xFF or the data ends.
int next_marker(ByteSource& source) {
    if (source.get() != 0xFF) return -1;
    int m = source.get();
    while (m == 0xFF) m = source.get();
    return m;
}

struct Component {
    bool present = false;
    int h = 0, v = 0;  // sampling factors
    int quant = 0;
    int dc = 0, ac = 0;  // Huffman tables by id
    int32_t predictor = 0;
};

struct Decoder {
    HuffTable dc[2], ac[2];
    uint16_t quant[16][64]{};  // zig-zag order, as the file gives them
    Component comp[3];         // by component id - 1
    bool have_frame = false;
    int width = 0, height = 0, count = 0;
    int restart_interval = 0;
    uint8_t segment[65536];
    size_t segment_size = 0;
    alignas(16) int16_t block[64]{};
    uint8_t chunk[kChunk];
};

// The segment after a marker with a length, into d.segment; false when it is cut short.
bool read_segment(ByteSource& source, Decoder& d) {
    uint8_t length[2];
    if (source.read(length, 2) != 2 || be16(length) < 2) return false;
    d.segment_size = be16(length) - 2u;
    return source.read(d.segment, d.segment_size) == d.segment_size;
}

bool skip_segment(ByteSource& source) {
    uint8_t length[2];
    return source.read(length, 2) == 2 && be16(length) >= 2 && source.skip(be16(length) - 2u);
}

bool parse_huffman(Decoder& d) {
    const uint8_t* p = d.segment;
    size_t left = d.segment_size;
    while (left > 0) {
        if (left < 17) return false;
        const int table_class = p[0] >> 4, id = p[0] & 15;
        if (table_class > 1 || id > 1) return false;
        int total = 0;
        for (int i = 0; i < 16; ++i) total += p[1 + i];
        if (total > 256 || left < 17u + total) return false;
        HuffTable& t = table_class == 0 ? d.dc[id] : d.ac[id];
        if (!build_huff_table(t, p + 1, p + 17, table_class == 1)) return false;
        p += 17 + total;
        left -= 17u + total;
    }
    return true;
}

bool parse_quant(Decoder& d) {
    const uint8_t* p = d.segment;
    size_t left = d.segment_size;
    while (left > 0) {
        if (p[0] & 0x10) return false;  // 16-bit precision
        if (left < 65) return false;
        uint16_t* q = d.quant[p[0] & 15];
        for (int k = 0; k < 64; ++k) q[k] = p[1 + k];
        p += 65;
        left -= 65;
    }
    return true;
}

// The frame header. Grey images have one component, colour images three with
// ids 1 to 3 whose chroma sampling divides the luma's.
bool parse_frame(Decoder& d) {
    const uint8_t* p = d.segment;
    if (d.segment_size < 6 || p[0] != 8) return false;
    d.height = be16(p + 1);
    d.width = be16(p + 3);
    d.count = p[5];
    if ((d.count != 1 && d.count != 3) || d.segment_size < 6u + 3u * d.count) return false;
    for (Component& c : d.comp) c = Component{};
    for (int i = 0; i < d.count; ++i) {
        const uint8_t* e = p + 6 + 3 * i;
        if (e[0] < 1 || e[0] > 3) return false;
        Component& c = d.comp[e[0] - 1];
        c.present = true;
        c.h = e[1] >> 4;
        c.v = e[1] & 15;
        c.quant = e[2];
        if (c.h < 1 || c.h > 4 || c.v < 1 || c.v > 4 || c.quant > 15) return false;
    }
    if (d.count == 3) {
        const Component& luma = d.comp[0];
        for (const Component& c : d.comp) {
            if (!c.present || c.h > luma.h || c.v > luma.v || luma.h % c.h || luma.v % c.v) return false;
        }
    }
    d.have_frame = true;
    return true;
}

bool parse_scan(Decoder& d) {
    const uint8_t* p = d.segment;
    if (!d.have_frame || d.segment_size < 1) return false;
    const int n = p[0];
    if (d.segment_size < 1u + 2u * n + 3u) return false;
    for (int i = 0; i < n; ++i) {
        const int id = p[1 + 2 * i], dc = p[2 + 2 * i] >> 4, ac = p[2 + 2 * i] & 15;
        if (id < 1 || id > 3 || !d.comp[id - 1].present || dc > 1 || ac > 1) return false;
        d.comp[id - 1].dc = dc;
        d.comp[id - 1].ac = ac;
    }
    return true;
}

// The visible picture columns [col_from, col_to) and rows [row_from, row_to), and
// where its first visible pixel lands.
struct Visible {
    int32_t col_from = 0, col_to = 0, row_from = 0, row_to = 0;
    int32_t x = 0, y = 0;
};

bool place(const Surface& s, int32_t flags, int width, int height, Visible& v) {
    const bool at_cursor = flags & kImageAtCursor;
    Placement p;
    if (!place_picture(s, at_cursor ? tl_state.xpos : 0, at_cursor ? tl_state.ypos : 0, width, height, p)) return false;
    v = {p.first_column, p.first_column + p.columns, p.first_row, p.first_row + p.rows, p.x, p.y};
    return true;
}

// Runs the scan's MCUs in order, keeping the restart intervals: after each
// interval the bits left are dropped and the restart marker taken, which resets
// the DC predictors. Data that ends early (a marker other than RSTn, or no more
// bytes) leaves the blocks after it at zero, as an encoder's empty blocks would be.
class ScanReader {
public:
    ScanReader(ByteSource& source, Decoder& d) : m_bits(source, d.chunk, kChunk), m_d(d) {
        m_to_restart = d.restart_interval;
    }

    void start_mcu() {
        if (m_d.restart_interval) {
            if (m_to_restart == 0) {
                m_bits.seek_marker();
                if (is_rst(m_bits.marker())) restart();
                m_to_restart = m_d.restart_interval;
            }
            --m_to_restart;
        } else if (is_rst(m_bits.marker()) && m_bits.bits_in_hand() < 8) {
            restart();  // a restart marker where no interval was set
        }
    }

    // Decodes the next block of component c into d.block; false for damaged data.
    // A block that needed bits past the end of the data is incomplete: it stays
    // empty and leaves the predictor as it was.
    bool block(Component& c, bool& nonzero_ac) {
        nonzero_ac = false;
        if (m_bits.exhausted()) return true;
        const int32_t predictor = c.predictor;
        const bool ok =
            decode_block(m_bits, m_d.dc[c.dc], m_d.ac[c.ac], m_d.quant[c.quant], c.predictor, m_d.block, nonzero_ac);
        if (!m_bits.overran()) return ok;
        std::memset(m_d.block, 0, sizeof m_d.block);
        c.predictor = predictor;
        nonzero_ac = false;
        return true;
    }

private:
    void restart() {
        m_bits.resume();
        for (Component& c : m_d.comp) c.predictor = 0;
    }

    BitReader m_bits;
    Decoder& m_d;
    int m_to_restart = 0;
};

void transform(Decoder& d, bool nonzero_ac, uint8_t* out, size_t stride) {
    if (nonzero_ac)
        idct_8x8(d.block, out, stride);
    else
        idct_dc_only(d.block[0], out, stride);
}

// Where picture row `row` of the visible columns starts in the buffer.
uint8_t* buffer_at(const Surface& s, const Visible& v, int32_t row) {
    return s.row(v.y + row - v.row_from) + static_cast<size_t>(v.x) * s.bpp;
}

// One component: blocks of 8 x 8 in rows of blocks.
int32_t decode_grey(ByteSource& source, Decoder& d, const Surface& s, const Visible& v) {
    Component& c = *std::find_if(std::begin(d.comp), std::end(d.comp), [](const Component& x) { return x.present; });
    const int blocks_x = (d.width + 7) / 8;
    const int first = v.col_from / 8, last = (v.col_to - 1) / 8;
    const size_t pw = static_cast<size_t>(last - first + 1) * 8;
    std::unique_ptr<uint8_t[]> plane(new (std::nothrow) uint8_t[pw * 8]());
    if (!plane) return kNoMemory;
    const GreyRow write = grey_row_for(s.bpp);
    ScanReader scan(source, d);
    const int last_band = (v.row_to - 1) / 8;
    for (int band = 0; band <= last_band; ++band) {
        const bool shown = band * 8 + 8 > v.row_from;
        for (int bx = 0; bx < blocks_x; ++bx) {
            scan.start_mcu();
            bool nonzero_ac;
            if (!scan.block(c, nonzero_ac)) return kUnsupported;
            if (shown && bx >= first && bx <= last) transform(d, nonzero_ac, plane.get() + (bx - first) * 8, pw);
            std::memset(d.block, 0, sizeof d.block);
        }
        if (!shown) continue;
        const int32_t from = std::max(band * 8, v.row_from), to = std::min(band * 8 + 8, v.row_to);
        for (int32_t r = from; r < to; ++r)
            write(buffer_at(s, v, r), plane.get() + (r - band * 8) * pw + (v.col_from - first * 8),
                  static_cast<size_t>(v.col_to - v.col_from));
    }
    return 0;
}

// Three components interleaved in MCUs of 8 H x 8 V luma pixels; each component
// has its own plane of the MCU row at its own resolution, and chroma is replicated
// when the row is converted.
int32_t decode_colour(ByteSource& source, Decoder& d, const Surface& s, const Visible& v) {
    const int mcu_w = 8 * d.comp[0].h, mcu_h = 8 * d.comp[0].v;
    const int mcus_x = (d.width + mcu_w - 1) / mcu_w;
    const int first = v.col_from / mcu_w, last = (v.col_to - 1) / mcu_w;
    const size_t shown_mcus = static_cast<size_t>(last - first + 1);
    size_t pw[3], offset[3], total = 0;
    for (int i = 0; i < 3; ++i) {
        pw[i] = shown_mcus * 8 * d.comp[i].h;
        offset[i] = total;
        total += pw[i] * 8 * d.comp[i].v;
    }
    std::unique_ptr<uint8_t[]> strip(new (std::nothrow) uint8_t[total]());
    if (!strip) return kNoMemory;
    uint8_t* plane[3] = {strip.get() + offset[0], strip.get() + offset[1], strip.get() + offset[2]};
    const int cb_step = d.comp[0].h / d.comp[1].h, cr_step = d.comp[0].h / d.comp[2].h;
    const int cb_rows = d.comp[0].v / d.comp[1].v, cr_rows = d.comp[0].v / d.comp[2].v;
    const ColourConverter convert = colour_converter_for(s.bpp, cb_step, cr_step);
    const size_t phase = static_cast<size_t>(v.col_from - first * mcu_w);

    ScanReader scan(source, d);
    const int last_row = (v.row_to - 1) / mcu_h;
    for (int my = 0; my <= last_row; ++my) {
        const bool shown = (my + 1) * mcu_h > v.row_from;
        for (int mx = 0; mx < mcus_x; ++mx) {
            scan.start_mcu();
            const bool in_view = shown && mx >= first && mx <= last;
            for (int i = 0; i < 3; ++i) {
                Component& c = d.comp[i];
                for (int by = 0; by < c.v; ++by) {
                    for (int bx = 0; bx < c.h; ++bx) {
                        bool nonzero_ac;
                        if (!scan.block(c, nonzero_ac)) return kUnsupported;
                        if (in_view) {
                            uint8_t* out = plane[i] + by * 8 * pw[i] + ((mx - first) * c.h + bx) * 8;
                            transform(d, nonzero_ac, out, pw[i]);
                        }
                        std::memset(d.block, 0, sizeof d.block);
                    }
                }
            }
        }
        if (!shown) continue;
        const int32_t top = my * mcu_h;
        const int32_t from = std::max(top, v.row_from), to = std::min(top + mcu_h, v.row_to);
        // Rows that share their chroma rows are converted in pairs.
        const size_t count = static_cast<size_t>(v.col_to - v.col_from);
        for (int32_t r = from; r < to;) {
            const int in_row = r - top;
            const ChromaRows chroma{plane[1] + (in_row / cb_rows) * pw[1], plane[2] + (in_row / cr_rows) * pw[2], phase,
                                    cb_step, cr_step};
            LumaRows luma{{buffer_at(s, v, r), nullptr}, {plane[0] + in_row * pw[0] + phase, nullptr}};
            const bool pair =
                r + 1 < to && (in_row + 1) / cb_rows == in_row / cb_rows && (in_row + 1) / cr_rows == in_row / cr_rows;
            if (pair) {
                luma.to[1] = buffer_at(s, v, r + 1);
                luma.y[1] = luma.y[0] + pw[0];
            }
            (pair ? convert.two : convert.one)(luma, chroma, count);
            r += pair ? 2 : 1;
        }
    }
    return 0;
}

}  // namespace

int32_t show_jpeg(ByteSource& source, int32_t flags) {
    Surface s;
    if (!active_surface(s) || s.bpp < 2) return 0;
    uint8_t soi[2];
    if (source.read(soi, 2) != 2 || soi[0] != 0xFF || soi[1] != 0xD8) return kNotJpeg;
    std::unique_ptr<Decoder> d(new (std::nothrow) Decoder);
    if (!d) return kNoMemory;
    for (;;) {
        const int marker = next_marker(source);
        if (marker < 0) return kUnsupported;
        if (marker == kEOI) return 0;
        if (has_no_length(marker)) continue;
        if (is_other_sof(marker)) return kUnsupported;
        if (marker != kSOF0 && marker != kDHT && marker != kDQT && marker != kDRI && marker != kSOS) {
            if (!skip_segment(source)) return kUnsupported;
            continue;
        }
        if (!read_segment(source, *d)) return kUnsupported;
        switch (marker) {
            case kSOF0: {
                if (!parse_frame(*d)) return kUnsupported;
                Visible v;
                if (!place(s, flags, d->width, d->height, v)) return 0;
                break;
            }
            case kDHT:
                if (!parse_huffman(*d)) return kUnsupported;
                break;
            case kDQT:
                if (!parse_quant(*d)) return kUnsupported;
                break;
            case kDRI:
                if (d->segment_size < 2) return kUnsupported;
                d->restart_interval = be16(d->segment);
                break;
            default: {  // SOS: only this first scan is decoded
                if (!parse_scan(*d)) return kUnsupported;
                for (Component& c : d->comp) c.predictor = 0;
                Visible v;
                if (!place(s, flags, d->width, d->height, v)) return 0;
                return d->count == 1 ? decode_grey(source, *d, s, v) : decode_colour(source, *d, s, v);
            }
        }
    }
}

int32_t jpeg_header(ByteSource& source, uint8_t* record) {
    uint8_t b[17];
    if (source.read(b, 2) != 2 || b[0] != 0xFF || b[1] != 0xD8) return kHeadBad;
    for (;;) {
        const int marker = next_marker(source);
        if (marker < 0) return kHeadBad;
        if (has_no_length(marker)) continue;
        if (marker != kSOF0) {
            if (!skip_segment(source)) return kHeadBad;
            continue;
        }
        // Length, precision, height, width, component count and up to three components.
        if (source.read(b, 8) != 8) return kHeadBad;
        const int count = b[7];
        const size_t entries = static_cast<size_t>(std::min(count, 3));
        if (be16(b) < 8 + 3 * entries || source.read(b + 8, 3 * entries) != 3 * entries) return kHeadBad;
        std::memset(record, 0, 10);
        record[0] = 0xD8, record[1] = 0xFF;
        record[2] = b[6], record[3] = b[5];  // width
        record[4] = b[4], record[5] = b[3];  // height
        record[6] = b[7];
        for (size_t i = 0; i < entries; ++i) {
            const uint8_t id = b[8 + 3 * i];
            if (id >= 1 && id <= 3) record[6 + id] = b[9 + 3 * i];
        }
        return 0;
    }
}

namespace {

bool is_header_record(const uint8_t* record) { return record != nullptr && record[0] == 0xD8 && record[1] == 0xFF; }

}  // namespace

int32_t op_showjpeg(const char* name, int32_t flags) {
    Surface s;
    if (!active_surface(s) || s.bpp < 2) return 0;
    if (flags & kImageInMemory) {
        ByteSource source = ByteSource::io_buffer();
        return show_jpeg(source, flags);
    }
    ByteSource source = ByteSource::file(name);
    if (!source.is_open()) return kCannotOpen;
    return show_jpeg(source, flags);
}

int32_t op_jpeghead(const char* name, uint8_t* record) {
    ByteSource source = ByteSource::file(name);
    if (!source.is_open()) return kHeadCannotOpen;
    if (record == nullptr) return kHeadBad;
    return jpeg_header(source, record);
}

int32_t op_jpegsize(const uint8_t* record, int32_t* width, int32_t* height) {
    const bool ok = is_header_record(record);
    if (width) *width = ok ? record[2] | record[3] << 8 : -1;
    if (height) *height = ok ? record[4] | record[5] << 8 : -1;
    return 0;
}

int32_t op_jpegmem(const uint8_t* record) { return is_header_record(record) ? 256 : 0; }

int32_t op_jpegbuf(int32_t, int32_t) { return 0; }

}  // namespace tl
