// JPEG pictures drawn from memory into a small buffer, and their header record.
// The first byte chooses the buffer's depth and where the picture's corner lies;
// the rest is the file.
#include <cstddef>
#include <cstdint>

#include "graphics/api/operations.h"
#include "graphics/files/image_files.h"
#include "graphics/raster/tl_state.h"

namespace {

// One buffer per depth, made once.
int32_t g_slots[3];
bool start() {
    tl::reset_state_to_load();
    tl::op_vbinit();
    const int32_t depths[3] = {16, 24, 32};
    for (int i = 0; i < 3; ++i) {
        tl::op_vbdepth(depths[i]);
        g_slots[i] = tl::op_vballoc(96, 64);
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = start();
    (void)started;
    if (size < 1) return 0;
    const uint8_t options = data[0];
    tl::op_vbopen(g_slots[options % 3]);
    // Corners inside, left of and above, and past the buffer.
    const int32_t corner[4][2] = {{0, 0}, {40, 30}, {-20, -9}, {90, 60}};
    tl::op_move(corner[(options >> 2) & 3][0], corner[(options >> 2) & 3][1]);
    tl::ByteSource picture = tl::ByteSource::memory(data + 1, size - 1);
    tl::show_jpeg(picture, options & 0x10 ? tl::kImageAtCursor : 0);
    tl::ByteSource header = tl::ByteSource::memory(data + 1, size - 1);
    uint8_t record[10];
    if (tl::jpeg_header(header, record) == 0) {
        int32_t width, height;
        tl::op_jpegsize(record, &width, &height);
    }
    return 0;
}
