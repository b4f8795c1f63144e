// Loads any bytes as a bitmap font file and prints every code with it, escapes
// among them, into a small buffer (and measures the same string).
#include <cstddef>
#include <cstdint>

#include "graphics/api/operations.h"
#include "graphics/files/bitmap_font.h"
#include "graphics/raster/tl_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        tl::op_vbinit();
        tl::op_vbdepth(8);
        return tl::op_vbopen(tl::op_vballoc(64, 32)) == 0;
    }();
    if (!ready) return 0;
    if (tl::load_bitmap_font(data, size) == 0) return 0;
    char text[258];
    for (int i = 0; i < 256; ++i) text[i] = static_cast<char>(i);
    text[256] = 0x7F, text[257] = '_';
    tl::op_Fjustify(size & 1 ? 0 : -1, size & 2 ? 1 : -1);
    tl::op_move(20, 16);
    tl::op_Fprint(text, sizeof text);
    tl::op_Fprintc(text + 60, 40);
    tl::op_Fwidth(text, sizeof text);
    tl::op_Fheight(text, sizeof text);
    tl::op_Funload(-1);
    return 0;
}
