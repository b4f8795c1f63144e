// The integer 3D path: caller-owned 16.16 transform records turned and moved in
// place, and points projected to the screen through the projection scale and
// centre that the double-precision viewport shares.
#include <cstring>

#include "graphics/api/operations.h"
#include "graphics/raster/conversions.h"
#include "graphics/raster/tl_state.h"
#include "graphics/raster/trigonometry.h"

namespace tl {
namespace {

// Rows of the rotation part: entries 0-2, 4-6 and 8-10 of the record.
constexpr int kRow[3] = {0, 4, 8};

// Premultiplies the rotation by a turn in the plane of rows p and q:
// row p' = c row p - s row q, row q' = c row q + s row p.
void turn_rows(int32_t* m, int p, int q, int32_t angle) {
    const FixedCosSin t = fixed_cos_sin(angle);
    for (int k = 0; k < 3; ++k) {
        const int32_t a = m[kRow[p] + k], b = m[kRow[q] + k];
        m[kRow[p] + k] = wrap_sub(fixed_multiply(t.cos, a), fixed_multiply(t.sin, b));
        m[kRow[q] + k] = wrap_add(fixed_multiply(t.cos, b), fixed_multiply(t.sin, a));
    }
}

int32_t round_to_16ths(int32_t v) { return wrap_add(v, 0x800) >> 4; }

// One screen coordinate from a transformed coordinate and the depth, both in
// 16ths of the 16.16 unit.
int32_t project_axis(int32_t v4, int32_t z4, int32_t scale, int32_t centre) {
    // A point on the viewer's plane has no projection; it lands on the centre
    // rather than trapping on the zero divisor.
    const int32_t q = z4 == 0 ? 0 : static_cast<int32_t>(static_cast<uint64_t>((int64_t{v4} << 20) / z4));
    const int64_t scaled = (static_cast<int64_t>(q) * scale + 0x800) >> 20;
    return wrap_add(static_cast<int32_t>(static_cast<uint32_t>((scaled + 0x800) >> 12)), centre);
}

int32_t row_dot(const int32_t* m, int row, const int32_t* p) {
    const int r = kRow[row];
    int32_t sum = wrap_add(fixed_multiply(m[r], p[0]), fixed_multiply(m[r + 1], p[1]));
    sum = wrap_add(sum, fixed_multiply(m[r + 2], p[2]));
    return wrap_add(sum, m[r + 3]);
}

int32_t fixed_projection_scale(const double& field) {
    int32_t s;
    std::memcpy(&s, &field, sizeof s);
    return s;
}

}  // namespace

int32_t op_rotate3d(int32_t* m, int32_t ax, int32_t ay, int32_t az, int32_t flag) {
    if (flag == 0) {
        for (int row = 0; row < 3; ++row)
            for (int k = 0; k < 3; ++k) m[kRow[row] + k] = row == k ? 65536 : 0;
    }
    if (ax != 0) turn_rows(m, 1, 2, ax);
    if (ay != 0) turn_rows(m, 2, 0, ay);  // row0' = c row0 + s row2, row2' = c row2 - s row0
    if (az != 0) turn_rows(m, 0, 1, az);
    return 0;
}

int32_t op_move3d(int32_t* m, int32_t dx, int32_t dy, int32_t dz, int32_t flag) {
    const int32_t d[3] = {dx, dy, dz};
    for (int row = 0; row < 3; ++row) m[kRow[row] + 3] = flag == 0 ? d[row] : wrap_add(m[kRow[row] + 3], d[row]);
    return 0;
}

int32_t op_view3d(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax, int32_t zoom) {
    const int32_t w = wrap_sub(wrap_add(xmax, 1), xmin);
    const int32_t h = wrap_sub(wrap_add(ymax, 1), ymin);
    const int32_t s = wrap_mul(wrap_sub(2048, zoom) >> 4, w);
    const int32_t minus_s = wrap_sub(0, s);
    // The integer scale lives in the first four bytes of the fields that the
    // viewport keeps as doubles, so setting either projection replaces the other.
    std::memcpy(&tl_state.proj_scale_x, &s, sizeof s);
    std::memcpy(&tl_state.proj_scale_y, &minus_s, sizeof minus_s);
    tl_state.proj_center_x = wrap_add(xmin, static_cast<int32_t>(static_cast<uint32_t>(w) >> 1));
    tl_state.proj_center_y = wrap_add(ymin, static_cast<int32_t>(static_cast<uint32_t>(h) >> 1));
    return 0;
}

int32_t op_project(const int32_t* m, const int32_t* points, int32_t* screen, int32_t n) {
    const int32_t sx = fixed_projection_scale(tl_state.proj_scale_x);
    const int32_t sy = fixed_projection_scale(tl_state.proj_scale_y);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t* p = points + 3 * static_cast<int64_t>(i);
        const int32_t x4 = round_to_16ths(row_dot(m, 0, p));
        const int32_t y4 = round_to_16ths(row_dot(m, 1, p));
        const int32_t z4 = round_to_16ths(row_dot(m, 2, p));
        screen[2 * static_cast<int64_t>(i)] = project_axis(x4, z4, sx, tl_state.proj_center_x);
        screen[2 * static_cast<int64_t>(i) + 1] = project_axis(y4, z4, sy, tl_state.proj_center_y);
    }
    return 0;
}

}  // namespace tl
