// Reading a rectangle of the active buffer into caller memory (packed rows, the
// graphics cursor's row first, then each row above it), the size such a block
// needs, and the work buffer of the image-file operations.
#include <cstring>
#include <unordered_map>

#include "graphics/api/operations.h"
#include "graphics/raster/tl_state.h"

namespace tl {
namespace {

constexpr int32_t kNoMemory = -2;

// Calls visit(block offset, pixel address) for every pixel of the width x height
// rectangle above the cursor that lies inside the buffer; the block's other
// pixels are left as they are.
template <typename Visit>
void for_each_pixel(int32_t width, int32_t height, int out_bytes, Visit visit) {
    const TlState& s = tl_state;
    const int in_bytes = s.depth / 8;
    for (int64_t k = 0; k < height; ++k) {
        const int64_t y = int64_t{s.ypos} - k;
        if (y < 0 || y > s.maxy) continue;
        const uint8_t* row = s.bits + static_cast<int64_t>(s.rowbytes) * (s.maxy - y);
        for (int64_t i = 0; i < width; ++i) {
            const int64_t x = int64_t{s.xpos} + i;
            if (x < 0 || (x + 1) * in_bytes > s.rowbytes) continue;
            visit((k * width + i) * out_bytes, row + x * in_bytes);
        }
    }
}

// The index of the first palette entry whose pixel form is `key`, 0 when none is.
class FirstEntry {
public:
    explicit FirstEntry(bool sixteen) {
        for (int i = 255; i >= 0; --i) m_first[sixteen ? palette_direct16(i) : tl_state.palette_direct[i]] = uint8_t(i);
    }
    uint8_t operator()(uint32_t key) {
        if (key != m_last_key || !m_have_last) {
            auto it = m_first.find(key);
            m_last = it == m_first.end() ? 0 : it->second;
            m_last_key = key;
            m_have_last = true;
        }
        return m_last;
    }

private:
    std::unordered_map<uint32_t, uint8_t> m_first;
    uint32_t m_last_key = 0;
    uint8_t m_last = 0;
    bool m_have_last = false;
};

uint32_t bytes_as_word(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) {
    const uint8_t bytes[4] = {b0, b1, b2, b3};
    uint32_t word;
    std::memcpy(&word, bytes, 4);
    return word;
}

}  // namespace

int32_t op_getimage(uint8_t* block, int32_t width, int32_t height) {
    const TlState& s = tl_state;
    if (s.active < 0) return 0;
    switch (s.depth) {
        case 8: for_each_pixel(width, height, 1, [&](int64_t at, const uint8_t* p) { block[at] = *p; }); break;
        case 16: {
            FirstEntry first(true);
            for_each_pixel(width, height, 1, [&](int64_t at, const uint8_t* p) {
                block[at] = first(static_cast<uint32_t>(p[0] | p[1] << 8));
            });
            break;
        }
        case 24: {
            // The entry's form (alpha, red, green, blue) against (0, red, green, blue).
            FirstEntry first(false);
            for_each_pixel(width, height, 1, [&](int64_t at, const uint8_t* p) {
                block[at] = first(bytes_as_word(0, p[2], p[1], p[0]));
            });
            break;
        }
        case 32: {
            FirstEntry first(false);
            for_each_pixel(width, height, 1, [&](int64_t at, const uint8_t* p) {
                block[at] = first(bytes_as_word(p[3], p[2], p[1], p[0]));
            });
            break;
        }
        default: break;
    }
    return 0;
}

int32_t op_getdcb(uint8_t* block, int32_t width, int32_t height) {
    const TlState& s = tl_state;
    if (s.active < 0) return 0;
    switch (s.depth) {
        case 16:
            for_each_pixel(width, height, 2, [&](int64_t at, const uint8_t* p) { std::memcpy(block + at, p, 2); });
            break;
        case 24:
        case 32:  // alpha dropped
            for_each_pixel(width, height, 3, [&](int64_t at, const uint8_t* p) { std::memcpy(block + at, p, 3); });
            break;
        default: break;
    }
    return 0;
}

int32_t op_imagesiz(int32_t width, int32_t height) {
    const int32_t per_pixel = tl_state.depth == 24 || tl_state.depth == 32 ? 3 : tl_state.depth == 16 ? 2 : 1;
    // Callers allocate what this says: a size that wrapped would be too small a block.
    const int64_t bytes = int64_t{width} * height * per_pixel;
    if (width < 0 || height < 0 || bytes > INT32_MAX) return kNoMemory;
    return static_cast<int32_t>(bytes);
}

int32_t op_imagebuf(uint8_t* memory, int32_t size) {
    TlState& s = tl_state;
    if (size != 0) {
        s.io_buffer = memory;
        s.io_buffer_size = size;
    } else {
        s.io_buffer = s.io_buffer_builtin;
        s.io_buffer_size = kIoBufferSize;
    }
    return 0;
}

}  // namespace tl
