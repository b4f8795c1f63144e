// Any bytes as a PCX file: inspected, and drawn at every depth at the header's
// window and from a cursor left of and above the buffer.
#include <cstddef>
#include <cstdint>

#include "fuzz/image_decoder_fuzzing.h"
#include "graphics/files/image_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint8_t header[128];
    uint8_t triplets[768];
    tl::ByteSource head = tl::ByteSource::memory(data, size);
    if (tl::pcx_header(head, header) == 0) {
        int32_t a, b, c, d;
        tl::op_pcxrange(header, &a, &b, &c, &d);
        tl::op_pcxsize(header, &a, &b);
    }
    tl::ByteSource palette = tl::ByteSource::memory(data, size);
    tl::pcx_palette(palette, triplets);
    image_fuzzing::at_every_depth([&] {
        tl::ByteSource window = tl::ByteSource::memory(data, size);
        tl::show_pcx(window, 0);
        tl::op_move(-3, -2);
        tl::ByteSource cursor = tl::ByteSource::memory(data, size);
        tl::show_pcx(cursor, tl::kImageAtCursor | tl::kImageNoReduce);
    });
    return 0;
}
