// Windows bitmap files read: the header and colour table inspected, and the
// picture drawn into the active buffer (1, 4, 8 and 24 bits, uncompressed, with
// the 12-byte core header or a 40-byte and longer one, bottom-up or top-down).
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "graphics/api/operations.h"
#include "graphics/files/image_files.h"
#include "graphics/files/image_rows.h"
#include "graphics/raster/tl_state.h"

namespace tl {
namespace {

constexpr int32_t kCannotOpen = 1, kNotBmp = 2, kUnsupported = 3, kCompressed = 4, kNoMemory = 5;
constexpr int32_t kOpenFailed = -1, kBadHeader = -2, kNotBmpHeader = -1;

constexpr size_t kHeaderBytes = 54;
constexpr int kIndexOffset = 10;  // 1- and 4-bit pictures use the palette from entry 10

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t le32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
bool is_bmp(const uint8_t* h) { return h[0] == 'B' && h[1] == 'M'; }

// What the two headers say, with every size in 64 bits.
struct BmpInfo {
    int64_t width = 0, height = 0;  // height as a row count; top_down tells the order
    bool top_down = false;
    int bits = 0;
    uint8_t compression = 0;
    uint64_t table_at = 0;     // the colour table follows the information header
    uint32_t entry_bytes = 4;  // 3 with the core header
    uint32_t colours = 0;      // table entries, at most 256 and 2^bits
    uint64_t pixels_at = 0;
};

// Colours the table holds: its bytes up to the pixels, cut to 256 and to what the bit count can name.
uint32_t table_colours(uint32_t data_offset, uint64_t table_at, uint32_t entry_bytes, int bits) {
    if (data_offset <= table_at) return 0;
    const uint64_t entries = (data_offset - table_at) / entry_bytes;
    const uint64_t most = bits >= 1 && bits <= 8 ? uint64_t{1} << bits : 256;
    return static_cast<uint32_t>(std::min({entries, most, uint64_t{256}}));
}

// Reads the file and information headers from the source's start: true when they are a bitmap's.
bool read_info(ByteSource& source, BmpInfo& info) {
    uint8_t h[kHeaderBytes]{};
    const size_t got = source.read(h, sizeof h);
    if (got < 18 || !is_bmp(h)) return false;
    const uint32_t header_size = le32(h + 14);
    const bool core = header_size == 12;
    if (got < (core ? 25u : 31u)) return false;
    if (core) {
        info.width = le16(h + 18);
        info.height = le16(h + 20);
        info.bits = h[24];
        info.entry_bytes = 3;
    } else {
        info.width = static_cast<int32_t>(le32(h + 18));
        const int64_t height = static_cast<int32_t>(le32(h + 22));
        info.top_down = height < 0;
        info.height = height < 0 ? -height : height;
        info.bits = h[28];
        info.compression = h[30];
    }
    info.table_at = 14 + uint64_t{header_size};
    const uint32_t data_offset = le32(h + 10);
    info.colours = table_colours(data_offset, info.table_at, info.entry_bytes, info.bits);
    info.pixels_at = std::max<uint64_t>(data_offset, info.table_at);
    return true;
}

// The colour table as red, green, blue triples; returns the colours read whole.
uint32_t read_table(ByteSource& source, const BmpInfo& info, uint8_t* triplets) {
    uint8_t entries[256 * 4];
    if (!source.seek(info.table_at)) return 0;
    const uint32_t got =
        static_cast<uint32_t>(source.read(entries, size_t{info.colours} * info.entry_bytes)) / info.entry_bytes;
    for (uint32_t i = 0; i < got; ++i) {
        const uint8_t* e = entries + i * info.entry_bytes;
        triplets[3 * i] = e[2], triplets[3 * i + 1] = e[1], triplets[3 * i + 2] = e[0];
    }
    return got;
}

bool accepted(int bits, int bpp) { return bits == 1 || bits == 4 || bits == 8 || (bits == 24 && bpp > 1); }

// The visible stretch of a 1- or 4-bit row as one palette index a pixel, offset by 10.
void unpack_indexes(const uint8_t* row, int bits, int32_t first_column, int32_t columns, uint8_t* out) {
    const int32_t first_byte = first_column * bits / 8;
    for (int32_t c = 0; c < columns; ++c) {
        const int32_t pc = first_column + c;
        const uint8_t b = row[pc * bits / 8 - first_byte];
        const int value = bits == 4 ? (pc & 1 ? b & 0x0F : b >> 4) : (b >> (7 - (pc & 7))) & 1;
        out[c] = static_cast<uint8_t>(kIndexOffset + value);
    }
}

}  // namespace

void set_file_colours_8bit(uint8_t* triplets, bool reduce) {
    if (reduce) op_reduce(kIndexOffset, 236, triplets);
    op_setdacs(kIndexOffset, 236, triplets + 3 * kIndexOffset);
}

int32_t show_bmp(ByteSource& source, int32_t flags) {
    Surface s;
    if (!active_surface(s)) return 0;
    BmpInfo info;
    if (!read_info(source, info)) return kNotBmp;
    if (info.compression != 0) return kCompressed;
    if (!accepted(info.bits, s.bpp)) return kUnsupported;

    const bool at_cursor = flags & kImageAtCursor;
    Placement p;
    if (!place_picture(s, at_cursor ? tl_state.xpos : 0, at_cursor ? tl_state.ypos : 0, info.width, info.height, p))
        return 0;
    // Rows as the file stores them, padded to 4 bytes; more pixel bytes than a
    // bitmap's 32-bit sizes can describe is no file to read.
    const uint64_t row_bytes = (static_cast<uint64_t>(info.width) * info.bits + 31) / 32 * 4;
    if (row_bytes > UINT32_MAX / static_cast<uint64_t>(info.height)) return kNoMemory;

    // Only the visible stretch of each row is read.
    const uint64_t first_byte = uint64_t(p.first_column) * info.bits / 8;
    const size_t stretch = static_cast<size_t>((uint64_t(p.first_column + p.columns) * info.bits + 7) / 8 - first_byte);
    std::unique_ptr<uint8_t[]> row(new (std::nothrow) uint8_t[stretch + size_t(p.columns)]());
    if (!row) return kNoMemory;
    uint8_t* indexes = row.get() + stretch;

    const bool set_palette = !(flags & kImageKeepPalette) && info.bits <= 8;
    uint8_t* triplets = tl_state.scratch;
    uint32_t colours = 0;
    if (set_palette) {
        std::memset(triplets, 0, 768);
        colours = read_table(source, info, triplets);
        // Deeper buffers look the indexes up in the palette, so it comes first.
        if (s.bpp > 1 && colours > 0) op_setdacs(info.bits == 8 ? 0 : kIndexOffset, int32_t(colours), triplets);
    }
    const IndexPixels index_pixels(s.bpp);

    const uint64_t first_file_row = info.top_down ? p.first_row : info.height - (p.first_row + p.rows);
    for (int32_t k = 0; k < p.rows; ++k) {
        if (!source.seek(info.pixels_at + (first_file_row + k) * row_bytes + first_byte)) break;
        const uint8_t* from;
        const size_t got = source.take(stretch, row.get(), from);
        // A file that ends inside a row shows that row with zeros for what is missing, and no more.
        if (got == 0) break;
        if (got < stretch) std::memset(row.get() + got, 0, stretch - got);
        const int32_t y = info.top_down ? p.y + k : p.y + p.rows - 1 - k;
        uint8_t* to = s.row(y) + size_t(p.x) * s.bpp;
        if (info.bits == 24) {
            bgr_pixels(s.bpp, to, from, size_t(p.columns));
        } else if (info.bits == 8) {
            index_pixels(to, from, size_t(p.columns));
        } else {
            unpack_indexes(from, info.bits, p.first_column, p.columns, indexes);
            index_pixels(to, indexes, size_t(p.columns));
        }
        if (got < stretch) break;
    }

    // An 8-bit buffer takes the file's colours after its pixels, which reduction may renumber.
    if (set_palette && s.bpp == 1 && colours > 0) {
        if (info.bits == 8)
            set_file_colours_8bit(triplets, !(flags & kImageNoReduce));
        else
            op_setdacs(kIndexOffset, int32_t(colours), triplets);
    }
    return 0;
}

int32_t bmp_header(ByteSource& source, uint8_t* header) {
    uint8_t h[kHeaderBytes];
    const size_t got = source.read(h, sizeof h);
    std::memcpy(header, h, got);
    return got == sizeof h && is_bmp(h) ? 0 : kBadHeader;
}

int32_t bmp_palette(ByteSource& source, uint8_t* triplets) {
    BmpInfo info;
    if (!read_info(source, info)) return kBadHeader;
    uint8_t read[768];
    if (read_table(source, info, read) != info.colours) return kBadHeader;
    if (triplets) std::memcpy(triplets, read, 3 * size_t{info.colours});
    return static_cast<int32_t>(info.colours);
}

int32_t op_bmphead(const char* name, uint8_t* header) {
    ByteSource source = ByteSource::file(name);
    return source.is_open() ? bmp_header(source, header) : kOpenFailed;
}

int32_t op_bmppal(const char* name, uint8_t* triplets) {
    ByteSource source = ByteSource::file(name);
    return source.is_open() ? bmp_palette(source, triplets) : kOpenFailed;
}

int32_t op_bmpsize(const uint8_t* header, int32_t* width, int32_t* height) {
    if (!is_bmp(header)) {
        *width = *height = kNotBmpHeader;
    } else if (le32(header + 14) == 12) {
        *width = le16(header + 18);
        *height = le16(header + 20);
    } else {
        *width = static_cast<int32_t>(le32(header + 18));
        // A top-down picture has as many rows as its negative height says.
        const int64_t h = static_cast<int32_t>(le32(header + 22));
        *height = static_cast<int32_t>(std::min<int64_t>(h < 0 ? -h : h, INT32_MAX));
    }
    return 0;
}

int32_t op_showbmp(const char* name, int32_t flags) {
    if (tl_state.active < 0) return 0;
    flags &= 0xFFFF;
    ByteSource source = flags & kImageInMemory ? ByteSource::io_buffer() : ByteSource::file(name);
    if (!source.is_open()) return kCannotOpen;
    return show_bmp(source, flags);
}

}  // namespace tl
