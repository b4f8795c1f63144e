// Movie files read: the main header and the palette straight from the file, and
// the reader context opened through the platform's AVI file library.
#include "graphics/files/avi_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "graphics/api/operations.h"
#include "graphics/files/avi_entries.h"
#include "graphics/raster/tl_state.h"
#include "platform/avifile/avifil32.h"
#include "platform/win/global_memory.h"

namespace tl {
namespace {

constexpr int32_t kNotOpened = -1;
constexpr int32_t kNotAvi = -2;
constexpr int32_t kShort = -2;
constexpr int32_t kNoFormat = -3;
constexpr int32_t kNoMemory = -4;
constexpr int32_t kNoDecompressor = -5;

constexpr uint32_t kShareDenyWrite = 0x20;

uint32_t le32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

bool is_avi(const uint8_t* data, size_t size) {
    return size >= 32 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "AVI ", 4) == 0 &&
           std::memcmp(data + 24, "avih", 4) == 0;
}

// Up to `size` bytes of the file's start; -1 when it cannot be opened.
int64_t read_start(const char* name, uint8_t* into, size_t size) {
    std::FILE* file = name ? std::fopen(name, "rb") : nullptr;
    if (!file) return -1;
    const size_t got = std::fread(into, 1, size, file);
    std::fclose(file);
    return static_cast<int64_t>(got);
}

int32_t delivered_depth(int bits) {
    if (bits == 32) return 32;
    if (bits >= 17) return 24;
    if (bits >= 9) return 16;
    return bits;
}

}  // namespace

int32_t avi_main_header(const uint8_t* data, size_t size, uint8_t* header) {
    if (!is_avi(data, size) || size < 32 + kAviMainHeaderBytes) return kNotAvi;
    std::memcpy(header, data + 32, kAviMainHeaderBytes);
    return 0;
}

uint32_t format_colours(const uint8_t* format, size_t length) {
    if (length < 40) return 0;
    const uint32_t header = le32(format);
    const int bits = le16(format + 14);
    if (bits < 1 || bits > 8) return 0;
    const uint32_t full = 1u << bits;
    const uint32_t listed = le32(format + 32);
    const uint64_t present = header <= length ? (length - header) / 4 : 0;
    return static_cast<uint32_t>(std::min<uint64_t>({listed != 0 ? listed : full, full, 256, present}));
}

int32_t avi_palette(const uint8_t* data, size_t size, uint8_t* triplets) {
    if (!is_avi(data, size)) return kNotAvi;
    size = std::min(size, kAviPaletteWindow);
    // The chunk after the main header is the stream list; its first chunk the
    // stream header, its next the stream format. Every step stays in the bytes read.
    const uint64_t list = 32 + uint64_t{le32(data + 28)};
    const uint64_t stream_header = list + 12;
    if (stream_header + 8 > size) return kNotAvi;
    const uint64_t format_chunk = stream_header + 8 + uint64_t{le32(data + stream_header + 4)};
    if (format_chunk + 8 + 40 > size) return kNotAvi;
    const uint64_t format = format_chunk + 8;
    // The format's colour table ends with its chunk or with the bytes read.
    const uint64_t end = std::min<uint64_t>(size, format + uint64_t{le32(data + format_chunk + 4)});
    if (end < format + 40) return kNotAvi;
    const uint32_t colours = format_colours(data + format, static_cast<size_t>(end - format));
    if (triplets) {
        const uint8_t* table = data + format + le32(data + format);
        for (uint32_t i = 0; i < colours; ++i) {
            triplets[3 * i] = table[4 * i + 2];
            triplets[3 * i + 1] = table[4 * i + 1];
            triplets[3 * i + 2] = table[4 * i];
        }
    }
    return static_cast<int32_t>(colours);
}

int32_t op_avihead(const char* name, uint8_t* header) {
    uint8_t* start = tl_state.scratch;
    const int64_t got = read_start(name, start, 32 + kAviMainHeaderBytes);
    if (got < 0) return kNotOpened;
    return avi_main_header(start, static_cast<size_t>(got), header);
}

int32_t op_avisize(const uint8_t* header, int32_t* width, int32_t* height) {
    *width = static_cast<int32_t>(le32(header + 32));
    *height = static_cast<int32_t>(le32(header + 36));
    return 0;
}

