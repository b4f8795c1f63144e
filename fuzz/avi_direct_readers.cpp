// The movie facts read straight from a file's first bytes: the main header and
// the size in it, and the palette of the first stream's format.
#include <cstddef>
#include <cstdint>

#include "graphics/api/operations.h"
#include "graphics/files/avi_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint8_t header[tl::kAviMainHeaderBytes];
    if (tl::avi_main_header(data, size, header) == 0) {
        int32_t width = 0, height = 0;
        tl::op_avisize(header, &width, &height);
    }
    uint8_t triplets[3 * 256];
    tl::avi_palette(data, size, triplets);
    tl::avi_palette(data, size, nullptr);
    tl::format_colours(data, size);
    return 0;
}
