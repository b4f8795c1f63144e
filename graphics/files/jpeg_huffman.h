// The entropy-coded data of a baseline JPEG scan: canonical Huffman tables, the
// bit reader over the scan's bytes (stuffed 0xFF bytes removed, stopping at a
// marker) and the decoding of one 8 x 8 block of quantised coefficients.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/files/byte_source.h"

namespace tl {

// Natural (row-major) position of the k-th coefficient in zig-zag order.
extern const uint8_t kZigZag[64];

// Codes up to this many bits are looked up in one step.
constexpr int kHuffFastBits = 9;

struct HuffTable {
    bool defined = false;
    uint8_t values[256]{};
    // Per code length: the largest code (-1 when there is none) and the index of
    // the length's first value minus its first code.
    int32_t max_code[18]{};
    int32_t value_offset[17]{};
    // Lookups by the next kHuffFastBits bits: (length << 8 | symbol), 0 for a longer code.
    uint16_t fast[1 << kHuffFastBits]{};
    // AC lookups that also take the value's bits: value x 65536 + run x 256 + bits used; 0 when they do not fit.
    int32_t fast_ac[1 << kHuffFastBits]{};
};

// Builds a table from the 16 code-length counts and the values; false when the
// counts name more than 256 values or more codes than their lengths can hold.
bool build_huff_table(HuffTable& t, const uint8_t counts[16], const uint8_t* values, bool ac);

// Bits of the scan, most significant first. At a marker (or the end of the data)
// the reader stops taking bytes and gives zero bits; `marker` tells what it met.
class BitReader {
public:
    static constexpr int kEndOfData = -1;

    explicit BitReader(ByteSource& source, uint8_t* spare, size_t spare_size)
        : m_source(source), m_spare(spare), m_spare_size(spare_size) {}

    // The marker the data stopped at (its second byte), kEndOfData, or 0 while the data goes on.
    int marker() const { return m_marker; }
    // Real bits still in hand (the zeros given past the data's end do not count).
    int bits_in_hand() const { return m_count > 0 ? m_count : 0; }
    // The data is used up: only zeros are left before a marker or the end.
    bool exhausted() const { return m_marker != 0 && m_count <= 0; }
    // Some of those zeros were taken as data.
    bool overran() const { return m_marker != 0 && m_count < 0; }

    // Drops the bits in hand and goes on to the next marker, for a restart.
    void seek_marker();
    // Takes the marker met (a restart) and goes on with the data after it.
    void resume();

    uint64_t m_bits = 0;  // left-aligned
    int m_count = 0;      // may fall below 0 once zeros are given past the data
    void fill();

private:
    int next_byte();
    bool next_chunk();

    ByteSource& m_source;
    uint8_t* m_spare;
    size_t m_spare_size;
    const uint8_t* m_next = nullptr;
    const uint8_t* m_end = nullptr;
    int m_marker = 0;
};

// Decodes one block into `block` (64 coefficients in natural order, zero on
// entry), each value multiplied by its quantiser (`quant` in zig-zag order) and
// kept to 16 bits. The DC difference is added to `predictor`. Returns false for a
// code that matches nothing, a DC size above 15, or a run past coefficient 63;
// `nonzero_ac` tells whether any AC coefficient was coded.
bool decode_block(BitReader& bits, const HuffTable& dc, const HuffTable& ac, const uint16_t* quant, int32_t& predictor,
                  int16_t* block, bool& nonzero_ac);

}  // namespace tl
