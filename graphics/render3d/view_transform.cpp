// The viewer and the current object as rigid transforms in double precision,
// their matrices, the projection from a viewport, and the near and far planes.
// The view matrix's rows are the viewer's right, up and forward axes and its
// translation column is always derived from the negated viewer position; the
// combined matrix (view x object) is refreshed by object operations only.
#include <algorithm>
#include <cmath>

#include "graphics/api/operations.h"
#include "graphics/raster/conversions.h"
#include "graphics/raster/tl_state.h"
#include "graphics/raster/trigonometry.h"

namespace tl {
namespace {

constexpr long double kDegenerate = 1e-6L;  // against squared lengths

using Vec = long double[3];

struct Rows {
    long double r[3][3];
};

double* view() { return tl_state.matrix_view; }
double* object() { return tl_state.matrix_object; }

void refresh_view_translation() {
    double* v = view();
    const double* p = tl_state.viewer_position;
    for (int r = 0; r < 3; ++r)
        v[4 * r + 3] = static_cast<double>(static_cast<long double>(v[4 * r]) * p[0] +
                                           static_cast<long double>(v[4 * r + 1]) * p[1] +
                                           static_cast<long double>(v[4 * r + 2]) * p[2]);
}

void refresh_combined() {
    const double* v = view();
    const double* o = object();
    double* c = tl_state.matrix_combined;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            long double sum = 0;
            for (int k = 0; k < 3; ++k) sum += static_cast<long double>(v[4 * i + k]) * o[4 * k + j];
            if (j == 3) sum += v[4 * i + 3];
            c[4 * i + j] = static_cast<double>(sum);
        }
    }
}

// The object's translation column and its position, written together.
void set_object_translation(long double x, long double y, long double z) {
    double* o = object();
    tl_state.object_position[0] = o[3] = static_cast<double>(x);
    tl_state.object_position[1] = o[7] = static_cast<double>(y);
    tl_state.object_position[2] = o[11] = static_cast<double>(z);
}

void store_rows(double* m, const Rows& rows) {
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) m[4 * r + k] = static_cast<double>(rows.r[r][k]);
}

// Turns rows p and q in their plane: p' = c p + s q, q' = c q - s p.
void turn(double* m, int p, int q, long double c, long double s) {
    for (int k = 0; k < 3; ++k) {
        const long double a = m[4 * p + k], b = m[4 * q + k];
        m[4 * p + k] = static_cast<double>(c * a + s * b);
        m[4 * q + k] = static_cast<double>(c * b - s * a);
    }
}

enum class Turn { roll, right, up };

void turn_by(double* m, Turn which, int32_t angle) {
    const CosSin t = cos_sin(angle);
    switch (which) {
        case Turn::roll: turn(m, 0, 1, t.cos, t.sin); return;    // row0' = c row0 + s row1
        case Turn::right: turn(m, 0, 2, t.cos, -t.sin); return;  // row0' = c row0 - s row2
        case Turn::up: turn(m, 1, 2, t.cos, -t.sin); return;     // row1' = c row1 - s row2
    }
}

