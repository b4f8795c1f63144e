// Any bytes as a bitmap file: inspected, and drawn at every depth at the corner
// and from a cursor left of and above the buffer.
#include <cstddef>
#include <cstdint>

#include "fuzz/image_decoder_fuzzing.h"
#include "graphics/files/image_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint8_t header[54];
    uint8_t triplets[768];
    tl::ByteSource head = tl::ByteSource::memory(data, size);
    if (tl::bmp_header(head, header) == 0) {
        int32_t width, height;
        tl::op_bmpsize(header, &width, &height);
    }
    tl::ByteSource table = tl::ByteSource::memory(data, size);
    tl::bmp_palette(table, triplets);
    image_fuzzing::at_every_depth([&] {
        tl::ByteSource corner = tl::ByteSource::memory(data, size);
        tl::show_bmp(corner, 0);
        tl::op_move(-3, -2);
        tl::ByteSource cursor = tl::ByteSource::memory(data, size);
        tl::show_bmp(cursor, tl::kImageAtCursor | tl::kImageNoReduce);
    });
    return 0;
}
