#include "graphics/raster/text_font.h"

#include "graphics/raster/tl_state.h"
#include "platform/win/device_context.h"

namespace tl {

void load_font(win::HFONT font) {
    tl_state.font = font;
    win::SelectObject(tl_state.text_dc, font);
    win::TEXTMETRICA metrics{};
    win::GetTextMetricsA(tl_state.text_dc, &metrics);
    tl_state.char_height = metrics.tmHeight + metrics.tmExternalLeading;
    tl_state.char_leading = metrics.tmExternalLeading;
    tl_state.char_width = metrics.tmAveCharWidth;
}

}  // namespace tl
