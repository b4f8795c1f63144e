#include "graphics/files/jpeg_idct.h"

#include <cstring>

namespace tl {
namespace {

// 13-bit fixed-point constants: round(c x 8192). The sums are taken modulo 2^32
// (unsigned), which gives the signed results for every block real data makes and
// cannot overflow on damaged data.
using Sum = uint32_t;
constexpr Sum k0_298631336 = 2446, k0_390180644 = 3196, k0_541196100 = 4433, k0_765366865 = 6270, k0_899976223 = 7373,
              k1_175875602 = 9633, k1_501321110 = 12299, k1_847759065 = 15137, k1_961570560 = 16069,
              k2_053119869 = 16819, k2_562915447 = 20995, k3_072711026 = 25172;
constexpr int kConstBits = 13, kPass1Bits = 2;
constexpr int kColumnShift = kConstBits - kPass1Bits;   // 11
constexpr int kRowShift = kConstBits + kPass1Bits + 3;  // 18

inline int32_t descale(Sum x, int n) { return static_cast<int32_t>(x + (Sum{1} << (n - 1))) >> n; }

inline uint8_t clamp_sample(int32_t v) {
    v += 128;
    return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

// One 1-D pass over eight values x0..x7 (step apart), handing each of the eight
// outputs before descaling to put(index, value).
template <typename T, typename Put>
inline void butterflies(const T* in, int step, Put put) {
    // Even part.
    Sum z2 = in[2 * step], z3 = in[6 * step];
    Sum z1 = (z2 + z3) * k0_541196100;
    const Sum t2 = z1 - z3 * k1_847759065;
    const Sum t3 = z1 + z2 * k0_765366865;
    z2 = in[0];
    z3 = in[4 * step];
    const Sum t0 = (z2 + z3) * (Sum{1} << kConstBits);
    const Sum t1 = (z2 - z3) * (Sum{1} << kConstBits);
    const Sum t10 = t0 + t3, t13 = t0 - t3, t11 = t1 + t2, t12 = t1 - t2;

    // Odd part.
    Sum o0 = in[7 * step], o1 = in[5 * step], o2 = in[3 * step], o3 = in[1 * step];
    z1 = o0 + o3;
    z2 = o1 + o2;
    z3 = o0 + o2;
    Sum z4 = o1 + o3;
    const Sum z5 = (z3 + z4) * k1_175875602;
    o0 *= k0_298631336;
    o1 *= k2_053119869;
    o2 *= k3_072711026;
    o3 *= k1_501321110;
    z1 *= -k0_899976223;
    z2 *= -k2_562915447;
    z3 = z3 * -k1_961570560 + z5;
    z4 = z4 * -k0_390180644 + z5;
    o0 += z1 + z3;
    o1 += z2 + z4;
    o2 += z2 + z3;
    o3 += z1 + z4;

    put(0, t10 + o3);
    put(7, t10 - o3);
    put(1, t11 + o2);
    put(6, t11 - o2);
    put(2, t12 + o1);
    put(5, t12 - o1);
    put(3, t13 + o0);
    put(4, t13 - o0);
}

}  // namespace

void idct_8x8(const int16_t* in, uint8_t* out, size_t stride) {
    int32_t ws[64];
    // Columns. One whose AC terms are all 0 is its DC scaled up.
    for (int c = 0; c < 8; ++c) {
        const int16_t* col = in + c;
        if ((col[8] | col[16] | col[24] | col[32] | col[40] | col[48] | col[56]) == 0) {
            const int32_t dc = col[0] * (1 << kPass1Bits);
            for (int r = 0; r < 8; ++r) ws[8 * r + c] = dc;
            continue;
        }
        butterflies(col, 8, [&](int r, Sum v) { ws[8 * r + c] = descale(v, kColumnShift); });
    }
    // Rows.
    for (int r = 0; r < 8; ++r, out += stride) {
        const int32_t* row = ws + 8 * r;
        if ((row[1] | row[2] | row[3] | row[4] | row[5] | row[6] | row[7]) == 0) {
            std::memset(out, clamp_sample(descale(row[0], kPass1Bits + 3)), 8);
            continue;
        }
        butterflies(row, 1, [&](int i, Sum v) { out[i] = clamp_sample(descale(v, kRowShift)); });
    }
}

void idct_dc_only(int16_t dc, uint8_t* out, size_t stride) {
    const uint8_t v = clamp_sample(descale(static_cast<Sum>(dc) * (1u << kPass1Bits), kPass1Bits + 3));
    for (int r = 0; r < 8; ++r, out += stride) std::memset(out, v, 8);
}

}  // namespace tl