long double dot(const Vec a, const Vec b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Rows that point the forward axis along d, the up axis as near the up vector
// as it can be; false when d or every up candidate is degenerate.
bool point_along(double dx, double dy, double dz, Rows& out) {
    const long double l2 =
        static_cast<long double>(dx) * dx + static_cast<long double>(dy) * dy + static_cast<long double>(dz) * dz;
    if (!(l2 >= kDegenerate)) return false;
    const long double length = std::sqrt(l2);
    const Vec f = {dx / length, dy / length, dz / length};
    const double* u0 = tl_state.up_vector;
    const Vec up = {u0[0], u0[1], u0[2]};
    const long double along = dot(up, f);
    Vec u = {up[0] - along * f[0], up[1] - along * f[1], up[2] - along * f[2]};
    if (!(dot(u, u) >= kDegenerate)) {
        // The up vector lies along the direction: the y axis made perpendicular
        // to it, else the z axis.
        const Vec y_based = {-f[1] * f[0], 1 - f[1] * f[1], -f[1] * f[2]};
        const Vec z_based = {-f[2] * f[0], -f[2] * f[1], 1 - f[2] * f[2]};
        const long double* pick = dot(y_based, y_based) >= kDegenerate   ? y_based
                                  : dot(z_based, z_based) >= kDegenerate ? z_based
                                                                         : nullptr;
        if (!pick) return false;
        for (int k = 0; k < 3; ++k) u[k] = pick[k];
    }
    const long double ul = std::sqrt(dot(u, u));
    for (long double& c : u) c /= ul;
    out.r[0][0] = u[1] * f[2] - u[2] * f[1];
    out.r[0][1] = u[2] * f[0] - u[0] * f[2];
    out.r[0][2] = u[0] * f[1] - u[1] * f[0];
    for (int k = 0; k < 3; ++k) out.r[1][k] = u[k], out.r[2][k] = f[k];
    return true;
}

bool about_axis(double ax, double ay, double az, int32_t angle, Rows& out) {
    const long double l2 =
        static_cast<long double>(ax) * ax + static_cast<long double>(ay) * ay + static_cast<long double>(az) * az;
    if (!(l2 >= kDegenerate)) return false;
    const long double length = std::sqrt(l2);
    const long double x = ax / length, y = ay / length, z = az / length;
    const CosSin cs = cos_sin(angle);
    const long double c = cs.cos, s = cs.sin, t = 1 - c;
    out = Rows{{{t * x * x + c, t * x * y + s * z, t * x * z - s * y},
                {t * x * y - s * z, t * y * y + c, t * y * z + s * x},
                {t * x * z + s * y, t * y * z - s * x, t * z * z + c}}};
    return true;
}

// Rx(a1) x Ry(a2) x Rz(a3).
Rows from_angles(int32_t a1, int32_t a2, int32_t a3) {
    const CosSin t1 = cos_sin(a1), t2 = cos_sin(a2), t3 = cos_sin(a3);
    const long double c1 = t1.cos, s1 = t1.sin, c2 = t2.cos, s2 = t2.sin, c3 = t3.cos, s3 = t3.sin;
    return Rows{{{c2 * c3, -c2 * s3, s2},
                 {s1 * s2 * c3 + c1 * s3, c1 * c3 - s1 * s2 * s3, -s1 * c2},
                 {s1 * s3 - c1 * s2 * c3, c1 * s2 * s3 + s1 * c3, c1 * c2}}};
}

int32_t turn_viewer(Turn which, int32_t angle) {
    turn_by(view(), which, angle);
    refresh_view_translation();
    return 0;
}

int32_t turn_object(Turn which, int32_t angle) {
    turn_by(object(), which, angle);
    refresh_combined();
    return 0;
}

// P = P - d x row r of the view (the viewer moves d along that axis).
int32_t move_viewer_along(int r, double d) {
    const double* v = view();
    double* p = tl_state.viewer_position;
    for (int k = 0; k < 3; ++k) p[k] = static_cast<double>(p[k] - static_cast<long double>(d) * v[4 * r + k]);
    refresh_view_translation();
    return 0;
}

// T = T - d x row r of the object, the viewer's formula on the stored position.
int32_t move_object_along(int r, double d) {
    const double* o = object();
    const long double dl = d;
    set_object_translation(o[3] - dl * o[4 * r], o[7] - dl * o[4 * r + 1], o[11] - dl * o[4 * r + 2]);
    refresh_combined();
    return 0;
}

void set_viewer_position(double x, double y, double z) {
    tl_state.viewer_position[0] = -x;
    tl_state.viewer_position[1] = -y;
    tl_state.viewer_position[2] = -z;
}

// Copies the nine rotation entries of a (3 x 4) array into m.
void copy_rotation(double* m, const double* from) {
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) m[4 * r + k] = from[4 * r + k];
}

// Rotation r (translation 0) or identity with translation t, as the getters write them.
void write_factors(double* out, const double* rotation, const double* translation) {
    for (int r = 0; r < 3; ++r) {
        for (int k = 0; k < 3; ++k) out[4 * r + k] = rotation ? rotation[4 * r + k] : (r == k ? 1.0 : 0.0);
        out[4 * r + 3] = translation ? translation[r] : 0.0;
    }
}

}  // namespace

// Viewer.

int32_t op_3Dmove(double x, double y, double z) {
    set_viewer_position(x, y, z);
    refresh_view_translation();
    return 0;
}

int32_t op_3Dmoveforward(double d) { return move_viewer_along(2, d); }

int32_t op_3Dmoveright(double d) { return move_viewer_along(0, d); }

int32_t op_3Dmoveup(double d) { return move_viewer_along(1, d); }

int32_t op_3Droll(int32_t angle) { return turn_viewer(Turn::roll, angle); }

int32_t op_3Drotateright(int32_t angle) { return turn_viewer(Turn::right, angle); }

int32_t op_3Drotateup(int32_t angle) { return turn_viewer(Turn::up, angle); }

int32_t op_3Drotate(double dx, double dy, double dz) {
    Rows rows;
    if (!point_along(dx, dy, dz, rows)) return -1;
    store_rows(view(), rows);
    refresh_view_translation();
    return 0;
}

int32_t op_3Dlookat(double ex, double ey, double ez, double tx, double ty, double tz) {
    Rows rows;
    if (!point_along(tx - ex, ty - ey, tz - ez, rows)) return -1;
    store_rows(view(), rows);
    set_viewer_position(ex, ey, ez);
    refresh_view_translation();
    return 0;
}

int32_t op_3Daxisangle(double ax, double ay, double az, int32_t angle) {
    Rows rows;
    if (!about_axis(ax, ay, az, angle, rows)) return -1;
    store_rows(view(), rows);
    refresh_view_translation();
    return 0;
}

int32_t op_3Dpov(double x, double y, double z, int32_t a1, int32_t a2, int32_t a3) {
    set_viewer_position(x, y, z);
    store_rows(view(), from_angles(a1, a2, a3));
    refresh_view_translation();
    return 0;
}

