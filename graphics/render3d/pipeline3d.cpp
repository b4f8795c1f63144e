// The drawing side of the 3D pipeline: vertices transformed to view space,
// clipped against the near plane when the render state asks, projected to
// screen points and handed to the 2D line, outline, flat, Gouraud or texture
// fill that the render state chooses. The working arrays grow with the
// polygons instead of living in a fixed work area.
#include <cmath>
#include <cstring>
#include <vector>

#include "graphics/api/operations.h"
#include "graphics/raster/conversions.h"
#include "graphics/raster/tl_state.h"
#include "graphics/render3d/matrix3d.h"
#include "graphics/render3d/rounding.h"
#include "graphics/render3d/span_values.h"
#include "graphics/render3d/texture_state.h"

namespace tl {
namespace {

enum RenderBit : int32_t { kPerspective = 1, kWireframe = 2, kZBuffer = 4, kZClip = 8 };

bool flag(int32_t bit) { return (tl_state.render_flags & bit) != 0; }

void transform(const double* m, const double* in, double* out, int64_t n) {
    for (int64_t i = 0; i < n; ++i) apply_matrix(m, in + 3 * i, out + 3 * i);
}

void project(const double* view, int32_t* screen, int64_t n) {
    const double sx = tl_state.proj_scale_x, sy = tl_state.proj_scale_y;
    for (int64_t i = 0; i < n; ++i) {
        const double* v = view + 3 * i;
        const double inverse = 1.0 / v[2];
        screen[2 * i] = wrap_add(round_to_int32(v[0] * inverse * sx), tl_state.proj_center_x);
        screen[2 * i + 1] = wrap_add(round_to_int32(v[1] * inverse * sy), tl_state.proj_center_y);
    }
}

// What the near clip carries with each vertex.
struct NoAttributes {
    void keep(int64_t) {}
    void between(int64_t, int64_t, double) {}
};

struct Colours {
    const uint8_t* in;
    uint8_t* out;
    int64_t written = 0;
    void keep(int64_t i) { std::memcpy(out + 3 * written++, in + 3 * i, 3); }
    void between(int64_t p, int64_t c, double t) {
        for (int k = 0; k < 3; ++k) {
            const int d = int{in[3 * c + k]} - in[3 * p + k];
            out[3 * written + k] = static_cast<uint8_t>(in[3 * p + k] + round_to_int32(t * d));
        }
        ++written;
    }
};

// Integers or 32-bit floats by the texture units setting.
struct Coordinates {
    const int32_t* in;
    int32_t* out;
    bool float_units;
    int64_t written = 0;
    void keep(int64_t i) {
        out[2 * written] = in[2 * i], out[2 * written + 1] = in[2 * i + 1];
        ++written;
    }
    void between(int64_t p, int64_t c, double t) {
        for (int k = 0; k < 2; ++k) {
            const int32_t a = in[2 * p + k], b = in[2 * c + k];
            int32_t& to = out[2 * written + k];
            if (float_units) {
                float fa, fb;
                std::memcpy(&fa, &a, 4);
                std::memcpy(&fb, &b, 4);
                const auto f = static_cast<float>(fa + t * (static_cast<double>(fb) - fa));
                std::memcpy(&to, &f, 4);
            } else {
                to = round_to_int32(a + t * (static_cast<double>(b) - a));
            }
        }
        ++written;
    }
};

// Clips the polygon against the near plane (points on it are not visible);
// nothing is left when every vertex lies beyond the far plane. Returns the
// vertices written to out, at most 2 n.
template <typename Attributes>
int32_t clip_near(const double* in, double* out, int32_t n, Attributes& attributes) {
    if (n < 2) return 0;
    const double near_z = tl_state.zclip_near, far_z = tl_state.zclip_far;
    bool all_far = true;
    for (int32_t i = 0; i < n && all_far; ++i) all_far = in[3 * static_cast<int64_t>(i) + 2] > far_z;
    if (all_far) return 0;
    int32_t m = 0;
    const auto emit = [&](const double* v) { std::memcpy(out + 3 * static_cast<int64_t>(m++), v, 3 * sizeof(double)); };
    for (int64_t c = 0, p = n - 1; c < n; p = c++) {
        const double* prev = in + 3 * p;
        const double* cur = in + 3 * c;
        const bool prev_visible = prev[2] > near_z, cur_visible = cur[2] > near_z;
        if (prev_visible != cur_visible) {
            const double t = (near_z - prev[2]) / (cur[2] - prev[2]);
            const double cut[3] = {prev[0] + t * (cur[0] - prev[0]), prev[1] + t * (cur[1] - prev[1]), near_z};
            emit(cut);
            attributes.between(p, c, t);
        }
        if (cur_visible) {
            emit(cur);
            attributes.keep(c);
        }
    }
    return m;
}

// Working arrays of one polygon at a time.
struct Workspace {
    std::vector<double> view, clipped;
    std::vector<int32_t> screen, coords;
    std::vector<uint8_t> colours;
};

Workspace& workspace() {
    static Workspace w;
    return w;
}

enum class Attribute { none, colours, coords };

// A polygon in view space (near-clipped when the render state asks) with its
// screen points and carried attributes.
struct ViewPolygon {
    const double* view = nullptr;
    const int32_t* screen = nullptr;
    const uint8_t* colours = nullptr;
    const int32_t* coords = nullptr;
    int32_t n = 0;
};

bool prepare(const double* matrix, const double* vertices, int32_t n, Attribute kind, const void* attributes,
             ViewPolygon& out) {
    if (n < 2) return false;
    Workspace& w = workspace();
    const auto count = static_cast<size_t>(n);
    double* view = grow(w.view, 3 * count);
    int32_t* screen = grow(w.screen, 4 * count);
    if (!view || !screen) return false;
    transform(matrix, vertices, view, n);
    out = {view, screen, static_cast<const uint8_t*>(attributes), static_cast<const int32_t*>(attributes), n};
    if (flag(kZClip)) {
        double* clipped = grow(w.clipped, 6 * count);
        if (!clipped) return false;
        if (kind == Attribute::colours) {
            uint8_t* colours = grow(w.colours, 6 * count);
            if (!colours) return false;
            Colours carry{static_cast<const uint8_t*>(attributes), colours};
            out.n = clip_near(view, clipped, n, carry);
            out.colours = colours;
        } else if (kind == Attribute::coords) {
            int32_t* coords = grow(w.coords, 4 * count);
            if (!coords) return false;
            Coordinates carry{static_cast<const int32_t*>(attributes), coords,
                              tl_state.texture_state[kTextureUnits] != 0};
            out.n = clip_near(view, clipped, n, carry);
            out.coords = coords;
        } else {
            NoAttributes carry;
            out.n = clip_near(view, clipped, n, carry);
        }
        out.view = clipped;
        if (out.n == 0) return false;
    }
    project(out.view, screen, out.n);
    return true;
}

void draw_polygon(const double* matrix, const double* vertices, int32_t n) {
    ViewPolygon p;
    if (!prepare(matrix, vertices, n, Attribute::none, nullptr, p)) return;
    const bool wireframe = flag(kWireframe), zbuffer = flag(kZBuffer);
    if (wireframe && zbuffer) {
        const int32_t dx = tl_state.poly_xoff, dy = tl_state.poly_yoff;
        const auto x = [&](int64_t i) { return wrap_add(p.screen[2 * i], dx); };
        const auto y = [&](int64_t i) { return wrap_add(p.screen[2 * i + 1], dy); };
        const auto z = [&](int64_t i) { return p.view[3 * i + 2]; };
        op_move(x(0), y(0));
        for (int64_t i = 1; i < p.n; ++i) op_drawz(x(i), y(i), z(i - 1), z(i));
        op_drawz(x(0), y(0), z(p.n - 1), z(0));
    } else if (wireframe) {
        op_polyline(p.screen, p.n);
    } else if (zbuffer) {
        op_polyfilz(p.screen, p.view, p.n);
    } else {
        op_polyfill(p.screen, nullptr, -p.n);  // back faces culled
    }
}

void draw_shaded(const double* matrix, const double* vertices, const uint8_t* colours, int32_t n) {
    ViewPolygon p;
    if (!prepare(matrix, vertices, n, Attribute::colours, colours, p)) return;
    if (flag(kZBuffer))
        op_gouraudz(p.screen, p.colours, p.view, p.n);
    else
        op_gouraud(p.screen, p.colours, p.n);
}

void draw_textured(const double* matrix, const double* vertices, const int32_t* coords, int32_t n) {
    ViewPolygon p;
    if (!prepare(matrix, vertices, n, Attribute::coords, coords, p)) return;
    const bool perspective = flag(kPerspective), zbuffer = flag(kZBuffer);
    if (!perspective && !zbuffer)
        op_texmap(p.screen, p.coords, p.n);
    else if (!perspective)
        op_texmapz(p.screen, p.coords, p.view, p.n);
    else if (!zbuffer)
        op_texmapp(p.screen, p.coords, p.view, p.n);
    else
        op_texmappz(p.screen, p.coords, p.view, p.n);
}

}  // namespace

int32_t op_3Drenderstate(int32_t flags) {
    tl_state.render_flags = flags;
    return 0;
}

int32_t op_3Dtransform(const double* in, double* out, int32_t n) {
    transform(tl_state.matrix_view, in, out, std::max(n, 0));
    return 0;
}

int32_t op_3Dtransformobject(const double* in, double* out, int32_t n) {
    transform(tl_state.matrix_combined, in, out, std::max(n, 0));
    return 0;
}

int32_t op_3Dproject(const double* view, int32_t* screen, int32_t n) {
    project(view, screen, std::max(n, 0));
    return 0;
}

int32_t op_3Dzclip(const double* in, double* out, int32_t n) {
    NoAttributes none;
    return clip_near(in, out, n, none);
}

int32_t op_3Dzcliprgb(const double* in, double* out, const uint8_t* colours, uint8_t* out_colours, int32_t n) {
    Colours carry{colours, out_colours};
    return clip_near(in, out, n, carry);
}

int32_t op_3Dzcliptm(const double* in, double* out, const int32_t* coords, int32_t* out_coords, int32_t n) {
    Coordinates carry{coords, out_coords, tl_state.texture_state[kTextureUnits] != 0};
    return clip_near(in, out, n, carry);
}

int32_t op_3Dline(double x1, double y1, double z1, double x2, double y2, double z2) {
    double a[3] = {x1, y1, z1}, b[3] = {x2, y2, z2};
    apply_matrix(tl_state.matrix_view, a, a);
    apply_matrix(tl_state.matrix_view, b, b);
    if (flag(kZClip)) {
        const double near_z = tl_state.zclip_near, far_z = tl_state.zclip_far;
        if ((a[2] > far_z && b[2] > far_z) || (a[2] <= near_z && b[2] <= near_z)) return 0;
        if (a[2] <= near_z || b[2] <= near_z) {
            // From the first end towards the second, as the polygon clip does.
            const double t = (near_z - a[2]) / (b[2] - a[2]);
            double* moved = a[2] <= near_z ? a : b;
            const double cut[3] = {a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), near_z};
            std::memcpy(moved, cut, sizeof cut);
        }
    }
    int32_t screen[4];
    project(a, screen, 1);
    project(b, screen + 2, 1);
    op_move(screen[0], screen[1]);
    if (flag(kZBuffer))
        op_drawz(screen[2], screen[3], a[2], b[2]);
    else
        op_draw(screen[2], screen[3]);
    return 0;
}

int32_t op_3Dpolygon(const double* vertices, int32_t n) {
    draw_polygon(tl_state.matrix_view, vertices, n);
    return 0;
}

int32_t op_3Dpolygonobject(const double* vertices, int32_t n) {
    draw_polygon(tl_state.matrix_combined, vertices, n);
    return 0;
}

int32_t op_3Dshade(const double* vertices, const uint8_t* colours, int32_t n) {
    draw_shaded(tl_state.matrix_view, vertices, colours, n);
    return 0;
}

int32_t op_3Dshadeobject(const double* vertices, const uint8_t* colours, int32_t n) {
    draw_shaded(tl_state.matrix_combined, vertices, colours, n);
    return 0;
}

int32_t op_3Dtexturemap(const double* vertices, const int32_t* coords, int32_t n) {
    draw_textured(tl_state.matrix_view, vertices, coords, n);
    return 0;
}

int32_t op_3Dtexturemapobject(const double* vertices, const int32_t* coords, int32_t n) {
    draw_textured(tl_state.matrix_combined, vertices, coords, n);
    return 0;
}

}  // namespace tl
