// Bitmap fonts: 96- or 256-character fonts loaded from files or defined over
// caller memory into 256 slots, and strings printed with the current one into
// the active buffer, with justification, kerning and in-string escapes for
// underlining and colour. Every glyph is drawn as a 1-bit mask cut to its cell,
// whatever widths and heights the font gives.
#include "graphics/files/bitmap_font.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "graphics/api/operations.h"
#include "graphics/raster/tl_state.h"

namespace tl {
namespace {

constexpr int32_t kWide = 0x8000;  // descriptor bit of 256-character fonts
constexpr uint8_t kEscape = 0x7F;
constexpr int kBlock = 64;  // characters a block of a 256-character image holds

FontsAddOnState& fonts() { return tl_state.fonts_state; }

// The loaded layout: widths, heights, then one cell a character.
struct Layout {
    int count = 0;
    int cell = 0;
    uint8_t* widths = nullptr;
    uint8_t* heights = nullptr;
    uint8_t* cells = nullptr;

    Layout(uint8_t* data, int32_t descriptor)
        : count(descriptor & kWide ? 256 : 96),
          cell(descriptor & 0x7FFF),
          widths(data),
          heights(data + count),
          cells(data + 2 * count) {}
    // Position of a character, -1 for a code a 96-character font lacks.
    int index(uint8_t code) const {
        if (count == 256) return code;
        return code >= 32 && code < 128 ? code - 32 : -1;
    }
    uint8_t* cell_of(int i) const { return cells + static_cast<size_t>(i) * cell; }
};

// The part of a glyph that lies in its cell: rows of (width + 7) / 8 bytes, as
// many as the cell holds.
struct GlyphBits {
    int rowbytes = 0, rows = 0;
    uint8_t* bits = nullptr;
};

GlyphBits glyph_bits(const Layout& f, int i) {
    GlyphBits g;
    g.rowbytes = std::min((f.widths[i] + 7) / 8, f.cell);
    g.rows = g.rowbytes > 0 ? std::min<int>(f.heights[i], f.cell / g.rowbytes) : 0;
    g.bits = f.cell_of(i);
    return g;
}

int32_t descriptor_of(uint16_t header) {
    const int low = header & 0xFF, high = header >> 8;
    return (low & 0x7F) * high | (low & 0x80 ? kWide : 0);
}

size_t data_bytes(int32_t descriptor) {
    const size_t count = descriptor & kWide ? 256 : 96;
    return count * ((descriptor & 0x7FFF) + 2);
}

int free_slot() {
    for (int i = 0; i < 256; ++i)
        if (fonts().slots[i].data == nullptr) return i;
    return -1;
}

// Rows go bottom first, as the mask drawer takes them; the drop is the whole
// blank rows under 'A'.
int32_t prepare(uint8_t* data, int32_t descriptor) {
    const Layout f(data, descriptor);
    for (int i = 0; i < f.count; ++i) {
        const GlyphBits g = glyph_bits(f, i);
        for (int top = 0, bottom = g.rows - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(g.bits + top * g.rowbytes, g.bits + (top + 1) * g.rowbytes, g.bits + bottom * g.rowbytes);
    }
    const GlyphBits a = glyph_bits(f, f.index('A'));
    // A glyph with no width or height has no rows to count.
    if (a.rowbytes == 0 || a.rows == 0) return 0;
    const int bytes = a.rowbytes * a.rows;
    int zero = 0;
    while (zero < bytes && a.bits[zero] == 0) ++zero;
    return zero / a.rowbytes;
}

int32_t make_current(int slot) {
    FontsAddOnState& s = fonts();
    const BitmapFontSlot& f = s.slots[slot];
    s.data = f.data;
    s.drop = f.drop;
    s.descriptor = f.descriptor;
    s.handle = slot + 1;
    return s.handle;
}

int32_t install(int slot, uint8_t* data, int32_t descriptor, std::unique_ptr<uint8_t[]> memory) {
    BitmapFontSlot& f = fonts().slots[slot];
    f.drop = prepare(data, descriptor);
    f.descriptor = descriptor;
    f.data = data;
    f.memory = std::move(memory);
    return make_current(slot);
}

// Reads a font image through read(into, count) -> bytes read: the header word,
// then the 96-character layout at once or the four blocks of 64 part by part.
template <typename Read>
int32_t load(Read&& read) {
    uint8_t header[2];
    if (read(header, 2) != 2) return 0;
    const int slot = free_slot();
    if (slot < 0) return 0;
    const int32_t descriptor = descriptor_of(static_cast<uint16_t>(header[0] | header[1] << 8));
    const size_t bytes = data_bytes(descriptor);
    std::unique_ptr<uint8_t[]> memory(new (std::nothrow) uint8_t[bytes]());
    if (!memory) return 0;
    const Layout f(memory.get(), descriptor);
    if (f.count == 96) {
        if (read(memory.get(), bytes) != bytes) return 0;
    } else {
        for (int k = 0; k < 256 / kBlock; ++k) {
            const size_t cells = static_cast<size_t>(kBlock) * f.cell;
            if (read(f.widths + k * kBlock, kBlock) != kBlock || read(f.heights + k * kBlock, kBlock) != kBlock ||
                read(f.cell_of(k * kBlock), cells) != cells)
                return 0;
        }
    }
    uint8_t* data = memory.get();
    return install(slot, data, descriptor, std::move(memory));
}

// Releases a slot (or all of them for a negative handle); a font the library
// loaded also gives back its memory when `free_memory` is set.
void release(int32_t handle, bool free_memory) {
    FontsAddOnState& s = fonts();
    const auto drop_slot = [&](int slot) {
        BitmapFontSlot& f = s.slots[slot];
        if (f.data == nullptr) return;
        if (s.handle == slot + 1) s.handle = 0, s.data = nullptr;
        f.data = nullptr;
        f.descriptor = 0;
        // Undefining leaves the memory with the slot until it is used again.
        if (free_memory) f.memory.reset();
    };
    if (handle < 0) {
        for (int slot = 0; slot < 256; ++slot) drop_slot(slot);
    } else if (handle >= 1 && handle <= 256) {
        drop_slot(handle - 1);
    }
}

// A string's characters and escapes: each(index) for a character (-1 for one
// the font lacks), escape(byte) for the byte after an escape; an escape at the
// very end is passed over.
template <typename Char, typename Escape>
void walk(const char* text, int32_t length, const Layout& f, Char&& each, Escape&& escape) {
    for (int32_t i = 0; i < length; ++i) {
        const auto c = static_cast<uint8_t>(text[i]);
        if (c == kEscape) {
            if (++i < length) escape(static_cast<uint8_t>(text[i]));
            continue;
        }
        each(f.index(c));
    }
}

int32_t total_width(const char* text, int32_t length, const Layout& f) {
    int64_t total = 0;
    walk(
        text, length, f, [&](int i) { total += (i >= 0 ? f.widths[i] : 0) + int64_t{fonts().kerning}; },
        [](uint8_t) {});
    return static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}

int32_t largest_height(const char* text, int32_t length, const Layout& f) {
    int32_t height = 0;
    walk(
        text, length, f, [&](int i) { height = std::max<int32_t>(height, i >= 0 ? f.heights[i] : 0); }, [](uint8_t) {});
    return height;
}

// The current colour from palette entry n, in the active buffer's form.
void set_palette_colour(uint8_t n) {
    switch (tl_state.depth) {
        case 16: op_setcolor(palette_direct16(n)); break;
        case 24:
        case 32: op_setcolor(static_cast<int32_t>(__builtin_bswap32(tl_state.palette_direct[n]))); break;
        default: op_setcolor(n); break;
    }
}

void print(const char* text, int32_t length, bool whole_buffer) {
    TlState& t = tl_state;
    FontsAddOnState& s = fonts();
    if (text == nullptr || length <= 0 || s.data == nullptr) return;
    const int32_t saved_clip[4] = {t.clip_xmin, t.clip_xmax, t.clip_ymin, t.clip_ymax};
    const int32_t saved_y = t.ypos;
    const Layout f(s.data, s.descriptor);
    int64_t x = t.xpos, y = int64_t{t.ypos} + s.drop;
    if (whole_buffer) t.clip_xmin = 0, t.clip_xmax = t.width - 1, t.clip_ymin = 0, t.clip_ymax = t.height - 1;
    if (s.justify_x >= 0) x -= (s.justify_x + 1) * (int64_t{total_width(text, length, f)} - 1) / 2;
    if (s.justify_y >= 0) y += (s.justify_y + 1) * (int64_t{largest_height(text, length, f)} - 1 - s.drop) / 2;
    const int64_t underline_row = y - s.drop + s.underline_offset;
    bool underlining = false;
    int64_t underline_from = 0;
    const auto clamp32 = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    walk(
        text, length, f,
        [&](int i) {
            if (i >= 0) {
                t.xpos = clamp32(x);
                t.ypos = clamp32(y);
                const GlyphBits g = glyph_bits(f, i);
                op_clipmap(g.bits, g.rowbytes, g.rows);
            }
            x += (i >= 0 ? f.widths[i] : 0) + int64_t{s.kerning};
        },
        [&](uint8_t code) {
            if (code != '_') {
                set_palette_colour(code);
            } else if (!underlining) {
                underlining = true;
                underline_from = x;
            } else {
                underlining = false;
                op_clprect(clamp32(underline_from), clamp32(x - s.kerning - 1), clamp32(underline_row),
                           clamp32(underline_row));
            }
        });
    t.clip_xmin = saved_clip[0], t.clip_xmax = saved_clip[1], t.clip_ymin = saved_clip[2], t.clip_ymax = saved_clip[3];
    t.ypos = saved_y;
    t.xpos = clamp32(x);
}

}  // namespace

int32_t load_bitmap_font(const uint8_t* image, size_t size) {
    if (image == nullptr) return 0;
    size_t at = 0;
    return load([&](void* into, size_t count) {
        const size_t n = std::min(count, size - at);
        std::memcpy(into, image + at, n);
        at += n;
        return n;
    });
}

int32_t op_Fload(const char* name) {
    if (name == nullptr) return 0;
    std::FILE* file = std::fopen(name, "rb");
    if (file == nullptr) return 0;
    const int32_t handle = load([&](void* into, size_t count) { return std::fread(into, 1, count, file); });
    std::fclose(file);
    return handle;
}

int32_t op_Fdefine(void* image) {
    if (image == nullptr) return 0;
    const int slot = free_slot();
    if (slot < 0) return 0;
    auto* bytes = static_cast<uint8_t*>(image);
    const int32_t descriptor = descriptor_of(static_cast<uint16_t>(bytes[0] | bytes[1] << 8));
    uint8_t* data = bytes + 2;
    const Layout f(data, descriptor);
    if (f.count == 256) {
        // The four blocks' widths and heights go ahead of all the cells.
        const std::vector<uint8_t> blocks(data, data + data_bytes(descriptor));
        const size_t block_bytes = static_cast<size_t>(kBlock) * (f.cell + 2);
        for (int k = 0; k < 256 / kBlock; ++k) {
            const uint8_t* block = blocks.data() + k * block_bytes;
            std::memcpy(f.widths + k * kBlock, block, kBlock);
            std::memcpy(f.heights + k * kBlock, block + kBlock, kBlock);
            std::memcpy(f.cell_of(k * kBlock), block + 2 * kBlock, static_cast<size_t>(kBlock) * f.cell);
        }
    }
    return install(slot, data, descriptor, nullptr);
}

int32_t op_Fselect(int32_t handle) {
    if (handle >= 1 && handle <= 256 && fonts().slots[handle - 1].data != nullptr) make_current(handle - 1);
    return 0;
}

int32_t op_Fundefine(int32_t handle) {
    release(handle, false);
    return 0;
}

int32_t op_Funload(int32_t handle) {
    release(handle, true);
    return 0;
}

int32_t op_Fprint(const char* text, int32_t length) {
    print(text, length, true);
    return 0;
}

int32_t op_Fprintc(const char* text, int32_t length) {
    print(text, length, false);
    return 0;
}

int32_t op_Fwidth(const char* text, int32_t length) {
    const FontsAddOnState& s = fonts();
    if (text == nullptr || length <= 0 || s.data == nullptr) return 0;
    return total_width(text, length, Layout(s.data, s.descriptor));
}

int32_t op_Fheight(const char* text, int32_t length) {
    const FontsAddOnState& s = fonts();
    if (text == nullptr || length <= 0 || s.data == nullptr) return 0;
    return largest_height(text, length, Layout(s.data, s.descriptor));
}

int32_t op_Fjustify(int32_t horizontal, int32_t vertical) {
    fonts().justify_x = static_cast<int8_t>(horizontal);
    fonts().justify_y = static_cast<int8_t>(vertical);
    return 0;
}

int32_t op_Fgetxjust() { return fonts().justify_x; }
int32_t op_Fgetyjust() { return fonts().justify_y; }

int32_t op_Fkerning(int32_t pixels) {
    fonts().kerning = pixels;
    return 0;
}

int32_t op_Fspace(int32_t width) {
    FontsAddOnState& s = fonts();
    if (s.data != nullptr) {
        const Layout f(s.data, s.descriptor);
        f.widths[f.index(' ')] = static_cast<uint8_t>(width);
    }
    return 0;
}

int32_t op_Funder(int32_t offset) {
    fonts().underline_offset = offset;
    return 0;
}

int32_t op_Fdrop() { return fonts().drop; }
int32_t op_Fhandle() { return fonts().handle; }

int32_t op_Fversion(int32_t* major, int32_t* minor) {
    *major = 6;
    *minor = 2;
    return 0;
}

}  // namespace tl