int32_t op_avipal(const char* name, uint8_t* triplets) {
    uint8_t* start = tl_state.scratch;
    const int64_t got = read_start(name, start, kAviPaletteWindow);
    if (got < 0) return kNotOpened;
    return avi_palette(start, static_cast<size_t>(got), triplets);
}

int32_t op_aviopen(const char* name, int32_t* context) {
    const AviEntries e;
    // Without the platform library no movie can be read.
    if (!e.can_read()) return kNotOpened;
    uint8_t* start = tl_state.scratch;
    const int64_t got = read_start(name, start, 36);
    if (got < 0) return kNotOpened;
    if (got < 36) return kShort;
    const uint64_t microseconds = le32(start + 32);

    std::memset(context, 0, 12 * sizeof(int32_t));
    e.file_init();
    uint32_t stream = 0;
    if (e.stream_open(&stream, name, avi::kTypeVideo, 0, kShareDenyWrite, nullptr) != 0) {
        e.file_exit();
        return kShort;
    }
    win::HGLOBAL block = 0;
    auto fail = [&](int32_t result) {
        e.stream_release(stream);
        if (block) win::GlobalFree(block);
        e.file_exit();
        return result;
    };
    int32_t length = 0;
    if (e.read_format(stream, 0, nullptr, &length) != 0 || length < 40) return fail(kNoFormat);
    block = win::GlobalAlloc(win::GMEM_FIXED | win::GMEM_ZEROINIT, static_cast<size_t>(length));
    auto* format = block ? static_cast<uint8_t*>(win::GlobalLock(block)) : nullptr;
    if (!format) return fail(kNoMemory);
    if (e.read_format(stream, 0, format, &length) != 0 || length < 40) return fail(kNoFormat);

    avi::BitmapInfoHeader h;
    std::memcpy(&h, format, sizeof h);
    const int32_t depth = delivered_depth(h.bit_count);
    // Pictures stored top row first are asked for bottom row first, as the playback takes them.
    if (h.height < 0 && h.height != INT32_MIN) h.height = -h.height;
    if (h.bit_count <= 8) {
        const uint32_t colours = format_colours(format, static_cast<size_t>(length));
        uint8_t* table = format + h.size;
        for (uint32_t i = 0; i < colours; ++i) table[4 * i + 3] = 0;
        h.clr_used = colours;  // what the playback takes as the movie's colours
    }
    // The request for uncompressed pictures of the delivered depth.
    h.compression = avi::kCompressionRgb;
    h.bit_count = static_cast<uint16_t>(depth);
    const int64_t row = ((int64_t{h.width} * depth + 31) & ~int64_t{31}) / 8;
    h.size_image = static_cast<uint32_t>(std::clamp<int64_t>(row * h.height, 0, UINT32_MAX));
    std::memcpy(format, &h, sizeof h);

    avi::StreamInfo info{};
    if (e.stream_info(stream, &info, sizeof info) != 0) return fail(kNoFormat);
    const uint32_t getter = e.frame_open(stream, reinterpret_cast<const avi::BitmapInfoHeader*>(format));
    if (getter == 0) return fail(kNoDecompressor);

    context[kAviWidth] = h.width;
    context[kAviHeight] = h.height;
    context[kAviDepth] = depth;
    context[kAviCurrent] = -1;
    context[kAviFirst] = static_cast<int32_t>(info.start);
    context[kAviLast] = static_cast<int32_t>(int64_t{info.start} + info.length - 1);
    context[kAviStream] = static_cast<int32_t>(stream);
    context[kAviGetter] = static_cast<int32_t>(getter);
    context[kAviFormatLength] = length;
    context[kAviFormat] = static_cast<int32_t>(block);
    // 18.2 ticks a second, in 64 bits: long frames would overflow 32.
    context[kAviDelay] = static_cast<int32_t>(std::min<uint64_t>(microseconds * 91 / 5000000, INT32_MAX));
    return 0;
}

int32_t close_reader(int32_t* context) {
    const AviEntries e;
    if (e.frame_close) e.frame_close(static_cast<uint32_t>(context[kAviGetter]));
    if (e.stream_release) e.stream_release(static_cast<uint32_t>(context[kAviStream]));
    if (context[kAviFormat] != 0) win::GlobalFree(static_cast<win::HGLOBAL>(context[kAviFormat]));
    if (e.file_exit) e.file_exit();
    return 0;
}

}  // namespace tl
