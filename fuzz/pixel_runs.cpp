// Any bytes as standard and packed pixel runs, drawn at every depth from cursors
// inside, left of and below the buffer, in rows of a width the first byte gives.
#include <cstddef>
#include <cstdint>

#include "fuzz/image_decoder_fuzzing.h"
#include "graphics/files/image_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int32_t width = int32_t(data[0]) - 16;  // 0 and less too
    image_fuzzing::at_every_depth([&] {
        const int32_t cursors[3][2] = {{2, 20}, {-5, 30}, {30, 3}};
        for (const auto& at : cursors) {
            tl::op_move(at[0], at[1]);
            tl::ByteSource standard = tl::ByteSource::memory(data + 1, size - 1);
            tl::show_pixel_runs(standard, width, tl::RunFormat::standard);
            tl::ByteSource packed = tl::ByteSource::memory(data + 1, size - 1);
            tl::show_pixel_runs(packed, width, tl::RunFormat::packed);
        }
        tl::op_displayp(data + 1, int32_t((size - 1) / 3 * 2), width);
    });
    uint8_t unpacked[64];
    tl::op_unpack(data, unpacked, int32_t(size < 32 ? size : 32));
    return 0;
}
