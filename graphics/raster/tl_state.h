// The library's one process-wide state record. Every operation of the library
// reads or writes it; nothing outside the library does. The record is used from
// one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/win/win_types.h"

namespace tl {

// Entry points of the platform's AVI file library, in table order.
enum class AviEntry {
    AVIFileCreateStreamA,
    AVIFileExit,
    AVIFileInit,
    AVIFileOpenA,
    AVIFileRelease,
    AVIMakeCompressedStream,
    AVISaveOptions,
    AVISaveOptionsFree,
    AVIStreamGetFrame,
    AVIStreamGetFrameClose,
    AVIStreamGetFrameOpen,
    AVIStreamInfoA,
    AVIStreamOpenFromFileA,
    AVIStreamReadFormat,
    AVIStreamRelease,
    AVIStreamSetFormat,
    AVIStreamWrite,
};
constexpr int kAviEntryCount = 17;

// One entry of the movie-library table: the bound address directly ahead of its name.
struct AviEntrySlot {
    void* entry;
    char name[24];
};

// One font slot of the fonts add-on: data in the loaded layout (widths, heights,
// cells), its drop and descriptor (cell bytes, bit 15 set for 256 characters).
// `memory` holds what the library allocated; a defined font lies in caller memory.
struct BitmapFontSlot {
    int32_t drop = 0;
    int32_t descriptor = 0;
    uint8_t* data = nullptr;  // null: the slot is free
    std::unique_ptr<uint8_t[]> memory;
};

struct FontsAddOnState {
    char banner[40] = "Tessaline/Fonts V6.02 for Windows";
    // The current font (handle 0: none).
    uint8_t* data = nullptr;
    int32_t drop = 0;
    int32_t descriptor = 0;
    int32_t handle = 0;
    int32_t kerning = 0;
    int32_t underline_offset = 2;
    int8_t justify_x = -1, justify_y = -1;
    BitmapFontSlot slots[256];
};

// A directory block: 33 entries of 24 bytes.
constexpr int kLibraryEntries = 33;
constexpr size_t kLibraryEntryBytes = 24;
constexpr size_t kLibraryBlockBytes = kLibraryEntries * kLibraryEntryBytes;

struct ImageAddOnState {
    char banner[40] = "Tessaline/Image V6.02 for Windows";
    // The one cached directory block, whose library it is and whether it is the first.
    uint8_t block[kLibraryBlockBytes]{};
    int32_t cached_handle = 0;
    uint8_t first_block = 0;
    // The name looked for (upper case, zero-filled), the entry found in the cached
    // block and the bytes of it a decoder has left.
    char search[14]{};
    int32_t entry = -1;
    uint32_t bytes_left = 0;
};

constexpr int kSlots = 256;
constexpr int kIoBufferSize = 4096;
constexpr int kScratchSize = 10240;

// One virtual buffer of the table. bits is null while the slot is free.
struct BufferSlot {
    win::HGLOBAL bmi_handle = 0;  // 0 for a buffer in caller memory
    win::HBITMAP bitmap = 0;      // the DIB section, 0 for a buffer in caller memory
    int32_t clip_xmin = 0, clip_xmax = 0, clip_ymin = 0, clip_ymax = 0;
    uint8_t* bmi = nullptr;
    uint8_t* bits = nullptr;
    int32_t depth = 0, width = 0, height = 0, rowbytes = 0;
    int32_t bmi_size = 0;  // bytes reserved ahead of the pixels
};

struct TlState {
    // World coordinates and the vector characters' size, ratio and angle.
    double world_xmin = 0, world_xmax = 0, world_ymin = 0, world_ymax = 0;
    double world_xpos = 0, world_ypos = 0;
    double char_ratio = 1.0, char_size = 1.0, char_angle = 0;
    // The window the library presents into, and its palette.
    win::HDC window_dc = 0;
    win::HPALETTE palette = 0;
    // Current colour (in the active buffer's pixel form) and depth.
    uint32_t color = 0;
    int32_t depth = 0;
    // Current platform font and its metrics.
    win::HFONT font = 0;
    int32_t char_height = 0, char_leading = 0, char_width = 0;
    // Printer document, the palette a selection displaced, and the text cell.
    win::HDC printer_dc = 0;
    win::HPALETTE displaced_palette = 0;
    win::HDC text_dc = 0;
    int32_t text_column = 0, text_row = 0;
    // Graphics cursor and the active buffer's size.
    int32_t xpos = 0;
    int32_t width = 0;
    int32_t maxy = 0;
    int32_t ypos = 0;
    int32_t height = 0;
    // The open z-buffer (the id _TLzballoc@8 gave, its entries and their count,
    // 0 and null while none is open) and its frame stamp.
    win::HGLOBAL zbuffer = 0;
    uint32_t* zb_entries = nullptr;
    size_t zb_count = 0;
    uint32_t zb_frame = 0;
    // Transparency, current index, justification, opacity and alpha.
    uint16_t transparent_mask = 0;
    uint8_t color_index = 0;
    uint8_t color_raw = 0;
    uint8_t is_nt = 0;
    uint8_t opacity = 0;
    int8_t justify_x = 0, justify_y = 0;
    uint8_t alpha = 0;
    // Box origin and the active buffer's clip rectangle.
    int32_t box_x = 0, box_y = 0;
    int32_t clip_xmin = 0, clip_xmax = 0, clip_ymin = 0, clip_ymax = 0;
    // The one file being read or written.
    void* file_handle = nullptr;
    uint32_t file_bytes = 0;
    // Mouse.
    int32_t mouse_cursor_w = 0, mouse_cursor_h = 0;
    win::HINSTANCE mouse_instance = 0;
    int32_t mouse_size = 0;
    uint8_t mouse_present = 0, mouse_visible = 0;
    // Polygon edge mode and offsets.
    int32_t poly_edge = 0, poly_xoff = 0, poly_yoff = 0;
    // Index remapping, per-index transparency flags, the palette in pixel form.
    uint8_t index_map[256]{};
    uint8_t transparent[256]{};
    uint32_t palette_direct[256]{};  // 256 x 16 bits at 16-bit depth
    // The logical palette.
    win::LOGPALETTE logpalette{0x300, 256, {}};
    // Header and colour table form one bitmap-information block.
    uint8_t dib_header[108]{};
    win::RGBQUAD palette_rgbquad[256]{};
    // The memory DC and the bitmap selected into it.
    win::HDC memory_dc = 0;
    win::HBITMAP memory_dc_bitmap = 0;
    int32_t bmi_header_size = 0, bmi_size = 0, use_pal_colors = 0;
    // Layout of the active buffer (header bytes, bytes reserved ahead of the pixels),
    // apart from the layout of buffers made later.
    int32_t active_header_size = 0, active_bmi_size = 0;
    // Active slot, default depth, hidden and visual pages.
    int32_t active = -1;
    int32_t default_depth = 8;
    int32_t hidden_page = 0, visual_page = 0;
    // The active buffer.
    uint8_t* bmi = nullptr;
    int32_t pixel_step = 0, rowbytes = 0, size = 0;
    uint8_t* bits = nullptr;
    // The buffer table.
    BufferSlot slots[kSlots]{};
    // View limits and extents: x min, x max, y min, y max (caller's units), pixel
    // x min, x max, y min, y max, then the extents of the four pairs.
    int32_t view[12]{};
    // Texture state: current texture, table size, current extra value, span
    // length, table, transparency, units, current width. The texture and the
    // table are ids (see render3d/texture_state.h), never addresses.
    int32_t texture_state[8] = {0, 0, 0, 32, 0, 0, 0, 0};
    // The 3D block.
    double zclip_far = 1000.0;
    double zclip_near = 1.0;
    double matrix_combined[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    double matrix_object[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    double object_position[3]{};
    double matrix_view[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    double viewer_position[3]{};
    double up_vector[3] = {0, 1, 0};
    // The projection, shared by the viewport (double scales) and the integer
    // transform records (an int32 scale in the first four bytes of each field);
    // the centre serves both.
    double proj_scale_x = 0, proj_scale_y = 0;
    int32_t proj_center_x = 0, proj_center_y = 0;
    int32_t render_flags = 0;
    // File I/O work buffer.
    uint8_t* io_buffer = io_buffer_builtin;
    int32_t io_buffer_size = kIoBufferSize;
    alignas(16) uint8_t io_buffer_builtin[kIoBufferSize]{};
    // Shared work area of one operation at a time.
    alignas(16) uint8_t scratch[kScratchSize]{};
    // Movie-library entries.
    AviEntrySlot avi_entries[kAviEntryCount] = {
        {nullptr, "AVIFileCreateStreamA"},   {nullptr, "AVIFileExit"},           {nullptr, "AVIFileInit"},
        {nullptr, "AVIFileOpenA"},           {nullptr, "AVIFileRelease"},        {nullptr, "AVIMakeCompressedStream"},
        {nullptr, "AVISaveOptions"},         {nullptr, "AVISaveOptionsFree"},    {nullptr, "AVIStreamGetFrame"},
        {nullptr, "AVIStreamGetFrameClose"}, {nullptr, "AVIStreamGetFrameOpen"}, {nullptr, "AVIStreamInfoA"},
        {nullptr, "AVIStreamOpenFromFileA"}, {nullptr, "AVIStreamReadFormat"},   {nullptr, "AVIStreamRelease"},
        {nullptr, "AVIStreamSetFormat"},     {nullptr, "AVIStreamWrite"},
    };
    win::HMODULE avi_module = 0;
    // The add-ons' records.
    FontsAddOnState fonts_state;
    ImageAddOnState imagelib_state;
};

// The library's data: the version banner stands directly ahead of the state record.
struct TlData {
    char banner[32] = "Tessaline V6.02 for Windows";
    TlState state;
};

extern TlData tl_data;
inline TlState& tl_state = tl_data.state;

// Address of a movie-library entry, null when the library or the entry is missing.
inline void* avi_entry(AviEntry which) { return tl_state.avi_entries[static_cast<int>(which)].entry; }

// The palette in the active buffer's pixel form, read as 16-bit entries at 16 bits.
inline uint16_t palette_direct16(int i) {
    uint16_t v;
    __builtin_memcpy(&v, reinterpret_cast<const uint8_t*>(tl_state.palette_direct) + 2 * i, 2);
    return v;
}
inline void set_palette_direct16(int i, uint16_t v) {
    __builtin_memcpy(reinterpret_cast<uint8_t*>(tl_state.palette_direct) + 2 * i, &v, 2);
}

// Puts the record back into its state at load (for tests that start afresh).
void reset_state_to_load();

}  // namespace tl
