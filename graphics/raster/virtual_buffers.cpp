// The 256-slot table of virtual buffers: bottom-up DIB layouts made by the
// library (DIB sections) or laid over caller memory, and the active buffer.
#include <cstring>

#include "graphics/api/operations.h"
#include "graphics/raster/bitmap_header.h"
#include "graphics/raster/palette_forms.h"
#include "graphics/raster/tl_state.h"
#include "platform/win/device_context.h"
#include "platform/win/dib_section.h"
#include "platform/win/global_memory.h"

namespace tl {
namespace {

constexpr int32_t kNoFreeSlot = -1;
constexpr int32_t kNoMemory = -2;

// Layout of buffers made at the given depth: header size, reserved bytes and, at
// 8 bits, the colour-table kind measured from the display.
void derive_layout(int32_t depth) {
    switch (depth & 0xFF) {
        case 32:
        case 16:
            tl_state.bmi_header_size = 108;
            tl_state.bmi_size = 108;
            break;
        case 24:
            tl_state.bmi_header_size = 40;
            tl_state.bmi_size = 40;
            break;
        default:
            tl_state.bmi_header_size = 40;
            if (display_depth() <= 8) {
                tl_state.bmi_size = 552;
                tl_state.use_pal_colors = 1;
            } else {
                tl_state.bmi_size = 1064;
                tl_state.use_pal_colors = 0;
            }
    }
}

int32_t lowest_free_slot() {
    for (int32_t slot = 0; slot < kSlots; ++slot)
        if (tl_state.slots[slot].bits == nullptr) return slot;
    return kNoFreeSlot;
}

struct Geometry {
    int32_t width;  // rounded up to a multiple of 4
    int32_t rowbytes;
    int64_t pixel_bytes;
};

// The buffer's geometry, or false for a size no buffer can have: a width or height
// below 1, or pixels that do not fit the 32-bit sizes the library keeps.
bool geometry_for(int32_t width, int32_t height, Geometry& g) {
    if (width <= 0 || height <= 0) return false;
    const int64_t rounded = (static_cast<int64_t>(width) + 3) & ~int64_t{3};
    const int64_t rowbytes = rounded * (tl_state.default_depth / 8);
    const int64_t pixel_bytes = rowbytes * height;
    if (rounded > INT32_MAX || pixel_bytes + tl_state.bmi_size > INT32_MAX) return false;
    g = Geometry{static_cast<int32_t>(rounded), static_cast<int32_t>(rowbytes), pixel_bytes};
    return true;
}

void write_header(uint8_t* bmi, int32_t width, int32_t height) {
    const win::BITMAPV4HEADER h = bitmap_header(tl_state.default_depth, tl_state.bmi_header_size, width, height);
    std::memset(bmi, 0, tl_state.bmi_header_size);
    std::memcpy(bmi, &h, h.bV4V4Compression == win::BI_BITFIELDS ? 108 : 40);
}

void fill_colour_table(uint8_t* bmi) {
    uint8_t* table = bmi + tl_state.bmi_header_size;
    if (tl_state.use_pal_colors) {
        for (uint16_t i = 0; i < 256; ++i) std::memcpy(table + 2 * i, &i, 2);
    } else {
        std::memcpy(table, tl_state.palette_rgbquad, sizeof tl_state.palette_rgbquad);
    }
}

void fill_slot(int32_t slot, uint8_t* bmi, uint8_t* bits, const Geometry& g, int32_t height) {
    tl_state.slots[slot].bmi = bmi;
    tl_state.slots[slot].bits = bits;
    tl_state.slots[slot].depth = tl_state.default_depth;
    tl_state.slots[slot].rowbytes = g.rowbytes;
    tl_state.slots[slot].width = g.width;
    tl_state.slots[slot].height = height;
    tl_state.slots[slot].bmi_size = tl_state.bmi_size;
    tl_state.slots[slot].clip_xmin = 0;
    tl_state.slots[slot].clip_xmax = g.width - 1;
    tl_state.slots[slot].clip_ymin = 0;
    tl_state.slots[slot].clip_ymax = height - 1;
}

void release_slot(int32_t slot) {
    const bool in_use = tl_state.slots[slot].bits != nullptr;
    tl_state.slots[slot].bits = nullptr;
    if (!in_use || tl_state.slots[slot].bitmap == 0) return;  // caller memory: only marked free
    win::DeleteObject(tl_state.slots[slot].bitmap);
    win::GlobalUnlock(tl_state.slots[slot].bmi_handle);
    win::GlobalFree(tl_state.slots[slot].bmi_handle);
    tl_state.slots[slot].bitmap = 0;
    tl_state.slots[slot].bmi_handle = 0;
}

}  // namespace

int32_t op_vbdepth(int32_t depth) {
    tl_state.default_depth = depth;
    derive_layout(depth);
    return 0;
}

int32_t op_vballoc(int32_t width, int32_t height) {
    const int32_t slot = lowest_free_slot();
    if (slot == kNoFreeSlot) return kNoFreeSlot;
    derive_layout(tl_state.default_depth);
    Geometry g;
    if (!geometry_for(width, height, g)) return kNoMemory;

    win::HGLOBAL block = win::GlobalAlloc(win::GHND, static_cast<size_t>(tl_state.bmi_size));
    auto* bmi = block ? static_cast<uint8_t*>(win::GlobalLock(block)) : nullptr;
    if (!bmi) {
        if (block) win::GlobalFree(block);
        return kNoMemory;
    }
    write_header(bmi, g.width, height);
    if (tl_state.default_depth == 8) fill_colour_table(bmi);

    void* bits = nullptr;
    win::HBITMAP bitmap = win::CreateDIBSection(
        tl_state.window_dc, bmi, tl_state.use_pal_colors ? win::DIB_PAL_COLORS : win::DIB_RGB_COLORS, &bits, 0, 0);
    if (!bitmap) {
        win::GlobalUnlock(block);
        win::GlobalFree(block);
        return kNoMemory;
    }
    tl_state.slots[slot].bitmap = bitmap;
    tl_state.slots[slot].bmi_handle = block;
    fill_slot(slot, bmi, static_cast<uint8_t*>(bits), g, height);
    return slot;
}

int32_t op_vbdefine(void* memory, int32_t width, int32_t height) {
    const int32_t slot = lowest_free_slot();
    if (slot == kNoFreeSlot) return kNoFreeSlot;
    derive_layout(tl_state.default_depth);
    Geometry g;
    if (!memory || !geometry_for(width, height, g)) return kNoMemory;
    auto* bmi = static_cast<uint8_t*>(memory);
    // The colour table stays as the caller's memory holds it.
    write_header(bmi, g.width, height);
    tl_state.slots[slot].bitmap = 0;
    tl_state.slots[slot].bmi_handle = 0;
    fill_slot(slot, bmi, bmi + tl_state.bmi_size, g, height);
    return slot;
}

int32_t op_vbsize(int32_t width, int32_t height) {
    const int64_t rounded = (static_cast<int64_t>(width) + 3) & ~int64_t{3};
    const int64_t bytes = tl_state.bmi_size + rounded * (tl_state.default_depth / 8) * height;
    if (width < 0 || height < 0 || bytes > INT32_MAX) return kNoMemory;
    return static_cast<int32_t>(bytes);
}

int32_t op_vbopen(int32_t slot) {
    if (static_cast<uint32_t>(slot) >= kSlots) return -1;
    if (tl_state.slots[slot].bits == nullptr) return -2;
    TlState& s = tl_state;
    if (s.slots[slot].bitmap != 0) {
        win::HBITMAP displaced = win::SelectObject(s.memory_dc, s.slots[slot].bitmap);
        // Keep the bitmap the DC was made with until the buffer is closed.
        if (s.memory_dc_bitmap == 0) s.memory_dc_bitmap = displaced;
    }
    s.active = slot;
    s.depth = s.slots[slot].depth;
    s.rowbytes = s.slots[slot].rowbytes;
    s.width = s.slots[slot].width;
    s.height = s.slots[slot].height;
    s.maxy = s.height - 1;
    s.clip_xmin = s.slots[slot].clip_xmin;
    s.clip_xmax = s.slots[slot].clip_xmax;
    s.clip_ymin = s.slots[slot].clip_ymin;
    s.clip_ymax = s.slots[slot].clip_ymax;
    s.bmi = s.slots[slot].bmi;
    s.bits = s.slots[slot].bits;
    s.size = s.rowbytes * s.height;
    s.pixel_step = (s.depth / 8 - 1) * 4;
    s.active_header_size = (s.depth == 16 || s.depth == 32) ? 108 : 40;
    s.active_bmi_size = s.slots[slot].bmi_size;

    if (s.depth == 16 || s.depth >= 24) {
        for (int i = 0; i < 256; ++i) set_direct_entry(i, 0);
    } else if (s.depth == 8) {
        copy_palette_to_active_buffer();
    }
    return 0;
}

int32_t op_vbclose() {
    tl_state.active = -1;
    if (tl_state.memory_dc_bitmap != 0) win::SelectObject(tl_state.memory_dc, tl_state.memory_dc_bitmap);
    tl_state.memory_dc_bitmap = 0;
    return 0;
}

int32_t op_vbfree(int32_t slot) {
    if (slot < 0) {
        if (tl_state.active == -1)
            for (int32_t i = 0; i < kSlots; ++i) release_slot(i);
    } else if (slot < kSlots && slot != tl_state.active) {
        release_slot(slot);
    }
    return 0;
}

int32_t op_vbundef(int32_t slot) {
    if (slot >= 0 && slot < kSlots && slot != tl_state.active) tl_state.slots[slot].bits = nullptr;
    return 0;
}

int32_t op_vbhandle() { return tl_state.active; }

void* op_vbaddr(int32_t slot) {
    if (static_cast<uint32_t>(slot) >= kSlots) return nullptr;
    return tl_state.slots[slot].bits;
}

int32_t op_vbcolors() {
    if (tl_state.active < 0 || tl_state.depth != 8) return 0;
    if (tl_state.active_bmi_size < 1064) {
        // Palette indices 0 to 255.
        uint8_t* table = tl_state.bmi + tl_state.active_header_size;
        for (uint16_t i = 0; i < 256; ++i) std::memcpy(table + 2 * i, &i, 2);
    } else {
        copy_palette_to_active_buffer();
    }
    return 0;
}

}  // namespace tl
