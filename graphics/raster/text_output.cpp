// Text in the current platform font, at the text cursor's cell or at the
// graphics cursor with justification. Glyphs are written straight into the
// active buffer in the current colour, cut to the buffer (not to the clip
// rectangle, as text through a device context is).
#include <algorithm>

#include "graphics/api/operations.h"
#include "graphics/raster/conversions.h"
#include "graphics/raster/pixel_surface.h"
#include "graphics/raster/tl_state.h"
#include "platform/win/font_service.h"

namespace tl {
namespace {

// The text colour in the buffer's pixel form: at 32 bits the three colour bytes
// alone, as text drawn by the platform leaves the fourth byte 0.
uint32_t text_colour(int bpp) { return bpp == 4 ? tl_state.color & 0xFFFFFF : pen_colour(bpp); }

template <int B>
void put_glyph(const Surface& s, const win::Glyph& g, int64_t x, int64_t y, uint32_t colour) {
    const int64_t x0 = x + g.left, y0 = y + g.top;
    const int64_t first_row = std::max<int64_t>(0, -y0), last_row = std::min<int64_t>(g.rows, s.height - y0);
    const int64_t first_col = std::max<int64_t>(0, -x0), last_col = std::min<int64_t>(g.width, s.width - x0);
    for (int64_t r = first_row; r < last_row; ++r) {
        const uint8_t* bits = g.bits + r * g.pitch;
        uint8_t* out = s.at(static_cast<int32_t>(x0 + first_col), static_cast<int32_t>(y0 + r));
        for (int64_t c = first_col; c < last_col; ++c) {
            const uint8_t byte = bits[c >> 3];
            if (byte == 0) {  // on to the next byte
                const int64_t next = std::min(last_col, (c | 7) + 1);
                out += (next - c) * B;
                c = next - 1;
                continue;
            }
            if (byte & (0x80 >> (c & 7))) put_pixel<B>(out, colour);
            out += B;
        }
    }
}

// Draws `length` bytes with the text cell's top-left corner at (x, y).
void draw_text(const char* text, int32_t length, int64_t x, int64_t y) {
    Surface s;
    if (text == nullptr || length <= 0 || !active_surface(s)) return;
    const uint32_t colour = text_colour(s.bpp);
    with_pixel_size(s.bpp, [&](auto size) {
        constexpr int B = decltype(size)::value;
        int64_t pen = x;
        const win::Glyph* glyphs[256];
        for (int32_t done = 0; done < length;) {
            const int32_t n = std::min<int32_t>(length - done, 256);
            if (!win::font_glyphs(tl_state.font, text + done, n, glyphs)) return;
            for (int32_t i = 0; i < n; ++i) {
                if (glyphs[i]->bits) put_glyph<B>(s, *glyphs[i], pen, y, colour);
                pen += glyphs[i]->advance;
            }
            done += n;
        }
    });
}

}  // namespace

int32_t op_text(const char* text, int32_t length) {
    draw_text(text, length, wrap_mul(tl_state.text_column, tl_state.char_width),
              wrap_mul(tl_state.text_row, tl_state.char_height));
    return 0;
}

int32_t op_print(const char* text, int32_t length) {
    TlState& s = tl_state;
    const int32_t cx = win::text_width(s.font, text, length);
    int32_t x = s.xpos, y = s.ypos;
    if (s.justify_x >= 0) x = wrap_sub(x, static_cast<int32_t>(static_cast<uint32_t>(cx) * (s.justify_x + 1u) / 2u));
    if (s.justify_y >= 0) y = wrap_add(y, wrap_mul(wrap_sub(s.char_height, s.char_leading), s.justify_y + 1) / 2);
    // The cursor marks the text's bottom before and its top after.
    y = wrap_sub(y, s.char_height);
    draw_text(text, length, x, y);
    s.ypos = y;
    s.xpos = std::min(wrap_add(x, cx), s.width);
    return 0;
}

int32_t op_justify(int32_t horizontal, int32_t vertical) {
    tl_state.justify_x = static_cast<int8_t>(horizontal);
    tl_state.justify_y = static_cast<int8_t>(vertical);
    return 0;
}

int32_t op_getxjust() { return tl_state.justify_x; }
int32_t op_getyjust() { return tl_state.justify_y; }

int32_t op_getlines() {
    if (tl_state.char_height == 0) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(tl_state.height) / static_cast<uint32_t>(tl_state.char_height));
}

}  // namespace tl
