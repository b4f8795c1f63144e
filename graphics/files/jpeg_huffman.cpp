#include "graphics/files/jpeg_huffman.h"

#include <algorithm>
#include <cstring>

namespace tl {

const uint8_t kZigZag[64] = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63,
};

namespace {

// The s-bit value v as a signed coefficient: the lower half stands for negative values.
inline int32_t extend(uint32_t v, int s) {
    return v < (1u << (s - 1)) ? static_cast<int32_t>(v) - static_cast<int32_t>((1u << s) - 1)
                               : static_cast<int32_t>(v);
}

}  // namespace

bool build_huff_table(HuffTable& t, const uint8_t counts[16], const uint8_t* values, bool ac) {
    int total = 0;
    for (int i = 0; i < 16; ++i) total += counts[i];
    if (total > 256) return false;
    std::memset(t.fast, 0, sizeof t.fast);
    std::memset(t.fast_ac, 0, sizeof t.fast_ac);
    std::memset(t.values, 0, sizeof t.values);
    std::memcpy(t.values, values, static_cast<size_t>(total));

    int32_t code = 0;
    int index = 0;
    for (int len = 1; len <= 16; ++len) {
        const int n = counts[len - 1];
        if (code + n > (1 << len)) return false;
        t.value_offset[len] = index - code;
        t.max_code[len] = n ? code + n - 1 : -1;
        for (int i = 0; i < n && len <= kHuffFastBits; ++i) {
            const int shift = kHuffFastBits - len;
            const int first = (code + i) << shift;
            const uint8_t symbol = values[index + i];
            for (int fill = 0; fill < (1 << shift); ++fill) {
                const int at = first | fill;
                t.fast[at] = static_cast<uint16_t>(len << 8 | symbol);
                const int run = symbol >> 4, size = symbol & 15;
                if (ac && size != 0 && len + size <= kHuffFastBits) {
                    const uint32_t bits = static_cast<uint32_t>(at >> (shift - size)) & ((1u << size) - 1);
                    t.fast_ac[at] = extend(bits, size) * 65536 + run * 256 + len + size;
                }
            }
        }
        code = (code + n) << 1;
        index += n;
    }
    t.max_code[17] = INT32_MAX;
    t.defined = true;
    return true;
}

bool BitReader::next_chunk() {
    const uint64_t left = m_source.bytes_left();
    if (left == 0) return false;
    const uint8_t* at = nullptr;
    const size_t got = m_source.take(static_cast<size_t>(std::min<uint64_t>(left, m_spare_size)), m_spare, at);
    if (got == 0) return false;
    m_next = at;
    m_end = at + got;
    return true;
}

int BitReader::next_byte() {
    if (m_next == m_end && !next_chunk()) return -1;
    return *m_next++;
}

void BitReader::fill() {
    while (m_count < 56 && m_marker == 0) {
        if (m_end - m_next >= 8) {
            uint64_t w;
            std::memcpy(&w, m_next, 8);
            w = __builtin_bswap64(w);
            const uint64_t inverted = ~w;
            // No byte is 0xFF: take as many whole bytes as fit at once.
            if (((inverted - 0x0101010101010101ull) & ~inverted & 0x8080808080808080ull) == 0) {
                const int n = (63 - m_count) >> 3;
                m_bits |= (w >> (64 - 8 * n)) << (64 - m_count - 8 * n);
                m_count += 8 * n;
                m_next += n;
                continue;
            }
        }
        int b = next_byte();
        if (b < 0) {
            m_marker = kEndOfData;
            return;
        }
        if (b == 0xFF) {
            int c = next_byte();
            while (c == 0xFF) c = next_byte();  // fill bytes ahead of a marker
            if (c != 0) {
                m_marker = c < 0 ? kEndOfData : c;
                return;
            }
        }
        m_bits |= static_cast<uint64_t>(b) << (56 - m_count);
        m_count += 8;
    }
}

void BitReader::seek_marker() {
    m_bits = 0;
    m_count = 0;
    while (m_marker == 0) {
        const int b = next_byte();
        if (b < 0) {
            m_marker = kEndOfData;
        } else if (b == 0xFF) {
            int c = next_byte();
            while (c == 0xFF) c = next_byte();
            if (c != 0) m_marker = c < 0 ? kEndOfData : c;
        }
    }
}

void BitReader::resume() {
    m_marker = 0;
    m_bits = 0;
    m_count = 0;
}

namespace {

inline void consume(BitReader& b, int n) {
    b.m_bits <<= n;
    b.m_count -= n;
}

inline uint32_t take_bits(BitReader& b, int n) {
    const uint32_t v = static_cast<uint32_t>(b.m_bits >> (64 - n));
    consume(b, n);
    return v;
}

// A code longer than the fast lookup: -1 when none of up to 16 bits matches.
int decode_long(BitReader& b, const HuffTable& t) {
    const uint32_t code16 = static_cast<uint32_t>(b.m_bits >> 48);
    for (int len = kHuffFastBits + 1; len <= 16; ++len) {
        const int32_t code = static_cast<int32_t>(code16 >> (16 - len));
        if (code <= t.max_code[len]) {
            consume(b, len);
            return t.values[(t.value_offset[len] + code) & 0xFF];
        }
    }
    return -1;
}

inline int decode_symbol(BitReader& b, const HuffTable& t) {
    const uint16_t f = t.fast[b.m_bits >> (64 - kHuffFastBits)];
    if (f) {
        consume(b, f >> 8);
        return f & 0xFF;
    }
    return decode_long(b, t);
}

}  // namespace

bool decode_block(BitReader& bits, const HuffTable& dc, const HuffTable& ac, const uint16_t* quant, int32_t& predictor,
                  int16_t* block, bool& nonzero_ac) {
    // A code of up to 16 bits and a value of up to 15 bits are in hand after each fill.
    if (bits.m_count < 32) bits.fill();
    const int s = decode_symbol(bits, dc);
    if (s < 0 || s > 15) return false;
    if (s)
        predictor = static_cast<int32_t>(static_cast<uint32_t>(predictor) +
                                         static_cast<uint32_t>(extend(take_bits(bits, s), s)));
    block[0] = static_cast<int16_t>(static_cast<uint32_t>(predictor) * quant[0]);

    bool any = false;
    for (int k = 1; k < 64;) {
        if (bits.m_count < 31) bits.fill();
        const int32_t fast = ac.fast_ac[bits.m_bits >> (64 - kHuffFastBits)];
        if (fast) {
            consume(bits, fast & 0xFF);
            k += (fast >> 8) & 0xFF;
            if (k > 63) return false;
            block[kZigZag[k]] = static_cast<int16_t>((fast >> 16) * quant[k]);
            ++k;
            any = true;
            continue;
        }
        const int rs = decode_symbol(bits, ac);
        if (rs < 0) return false;
        const int run = rs >> 4, size = rs & 15;
        if (size == 0) {
            if (run != 15) break;  // end of block
            if (k + 15 > 63) return false;
            k += 16;
            continue;
        }
        k += run;
        if (k > 63) return false;
        block[kZigZag[k]] = static_cast<int16_t>(extend(take_bits(bits, size), size) * quant[k]);
        ++k;
        any = true;
    }
    nonzero_ac = any;
    return true;
}

}  // namespace tl
