// The window, memory and text DCs, small getters about the active buffer, the
// page numbers and the world-state reset.
#include "graphics/api/operations.h"
#include "graphics/raster/tl_state.h"
#include "platform/win/device_context.h"

namespace tl {

int32_t op_setdc(uint32_t dc) {
    tl_state.window_dc = dc;
    tl_state.text_dc = dc;
    // Colour-on-colour drops eliminated lines when stretching.
    win::SetStretchBltMode(dc, win::COLORONCOLOR);
    return 0;
}

uint32_t op_getdc() { return tl_state.memory_dc; }

int32_t op_fontdc(uint32_t dc) {
    tl_state.text_dc = dc;
    win::SelectObject(dc, tl_state.font);
    return 0;
}

int32_t op_getdepth() { return tl_state.depth; }
int32_t op_gethcbpp() { return 16; }
int32_t op_getmaxx() { return tl_state.width - 1; }
int32_t op_getmaxy() { return tl_state.height - 1; }
int32_t op_pagesize(int32_t width, int32_t height) { return op_vbsize(width, height); }

int32_t op_sethpage(int32_t page) {
    tl_state.hidden_page = page;
    return 0;
}

int32_t op_setpage(int32_t page) {
    tl_state.visual_page = page;
    return 0;
}

int32_t op_gethpage() { return tl_state.hidden_page; }
int32_t op_getpage() { return tl_state.visual_page; }

int32_t op_initw() {
    TlState& s = tl_state;
    s.world_xmin = s.world_xmax = s.world_ymin = s.world_ymax = 0.0;
    s.world_xpos = s.world_ypos = 0.0;
    s.char_ratio = 1.0;
    s.char_size = 1.0;
    s.char_angle = 0.0;
    return 0;
}

}  // namespace tl
