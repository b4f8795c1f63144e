#include "platform/avifile/msvc_encoder.h"

#include <array>

#include "platform/avifile/msvc_format.h"

namespace avi::msvc {
namespace {

// Flag-bit positions of the pixels of each quadrant, in quadrant order.
constexpr int kQuadPixels[4][4] = {{0, 1, 4, 5}, {2, 3, 6, 7}, {8, 9, 12, 13}, {10, 11, 14, 15}};

struct Out {
    uint8_t* p;
    void u8(unsigned v) { *p++ = uint8_t(v); }
    void u16(unsigned v) {
        p[0] = uint8_t(v);
        p[1] = uint8_t(v >> 8);
        p += 2;
    }
};

// The two colours of a quadrant and which of its pixels take the first one
// (bit k for its k-th pixel).
template <class T>
struct Pair {
    T a, b;
    unsigned bits;
    void swap() {
        T t = a;
        a = b;
        b = t;
        bits ^= 0xF;
    }
};

template <class T, class Dist>
Pair<T> choose_pair(const T (&v)[4], const Dist& dist) {
    Pair<T> pr{v[0], v[0], 0};
    int distinct = 1;
    T d[4] = {v[0]};
    for (int k = 1; k < 4; ++k) {
        bool seen = false;
        for (int j = 0; j < distinct; ++j) seen |= d[j] == v[k];
        if (!seen) d[distinct++] = v[k];
    }
    if (distinct <= 2) {
        pr.b = d[distinct - 1];
        for (int k = 0; k < 4; ++k) pr.bits |= unsigned(v[k] == pr.a) << k;
        return pr;
    }
    // Three or four colours: the pair of them that leaves the least error.
    unsigned best = ~0u;
    for (int i = 0; i < distinct; ++i) {
        for (int j = i + 1; j < distinct; ++j) {
            unsigned err = 0;
            for (int k = 0; k < 4; ++k) {
                unsigned ea = dist(v[k], d[i]), eb = dist(v[k], d[j]);
                err += ea < eb ? ea : eb;
            }
            if (err < best) {
                best = err;
                pr.a = d[i];
                pr.b = d[j];
            }
        }
    }
    pr.bits = 0;
    for (int k = 0; k < 4; ++k) pr.bits |= unsigned(dist(v[k], pr.a) <= dist(v[k], pr.b)) << k;
    return pr;
}

template <class T, class Dist>
std::array<Pair<T>, 4> quadrant_pairs(const T (&p)[16], const Dist& dist) {
    std::array<Pair<T>, 4> pairs;
    for (int q = 0; q < 4; ++q) {
        T v[4];
        for (int k = 0; k < 4; ++k) v[k] = p[kQuadPixels[q][k]];
        pairs[q] = choose_pair(v, dist);
    }
    return pairs;
}

template <class T>
unsigned quadrant_flags(const std::array<Pair<T>, 4>& pairs) {
    unsigned flags = 0;
    for (int q = 0; q < 4; ++q)
        for (int k = 0; k < 4; ++k)
            if (pairs[q].bits >> k & 1) flags |= 1u << kQuadPixels[q][k];
    return flags;
}

// Bit i set where p[i] == a.
template <class T>
unsigned two_colour_flags(const T (&p)[16], T a) {
    unsigned flags = 0;
    for (int i = 0; i < 16; ++i) flags |= unsigned(p[i] == a) << i;
    return flags;
}

// Classifies a block: 1 = one colour, 2 = two colours (in a, b), 3 = more.
template <class T>
int block_kind(const T (&p)[16], T& a, T& b) {
    a = p[0];
    int i = 1;
    while (i < 16 && p[i] == a) ++i;
    if (i == 16) return 1;
    b = p[i];
    for (++i; i < 16; ++i)
        if (p[i] != a && p[i] != b) return 3;
    return 2;
}

unsigned dist555(uint16_t x, uint16_t y) {
    int dr = int(x >> 10 & 31) - int(y >> 10 & 31);
    int dg = int(x >> 5 & 31) - int(y >> 5 & 31);
    int db = int(x & 31) - int(y & 31);
    return unsigned(dr * dr + dg * dg + db * db);
}

void encode_block16(const uint16_t (&p)[16], Out& out) {
    uint16_t a, b;
    switch (block_kind(p, a, b)) {
        case 1:
            // A one-colour word whose high byte reads as a skip code (red == 1)
            // goes out as a two-colour block of that colour instead.
            if (!is_skip(uint8_t((0x8000 | a) >> 8))) {
                out.u16(0x8000u | a);
            } else {
                out.u16(0x0001);
                out.u16(a);
                out.u16(a);
            }
            return;
        case 2: {
            // Bit 15 must stay clear (the word would read as one colour), so
            // the top-right pixel takes the second colour.
            if (p[15] == a) {
                uint16_t t = a;
                a = b;
                b = t;
            }
            out.u16(two_colour_flags(p, a));
            out.u16(a);
            out.u16(b);
            return;
        }
        default: {
            auto pairs = quadrant_pairs(p, dist555);
            if (pairs[3].bits >> 3 & 1) pairs[3].swap();  // pixel 15: flag 0
            out.u16(quadrant_flags(pairs));
            out.u16(0x8000u | pairs[0].a);  // bit 15 of the first colour marks 8 colours
            out.u16(pairs[0].b);
            for (int q = 1; q < 4; ++q) {
                out.u16(pairs[q].a);
                out.u16(pairs[q].b);
            }
            return;
        }
    }
}

struct PaletteDist {
    std::array<RgbQuad, 256> pal{};
    unsigned operator()(uint8_t x, uint8_t y) const {
        if (x == y) return 0;
        int dr = int(pal[x].red) - pal[y].red, dg = int(pal[x].green) - pal[y].green,
            db = int(pal[x].blue) - pal[y].blue;
        return unsigned(dr * dr + dg * dg + db * db);
    }
};

void encode_block8(const uint8_t (&p)[16], const PaletteDist& dist, Out& out) {
    uint8_t a, b;
    switch (block_kind(p, a, b)) {
        case 1:
            out.u8(a);
            out.u8(0x80);
            return;
        case 2:
            if (p[15] == a) {
                uint8_t t = a;
                a = b;
                b = t;
            }
            out.u16(two_colour_flags(p, a));
            out.u8(a);
            out.u8(b);
            return;
        default: {
            // The high byte must be >= 0x90: flags of pixels 12 and 15 set.
            auto pairs = quadrant_pairs(p, dist);
            if (!(pairs[2].bits >> 2 & 1)) pairs[2].swap();
            if (!(pairs[3].bits >> 3 & 1)) pairs[3].swap();
            out.u16(quadrant_flags(pairs));
            for (const auto& pr : pairs) {
                out.u8(pr.a);
                out.u8(pr.b);
            }
            return;
        }
    }
}

template <class T, size_t MaxBlockBytes, class Block>
void encode_picture(const T* pixels, size_t stride, int width, int height, std::vector<uint8_t>& out,
                    const Block& block) {
    const int bw = width / kBlock, bh = height / kBlock;
    const size_t start = out.size();
    out.resize(start + size_t(bw) * size_t(bh) * MaxBlockBytes + 2);
    Out o{out.data() + start};
    for (int k = 0; k < bh; ++k) {
        const T* rows[4];
        for (int y = 0; y < 4; ++y) rows[y] = pixels + size_t(block_row_base(height, k) + y) * stride;
        for (int bx = 0; bx < bw; ++bx) {
            T p[16];
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x) p[y * 4 + x] = rows[y][bx * 4 + x];
            block(p, o);
        }
    }
    o.u16(0);
    out.resize(size_t(o.p - out.data()));
}

}  // namespace

void encode_rgb555(const uint16_t* pixels, size_t stride, int width, int height, std::vector<uint8_t>& out) {
    encode_picture<uint16_t, 18>(pixels, stride, width, height, out,
                                 [](const uint16_t(&p)[16], Out& o) { encode_block16(p, o); });
}

void encode_indexed(const uint8_t* pixels, size_t stride, int width, int height, const RgbQuad* palette,
                    unsigned colours, std::vector<uint8_t>& out) {
    PaletteDist dist;
    for (unsigned i = 0; i < colours && i < 256; ++i) dist.pal[i] = palette[i];
    encode_picture<uint8_t, 10>(pixels, stride, width, height, out,
                                [&dist](const uint8_t(&p)[16], Out& o) { encode_block8(p, dist, o); });
}

}  // namespace avi::msvc
