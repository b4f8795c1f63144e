// Choosing the current platform font: a stock font or one the caller made.
#include "graphics/raster/text_font.h"

#include "graphics/api/operations.h"
#include "graphics/raster/tl_state.h"
#include "platform/win/device_context.h"
#include "platform/win/font_service.h"

namespace tl {

void load_font(win::HFONT font) {
    tl_state.font = font;
    win::SelectObject(tl_state.text_dc, font);
    win::TEXTMETRICA metrics{};
    if (!win::font_metrics(font, &metrics)) {
        metrics.tmHeight = 12;
        metrics.tmAveCharWidth = 8;
    }
    tl_state.char_height = metrics.tmHeight + metrics.tmExternalLeading;
    tl_state.char_leading = metrics.tmExternalLeading;
    tl_state.char_width = metrics.tmAveCharWidth;
}

int32_t op_fontload(int32_t stock_object) {
    load_font(win::GetStockObject(stock_object));
    return 0;
}

int32_t op_logfont(uint32_t font) {
    load_font(font);
    return 0;
}

}  // namespace tl
