// Start-up and end of use of the library, its version and free memory.
#include <cstring>
#include <string>

#include "graphics/api/operations.h"
#include "graphics/raster/palette_forms.h"
#include "graphics/raster/text_font.h"
#include "graphics/raster/tl_state.h"
#include "graphics/render3d/texture_state.h"
#include "platform/win/device_context.h"
#include "platform/win/global_memory.h"
#include "platform/win/input_state.h"
#include "platform/win/library_loader.h"
#include "platform/win/palette.h"
#include "platform/win/version.h"

namespace tl {
namespace {

// The movie library is looked for beside this library first, whatever the
// caller's search path, then where the platform looks for a bare name.
win::HMODULE load_movie_library() {
    const std::string own = win::module_folder(reinterpret_cast<const void*>(&op_vbinit));
    if (!own.empty())
        if (win::HMODULE module = win::LoadLibraryA((own + "/AVIFIL32.DLL").c_str())) return module;
    return win::LoadLibraryA("AVIFIL32.DLL");
}

}  // namespace

int32_t op_vbinit() {
    TlState& s = tl_state;
    s.io_buffer = s.io_buffer_builtin;
    s.io_buffer_size = kIoBufferSize;

    load_font(win::GetStockObject(win::OEM_FIXED_FONT));

    for (BufferSlot& slot : s.slots) slot.bits = nullptr;  // every slot free
    std::memset(s.transparent, 0, sizeof s.transparent);
    win::SetKeyboardState(s.transparent);  // all keys up

    for (int i = 0; i < 256; ++i) s.index_map[i] = static_cast<uint8_t>(i);

    if (display_depth() <= 8) {
        s.use_pal_colors = 1;
        s.bmi_size = 552;
    } else {
        s.use_pal_colors = 0;
        s.bmi_size = 1064;
    }

    s.color_index = 0;
    s.alpha = 0;
    s.transparent_mask = 0;
    s.color = 0;
    s.poly_xoff = s.poly_yoff = 0;
    s.printer_dc = 0;
    s.pixel_step = 0;
    s.view[0] = s.view[2] = s.view[6] = s.view[8] = 0;
    s.xpos = s.ypos = 0;

    s.box_x = s.box_y = 1;
    s.poly_edge = 1;

    s.justify_x = s.justify_y = -1;
    s.active = -1;
    s.hidden_page = s.visual_page = -1;

    s.default_depth = 8;
    s.bmi_header_size = 40;
    s.memory_dc_bitmap = 0;

    s.memory_dc = win::CreateCompatibleDC(0);
    s.is_nt = (win::GetVersion() & 0x80000000u) == 0 ? 1 : 0;

    if (win::HMODULE module = load_movie_library()) {
        s.avi_module = module;
        for (AviEntrySlot& slot : s.avi_entries) slot.entry = win::GetProcAddress(module, slot.name);
    }
    return 0;
}

int32_t op_vbfin() {
    TlState& s = tl_state;
    s.active = -1;
    release_texture_table();
    if (s.displaced_palette != 0) win::SelectPalette(s.window_dc, s.displaced_palette, win::FALSE);
    if (s.avi_module != 0) {
        win::FreeLibrary(s.avi_module);
        s.avi_module = 0;
        // The addresses died with the library: nothing may call them any more.
        for (AviEntrySlot& slot : s.avi_entries) slot.entry = nullptr;
    }
    if (s.memory_dc != 0) {
        win::DeleteDC(s.memory_dc);
        s.memory_dc = 0;
    }
    return 0;
}

int32_t op_version(int32_t* major, int32_t* minor) {
    *major = 6;
    *minor = 2;
    return 0;
}

int32_t op_memavail() { return static_cast<int32_t>(win::GlobalCompact(0)); }

}  // namespace tl