int32_t op_3Dgetpov(double* x, double* y, double* z, double* fx, double* fy, double* fz) {
    const double* p = tl_state.viewer_position;
    const double* v = view();
    *x = -p[0];
    *y = -p[1];
    *z = -p[2];
    *fx = v[8];
    *fy = v[9];
    *fz = v[10];
    return 0;
}

int32_t op_3Dbehindviewer(double x, double y, double z, double threshold) {
    const double* p = tl_state.viewer_position;
    const double* v = view();
    const long double depth = (static_cast<long double>(x) + p[0]) * v[8] +
                              (static_cast<long double>(y) + p[1]) * v[9] +
                              (static_cast<long double>(z) + p[2]) * v[10];
    // Unordered (NaN) counts as behind.
    return depth >= threshold ? 0 : 1;
}

int32_t op_3Dupvector(double x, double y, double z) {
    tl_state.up_vector[0] = x;
    tl_state.up_vector[1] = y;
    tl_state.up_vector[2] = z;
    return 0;
}

// Object.

int32_t op_3Dmoveobject(double x, double y, double z) {
    set_object_translation(x, y, z);
    refresh_combined();
    return 0;
}

int32_t op_3Dmoveforwardobject(double d) { return move_object_along(2, d); }

int32_t op_3Dmoverightobject(double d) { return move_object_along(0, d); }

int32_t op_3Dmoveupobject(double d) { return move_object_along(1, d); }

int32_t op_3Drollobject(int32_t angle) { return turn_object(Turn::roll, angle); }

int32_t op_3Drotaterightobject(int32_t angle) { return turn_object(Turn::right, angle); }

int32_t op_3Drotateupobject(int32_t angle) { return turn_object(Turn::up, angle); }

int32_t op_3Drotateobject(double dx, double dy, double dz) {
    Rows rows;
    if (!point_along(dx, dy, dz, rows)) return -1;
    store_rows(object(), rows);
    refresh_combined();
    return 0;
}

int32_t op_3Daxisangleobject(double ax, double ay, double az, int32_t angle) {
    Rows rows;
    if (!about_axis(ax, ay, az, angle, rows)) return -1;
    store_rows(object(), rows);
    refresh_combined();
    return 0;
}

int32_t op_3Dsetobject(double x, double y, double z, int32_t a1, int32_t a2, int32_t a3) {
    set_object_translation(x, y, z);
    store_rows(object(), from_angles(a1, a2, a3));
    refresh_combined();
    return 0;
}

// Matrices.

int32_t op_3Dgetmatrix(double* out, int32_t selector) {
    switch (selector) {
        case 0: write_factors(out, object(), nullptr); break;
        case 1: write_factors(out, nullptr, tl_state.object_position); break;
        case 2: std::copy_n(object(), 12, out); break;
        case 3: write_factors(out, view(), nullptr); break;
        case 4: write_factors(out, nullptr, tl_state.viewer_position); break;
        case 5: std::copy_n(view(), 12, out); break;
        case 6: std::copy_n(tl_state.matrix_combined, 12, out); break;
        default: break;
    }
    return 0;
}

int32_t op_3Dsetmatrix(const double* in, int32_t selector, int32_t flag) {
    double* o = object();
    double* p = tl_state.object_position;
    switch (selector) {
        case 0: copy_rotation(o, in); break;
        case 1: p[0] = in[3], p[1] = in[7], p[2] = in[11]; break;
        case 2: std::copy_n(in, 12, o); break;
        case 3: copy_rotation(view(), in); break;
        case 4:
            tl_state.viewer_position[0] = in[3];
            tl_state.viewer_position[1] = in[7];
            tl_state.viewer_position[2] = in[11];
            break;
        case 5: std::copy_n(in, 12, view()); break;
        case 6: std::copy_n(in, 12, tl_state.matrix_combined); return 0;
        default: return 0;
    }
    if (flag == 0) return 0;
    if (selector <= 1) o[3] = p[0], o[7] = p[1], o[11] = p[2];
    if (selector == 3 || selector == 4) refresh_view_translation();
    refresh_combined();
    return 0;
}

// Projection state.

int32_t op_3Dviewport(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax, double zoom) {
    const int32_t w = wrap_add(wrap_sub(xmax, xmin), 1);
    const int32_t h = wrap_add(wrap_sub(ymax, ymin), 1);
    tl_state.proj_scale_x = zoom * w;
    tl_state.proj_scale_y = -(zoom * w);
    tl_state.proj_center_x = wrap_add(xmin, static_cast<int32_t>(static_cast<uint32_t>(w) >> 1));
    tl_state.proj_center_y = wrap_add(ymin, static_cast<int32_t>(static_cast<uint32_t>(h) >> 1));
    return 0;
}

int32_t op_3Dsetzclip(double near_plane, double far_plane) {
    tl_state.zclip_near = near_plane;
    tl_state.zclip_far = far_plane;
    return 0;
}

}  // namespace tl
