// FLI and FLC animations played from the I/O work buffer into a small buffer,
// and skipped through. The first byte chooses the buffer's depth, the corner and
// the colour flags; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics/api/operations.h"
#include "graphics/files/flic_player.h"
#include "graphics/raster/tl_state.h"

namespace {

int32_t g_slots[4];
bool start() {
    tl::reset_state_to_load();
    tl::op_vbinit();
    const int32_t depths[4] = {8, 16, 24, 32};
    for (int i = 0; i < 4; ++i) {
        tl::op_vbdepth(depths[i]);
        g_slots[i] = tl::op_vballoc(72, 40);
    }
    return true;
}

void put16(uint8_t* p, uint32_t v) { p[0] = static_cast<uint8_t>(v), p[1] = static_cast<uint8_t>(v >> 8); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = start();
    (void)started;
    if (size < 1) return 0;
    const uint8_t options = data[0];
    std::vector<uint8_t> file(data + 1, data + size);
    tl::ByteSource source = tl::ByteSource::memory(file.data(), file.size());
    uint8_t header[tl::kFlicHeaderSize];
    if (tl::flic_header(source, header) != 0) return 0;
    int32_t width, height;
    tl::op_flicsize(header, &width, &height);

    // The context an open would make, the animation lying in the work buffer.
    int32_t context[5] = {};
    uint8_t* c = reinterpret_cast<uint8_t*>(context);
    put16(c + 2, 128);
    std::memcpy(c + 6, header + 6, 6);  // frames, width, height
    put16(c + 16, 128);
    tl::op_imagebuf(file.data(), static_cast<int32_t>(file.size()));
    tl::op_vbopen(g_slots[options & 3]);
    const int32_t corner[4][2] = {{0, 0}, {30, 20}, {-15, -7}, {70, 39}};
    tl::op_move(corner[(options >> 2) & 3][0], corner[(options >> 2) & 3][1]);
    const int32_t flags = tl::kFlicNoWait | tl::kFlicInMemory | tl::kFlicAtCursor |
                          (options & 0x10 ? tl::kFlicDirectColours : 0) | (options & 0x20 ? tl::kFlicIgnoreColours : 0);
    tl::op_flicplay(context, 4, flags);
    tl::op_flicskip(context, 2);
    tl::op_flicplay(context, 4, flags);
    tl::op_flicskip(context, -1);
    tl::op_flicskip(context, 1);
    tl::op_flicplay(context, 1, flags);
    tl::op_imagebuf(nullptr, 0);
    return 0;
}
