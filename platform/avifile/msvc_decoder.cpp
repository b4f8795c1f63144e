#include "platform/avifile/msvc_decoder.h"

#include "platform/avifile/msvc_format.h"

namespace avi::msvc {
namespace {

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : m_p(data), m_end(data + size) {}
    bool has(size_t n) const { return size_t(m_end - m_p) >= n; }
    uint8_t u8() { return *m_p++; }
    uint16_t u16() {
        uint16_t v = uint16_t(m_p[0] | m_p[1] << 8);
        m_p += 2;
        return v;
    }

private:
    const uint8_t* m_p;
    const uint8_t* m_end;
};

inline void put16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

// Walks the blocks in coding order; `block` decodes one non-skip block given
// its first word and the pointers to its four rows (bottom first), returning
// false when the data runs out.
template <class Block>
bool walk_blocks(const uint8_t* data, size_t size, uint8_t* picture, size_t row_bytes, int width, int height,
                 size_t pixel_bytes, DecodeStats* stats, const Block& block) {
    Reader in(data, size);
    const int bw = width / kBlock, bh = height / kBlock;
    uint32_t skip = 0;
    for (int k = 0; k < bh; ++k) {
        uint8_t* rows[4];
        for (int y = 0; y < 4; ++y) rows[y] = picture + size_t(block_row_base(height, k) + y) * row_bytes;
        for (int bx = 0; bx < bw; ++bx) {
            if (skip) {
                --skip;
                if (stats) ++stats->skipped_blocks;
                continue;
            }
            if (!in.has(2)) return false;
            uint16_t word = in.u16();
            uint8_t high = uint8_t(word >> 8);
            if (is_skip(high)) {
                uint32_t n = uint32_t(high - 0x84) << 8 | (word & 0xFF);
                skip = n ? n - 1 : 0;
                if (stats) ++stats->skipped_blocks;
                continue;
            }
            uint8_t* at[4];
            for (int y = 0; y < 4; ++y) at[y] = rows[y] + size_t(bx) * 4 * pixel_bytes;
            if (!block(in, word, at)) return false;
        }
    }
    return true;
}

}  // namespace

bool decode_rgb555(const uint8_t* data, size_t size, uint8_t* picture, size_t row_bytes, int width, int height,
                   DecodeStats* stats) {
    return walk_blocks(data, size, picture, row_bytes, width, height, 2, stats,
                       [](Reader& in, uint16_t word, uint8_t*(&rows)[4]) {
                           uint16_t c[8] = {};
                           if (word & 0x8000) {
                               uint16_t v = word & 0x7FFF;
                               for (auto* r : rows)
                                   for (int x = 0; x < 4; ++x) put16(r + 2 * x, v);
                               return true;
                           }
                           if (!in.has(4)) return false;
                           c[0] = in.u16();
                           c[1] = in.u16();
                           const bool eight = c[0] & 0x8000;
                           if (eight) {
                               if (!in.has(12)) return false;
                               for (int i = 2; i < 8; ++i) c[i] = in.u16();
                           }
                           for (auto& v : c) v &= 0x7FFF;
                           unsigned flags = word;
                           for (int y = 0; y < 4; ++y)
                               for (int x = 0; x < 4; ++x, flags >>= 1) {
                                   int pick = (flags & 1) ? 0 : 1;
                                   if (eight) pick += 2 * quadrant_of(x, y);
                                   put16(rows[y] + 2 * x, c[pick]);
                               }
                           return true;
                       });
}

bool decode_indexed(const uint8_t* data, size_t size, uint8_t* picture, size_t row_bytes, int width, int height,
                    DecodeStats* stats) {
    return walk_blocks(data, size, picture, row_bytes, width, height, 1, stats,
                       [](Reader& in, uint16_t word, uint8_t*(&rows)[4]) {
                           uint8_t high = uint8_t(word >> 8);
                           uint8_t c[8];
                           bool eight;
                           if (high < 0x80) {
                               if (!in.has(2)) return false;
                               eight = false;
                               c[0] = in.u8();
                               c[1] = in.u8();
                           } else if (high >= 0x90) {
                               if (!in.has(8)) return false;
                               eight = true;
                               for (auto& v : c) v = in.u8();
                           } else {
                               uint8_t v = uint8_t(word);
                               for (auto* r : rows)
                                   for (int x = 0; x < 4; ++x) r[x] = v;
                               return true;
                           }
                           unsigned flags = word;
                           for (int y = 0; y < 4; ++y)
                               for (int x = 0; x < 4; ++x, flags >>= 1) {
                                   int pick = (flags & 1) ? 0 : 1;
                                   if (eight) pick += 2 * quadrant_of(x, y);
                                   rows[y][x] = c[pick];
                               }
                           return true;
                       });
}

}  // namespace avi::msvc
