#include "graphics/raster/bitmap_header.h"

#include <algorithm>
#include <cstring>

#include "graphics/raster/tl_state.h"

namespace tl {

win::BITMAPV4HEADER bitmap_header(int32_t depth, int32_t header_size, int32_t width, int32_t height) {
    win::BITMAPV4HEADER h{};
    const bool bitfields = depth == 16 || depth == 32;
    h.bV4Size = static_cast<win::DWORD>(header_size);
    if (bitfields && tl_state.is_nt) h.bV4Size = 40;  // the masks follow the short header
    h.bV4Width = width;
    h.bV4Height = height;
    h.bV4Planes = 1;
    h.bV4BitCount = static_cast<win::WORD>(depth);
    if (bitfields) {
        h.bV4V4Compression = win::BI_BITFIELDS;
        if (depth == 16) {
            h.bV4RedMask = 0xF800, h.bV4GreenMask = 0x07E0, h.bV4BlueMask = 0x001F;
        } else {
            h.bV4RedMask = 0xFF0000, h.bV4GreenMask = 0xFF00, h.bV4BlueMask = 0xFF, h.bV4AlphaMask = 0xFF000000;
        }
    }
    return h;
}

size_t active_header(int32_t width, int32_t height, uint8_t (&out)[108]) {
    const TlState& s = tl_state;
    const win::BITMAPV4HEADER h = bitmap_header(s.depth, s.active_header_size, width, height);
    size_t bytes = static_cast<size_t>(s.active_header_size);
    if (h.bV4V4Compression == win::BI_BITFIELDS && s.is_nt) bytes = 52;
    std::memset(out, 0, sizeof out);
    std::memcpy(out, &h, std::min(bytes, sizeof h));
    return bytes;
}

}  // namespace tl
