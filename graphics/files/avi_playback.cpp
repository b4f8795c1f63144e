// Movie pictures played into the active buffer: the converter from the delivered
// picture's depth to the buffer's, the palette of palette movies, the delay
// between pictures, moving in the stream, and a whole movie shown in the window.
#include <algorithm>
#include <array>
#include <cstring>

#include "graphics/api/operations.h"
#include "graphics/files/avi_entries.h"
#include "graphics/files/avi_reader.h"
#include "graphics/raster/tl_state.h"
#include "graphics/raster/window_transfers.h"
#include "platform/win/global_memory.h"

namespace tl {
namespace {

constexpr int32_t kNoDelay = 1;
constexpr int32_t kAtCursor = 2;
constexpr int32_t kKeepPalette = 16;
constexpr int32_t kEscape = 1;

template <int Bits, int To>
constexpr std::array<uint8_t, 1 << Bits> make_table() {
    std::array<uint8_t, 1 << Bits> t{};
    constexpr int from = (1 << Bits) - 1, to = (1 << To) - 1;
    for (int v = 0; v <= from; ++v) t[v] = static_cast<uint8_t>((v * to + from / 2) / from);
    return t;
}
// 5- and 6-bit fields to 8 bits and back, rounded to nearest.
constexpr auto kExpand5 = make_table<5, 8>();
constexpr auto kReduce5 = make_table<8, 5>();
constexpr auto kReduce6 = make_table<8, 6>();

// One row's visible pixels of the delivered picture into the buffer row.
struct Row {
    uint8_t* to;
    const uint8_t* from;
    int count;
    uint8_t index_offset;  // added to palette indices in 8-bit buffers
};
using Converter = void (*)(const Row&);

uint8_t nibble(const uint8_t* from, int i) { return i % 2 ? from[i / 2] & 0xF : from[i / 2] >> 4; }
uint16_t read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
void write16(uint8_t* p, uint16_t v) { p[0] = static_cast<uint8_t>(v), p[1] = static_cast<uint8_t>(v >> 8); }

// The library palette's entry i in the buffer's pixel form (palette_direct).
uint16_t entry16(int i) { return palette_direct16(i); }
void entry_bgr(uint8_t* to, int i) {
    uint8_t argb[4];
    std::memcpy(argb, &tl_state.palette_direct[i], 4);  // alpha, red, green, blue
    to[0] = argb[3], to[1] = argb[2], to[2] = argb[1];
}
void entry_bgra(uint8_t* to, int i) {
    uint8_t argb[4];
    std::memcpy(argb, &tl_state.palette_direct[i], 4);
    to[0] = argb[3], to[1] = argb[2], to[2] = argb[1], to[3] = argb[0];
}
uint16_t to565(uint8_t blue, uint8_t green, uint8_t red) {
    return static_cast<uint16_t>(kReduce5[red] << 11 | kReduce6[green] << 5 | kReduce5[blue]);
}

// Into 8-bit buffers.
void index4_to8(const Row& r) {
    for (int i = 0; i < r.count; ++i) r.to[i] = static_cast<uint8_t>(nibble(r.from, i) + 10);
}
void index8_to8(const Row& r) {
    for (int i = 0; i < r.count; ++i) r.to[i] = static_cast<uint8_t>(r.from[i] + r.index_offset);
}
// Into 16-bit buffers (RGB 5-6-5).
void index4_to16(const Row& r) {
    for (int i = 0; i < r.count; ++i) write16(r.to + 2 * i, entry16(nibble(r.from, i)));
}
void index8_to16(const Row& r) {
    for (int i = 0; i < r.count; ++i) write16(r.to + 2 * i, entry16(r.from[i]));
}
void rgb555_to16(const Row& r) {
    for (int i = 0; i < r.count; ++i) {
        const uint16_t p = read16(r.from + 2 * i);
        write16(r.to + 2 * i, static_cast<uint16_t>((p & 0x7FE0) << 1 | (p & 0x1F)));
    }
}
template <int Step>
void bgr_to16(const Row& r) {
    for (int i = 0; i < r.count; ++i) {
        const uint8_t* p = r.from + Step * i;
        write16(r.to + 2 * i, to565(p[0], p[1], p[2]));
    }
}
// Into 24-bit buffers (blue, green, red).
void index4_to24(const Row& r) {
    for (int i = 0; i < r.count; ++i) entry_bgr(r.to + 3 * i, nibble(r.from, i));
}
void index8_to24(const Row& r) {
    for (int i = 0; i < r.count; ++i) entry_bgr(r.to + 3 * i, r.from[i]);
}
template <int Step>
void rgb555_to_bgr(const Row& r) {
    for (int i = 0; i < r.count; ++i) {
        const uint16_t p = read16(r.from + 2 * i);
        uint8_t* to = r.to + Step * i;
        to[0] = kExpand5[p & 0x1F], to[1] = kExpand5[(p >> 5) & 0x1F], to[2] = kExpand5[(p >> 10) & 0x1F];
    }
}
void bgr_to24(const Row& r) { std::memcpy(r.to, r.from, static_cast<size_t>(r.count) * 3); }
// First three bytes of each pixel; a fourth byte of the destination stays.
template <int FromStep, int ToStep>
void three_bytes(const Row& r) {
    for (int i = 0; i < r.count; ++i) std::memcpy(r.to + ToStep * i, r.from + FromStep * i, 3);
}
// Into 32-bit buffers.
void index4_to32(const Row& r) {
    for (int i = 0; i < r.count; ++i) entry_bgra(r.to + 4 * i, nibble(r.from, i));
}
void index8_to32(const Row& r) {
    for (int i = 0; i < r.count; ++i) entry_bgra(r.to + 4 * i, r.from[i]);
}
void bgra_to32(const Row& r) { std::memcpy(r.to, r.from, static_cast<size_t>(r.count) * 4); }

// The converter for (buffer depth, delivered depth); null for a pair that has none.
Converter converter_for(int32_t buffer, int32_t frame) {
    switch (buffer) {
        case 8: return frame == 4 ? index4_to8 : frame == 8 ? index8_to8 : nullptr;
        case 16:
            switch (frame) {
                case 4: return index4_to16;
                case 8: return index8_to16;
                case 16: return rgb555_to16;
                case 24: return bgr_to16<3>;
                case 32: return bgr_to16<4>;
                default: return nullptr;
            }
        case 24:
            switch (frame) {
                case 4: return index4_to24;
                case 8: return index8_to24;
                case 16: return rgb555_to_bgr<3>;
                case 24: return bgr_to24;
                case 32: return three_bytes<4, 3>;
                default: return nullptr;
            }
        case 32:
            switch (frame) {
                case 4: return index4_to32;
                case 8: return index8_to32;
                case 16: return rgb555_to_bgr<4>;
                case 24: return three_bytes<3, 4>;
                case 32: return bgra_to32;
                default: return nullptr;
            }
        default: return nullptr;
    }
}

// The movie's colours become library entries through _TLsetdacs@12.
void load_palette(const uint8_t* format, size_t length) {
    const uint32_t n = format_colours(format, length);
    if (n == 0) return;
    uint32_t header;
    std::memcpy(&header, format, 4);
    const uint8_t* table = format + header;
    uint8_t* triplets = tl_state.scratch;
    for (uint32_t i = 0; i < n; ++i) {
        triplets[3 * i] = table[4 * i + 2];
        triplets[3 * i + 1] = table[4 * i + 1];
        triplets[3 * i + 2] = table[4 * i];
    }
    if (tl_state.depth != 8)
        op_setdacs(0, static_cast<int32_t>(n), triplets);
    else if (n > 236)
        op_setdacs(10, static_cast<int32_t>(std::min<uint32_t>(n, 246) - 10), triplets + 30);
    else
        op_setdacs(10, static_cast<int32_t>(n), triplets);
}

}  // namespace

int32_t op_aviplay(int32_t* context, int32_t count, int32_t flags) {
    const AviEntries e;
    TlState& s = tl_state;
    const int32_t depth = context[kAviDepth];
    if (s.active < 0 || context[kAviWidth] == 0 || !e.get_frame) return 0;
    if (depth > 8 && s.depth == 8) return 0;
    const int64_t x = flags & kAtCursor ? s.xpos : 0, y = flags & kAtCursor ? s.ypos : 0;
    // A cursor off the buffer shows nothing rather than writing outside it.
    if (x < 0 || y < 0) return 0;
    const int64_t width = std::min<int64_t>(context[kAviWidth], s.width - x);
    const int64_t height = std::min<int64_t>(context[kAviHeight], s.height - y);
    if (width <= 0 || height <= 0) return 0;
    const Converter convert = converter_for(s.depth, depth);
    if (!convert) return 0;

    const auto* format = static_cast<const uint8_t*>(win::GlobalLock(static_cast<win::HGLOBAL>(context[kAviFormat])));
    const size_t format_length = static_cast<size_t>(std::max(context[kAviFormatLength], 0));
    if (!format) return 0;
    win::GlobalUnlock(static_cast<win::HGLOBAL>(context[kAviFormat]));  // fixed memory: the address stays
    const uint32_t colours = format_colours(format, format_length);
    if (context[kAviCurrent] == -1) {
        context[kAviCurrent] = context[kAviFirst];
        if (depth <= 8 && !(flags & kKeepPalette)) load_palette(format, format_length);
    }
    // Palette movies of more than 236 colours keep their indices in 8-bit buffers.
    const uint8_t offset = colours > 236 && depth == 8 ? 0 : 10;
    const int64_t frame_row = ((int64_t{context[kAviWidth]} * depth + 31) & ~int64_t{31}) / 8;
    const int pixel_bytes = s.depth / 8;

    int32_t shown = 0;
    while (context[kAviCurrent] <= context[kAviLast]) {
        const auto* frame =
            static_cast<const uint8_t*>(e.get_frame(static_cast<uint32_t>(context[kAviGetter]), context[kAviCurrent]));
        if (!frame) break;
        const uint8_t* pixels = frame + format_length;
        // The frame's top row goes to buffer row y; its rows are stored bottom first.
        for (int64_t r = 0; r < height; ++r) {
            const uint8_t* from = pixels + (context[kAviHeight] - 1 - r) * frame_row;
            uint8_t* to = s.bits + s.rowbytes * (s.maxy - (y + r)) + x * pixel_bytes;
            convert(Row{to, from, static_cast<int>(width), offset});
        }
        if (!(flags & kNoDelay)) op_waitfor(context[kAviDelay]);
        ++context[kAviCurrent];
        ++shown;
        if (--count == 0) break;
    }
    return shown;
}

int32_t op_aviskip(int32_t* context, int32_t n) {
    if (n < 0) {
        context[kAviCurrent] = context[kAviFirst];
        return 0;
    }
    if (n == 0) return 0;
    const int64_t current = context[kAviCurrent];
    const int64_t target = std::min<int64_t>(current + n, int64_t{context[kAviLast]} + 1);
    if (target <= current) return 0;
    context[kAviCurrent] = static_cast<int32_t>(target);
    return static_cast<int32_t>(target - current);
}

int32_t op_showavi(const char* name, int32_t passes, int32_t flags) {
    int32_t context[12];
    const int32_t opened = op_aviopen(name, context);
    if (opened != 0) return opened;
    const int32_t width = tl_state.width, height = tl_state.height;
    const win::RECT client = WindowTarget().client();
    bool shown_in_pass = false;
    for (;;) {
        if (op_aviplay(context, 1, flags) == 1) {
            shown_in_pass = true;
            op_vbscale(0, width - 1, 0, height - 1, 0, client.right - 1, 0, client.bottom - 1);
            if (op_kbtest(kEscape)) break;
            continue;
        }
        // The end of the movie. A pass that showed nothing would never show anything.
        if (!shown_in_pass) break;
        shown_in_pass = false;
        if (passes != 0 && --passes == 0) break;
        op_aviskip(context, -1);
    }
    op_avidone(context);
    return 0;
}

}  // namespace tl
