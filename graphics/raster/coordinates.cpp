// The graphics and text cursors, the world and view systems and the conversions
// between them, character cells and the focus window's client area. A conversion
// whose divisor is zero gives 0.
#include "graphics/api/operations.h"
#include "graphics/raster/conversions.h"
#include "graphics/raster/tl_state.h"
#include "graphics/raster/world_lengths.h"
#include "platform/win/input_state.h"

namespace tl {
namespace {

enum View {
    kViewXMin,
    kViewXMax,
    kViewYMin,
    kViewYMax,
    kPixXMin,
    kPixXMax,
    kPixYMin,
    kPixYMax,
    kViewXExtent,
    kViewYExtent,
    kPixXExtent,
    kPixYExtent
};

// (value - view min) x pixel extent / view extent + pixel min; the product in 64 bits.
int32_t view_to_pixels(int32_t value, int32_t view_min, int32_t view_extent, int32_t pixel_extent, int32_t pixel_min) {
    if (view_extent == 0) return 0;
    const int64_t difference = static_cast<int32_t>(static_cast<uint32_t>(value) - static_cast<uint32_t>(view_min));
    return wrap_add(static_cast<int32_t>(difference * pixel_extent / view_extent), pixel_min);
}

int32_t extent(int32_t min, int32_t max) {
    return static_cast<int32_t>(static_cast<uint32_t>(max) - static_cast<uint32_t>(min) + 1u);
}

int32_t unsigned_cells(int32_t pixels, int32_t cell) {
    if (cell == 0) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(pixels) / static_cast<uint32_t>(cell));
}

win::RECT focus_client_rect() {
    win::RECT rect{0, 0, 0, 0};
    win::GetClientRect(win::GetFocus(), &rect);
    return rect;
}

int32_t scale(int32_t value, int32_t numerator, int32_t denominator) {
    if (denominator == 0) return 0;
    return static_cast<int32_t>(static_cast<int64_t>(value) * numerator / denominator);
}

}  // namespace

int32_t op_move(int32_t x, int32_t y) {
    tl_state.xpos = x;
    tl_state.ypos = y;
    return 0;
}

int32_t op_moverel(int32_t dx, int32_t dy) {
    tl_state.xpos = wrap_add(tl_state.xpos, dx);
    tl_state.ypos = wrap_add(tl_state.ypos, dy);
    return 0;
}

int32_t op_movew(double x, double y) {
    tl_state.world_xpos = x;
    tl_state.world_ypos = y;
    return op_move(op_xscreen(x), op_yscreen(y));
}

int32_t op_moverw(double dx, double dy) {
    tl_state.world_xpos += dx;
    tl_state.world_ypos += dy;
    return op_move(op_xscreen(tl_state.world_xpos), op_yscreen(tl_state.world_ypos));
}

int32_t op_getxpos() { return tl_state.xpos; }
int32_t op_getypos() { return tl_state.ypos; }

int32_t op_locate(int32_t row, int32_t column) {
    tl_state.text_row = row;
    tl_state.text_column = column;
    return 0;
}

int32_t op_where(int32_t* row, int32_t* column) {
    *row = tl_state.text_row;
    *column = tl_state.text_column;
    return 0;
}

int32_t op_setworld(double xmin, double xmax, double ymin, double ymax) {
    tl_state.world_xmin = xmin;
    tl_state.world_xmax = xmax;
    tl_state.world_ymin = ymin;
    tl_state.world_ymax = ymax;
    return 0;
}

int32_t op_getworld(double* xmin, double* xmax, double* ymin, double* ymax) {
    *xmin = tl_state.world_xmin;
    *xmax = tl_state.world_xmax;
    *ymin = tl_state.world_ymin;
    *ymax = tl_state.world_ymax;
    return 0;
}

int32_t op_setview(int32_t vxmin, int32_t vxmax, int32_t vymin, int32_t vymax, int32_t pxmin, int32_t pxmax,
                   int32_t pymin, int32_t pymax) {
    int32_t* v = tl_state.view;
    v[kViewXMin] = vxmin, v[kViewXMax] = vxmax, v[kViewYMin] = vymin, v[kViewYMax] = vymax;
    v[kPixXMin] = pxmin, v[kPixXMax] = pxmax, v[kPixYMin] = pymin, v[kPixYMax] = pymax;
    v[kViewXExtent] = extent(vxmin, vxmax);
    v[kViewYExtent] = extent(vymin, vymax);
    v[kPixXExtent] = extent(pxmin, pxmax);
    v[kPixYExtent] = extent(pymin, pymax);
    return 0;
}

int32_t op_getview(int32_t* vxmin, int32_t* vxmax, int32_t* vymin, int32_t* vymax, int32_t* pxmin, int32_t* pxmax,
                   int32_t* pymin, int32_t* pymax) {
    const int32_t* v = tl_state.view;
    *vxmin = v[kViewXMin], *vxmax = v[kViewXMax], *vymin = v[kViewYMin], *vymax = v[kViewYMax];
    *pxmin = v[kPixXMin], *pxmax = v[kPixXMax], *pymin = v[kPixYMin], *pymax = v[kPixYMax];
    return 0;
}

int32_t op_xscreen(double x) {
    const long double span = static_cast<long double>(tl_state.world_xmax) - tl_state.world_xmin;
    if (span == 0) return 0;
    return trunc_to_int32((tl_state.width - 1) * (static_cast<long double>(x) - tl_state.world_xmin) / span + 0.5L);
}

int32_t op_yscreen(double y) {
    const long double span = static_cast<long double>(tl_state.world_ymax) - tl_state.world_ymin;
    if (span == 0) return 0;
    return trunc_to_int32((tl_state.height - 1) * (tl_state.world_ymax - static_cast<long double>(y)) / span + 0.5L);
}

int32_t world_length_x(double r) {
    const long double span = static_cast<long double>(tl_state.world_xmax) - tl_state.world_xmin;
    if (span == 0) return 0;
    return trunc_to_int32(tl_state.width / span * r + 0.5L);
}

int32_t world_length_y(double r) {
    const long double span = static_cast<long double>(tl_state.world_ymax) - tl_state.world_ymin;
    if (span == 0) return 0;
    return trunc_to_int32(tl_state.height / span * r + 0.5L);
}

double op_xworld(int32_t x) {
    const int32_t steps = tl_state.width - 1;
    if (steps == 0) return 0.0;
    return tl_state.world_xmin + (tl_state.world_xmax - tl_state.world_xmin) / steps * x;
}

double op_yworld(int32_t y) {
    const int32_t steps = tl_state.height - 1;
    if (steps == 0) return 0.0;
    return tl_state.world_ymax - (tl_state.world_ymax - tl_state.world_ymin) / steps * y;
}

int32_t op_xview(int32_t x) {
    const int32_t* v = tl_state.view;
    return view_to_pixels(x, v[kViewXMin], v[kViewXExtent], v[kPixXExtent], v[kPixXMin]);
}

int32_t op_yview(int32_t y) {
    const int32_t* v = tl_state.view;
    return view_to_pixels(y, v[kViewYMin], v[kViewYExtent], v[kPixYExtent], v[kPixYMin]);
}

int32_t op_xconvert(int32_t columns) { return wrap_mul(columns, tl_state.char_width); }
int32_t op_yconvert(int32_t rows) { return wrap_mul(rows, tl_state.char_height); }
int32_t op_xalpha(int32_t pixels) { return unsigned_cells(pixels, tl_state.char_width); }
int32_t op_yalpha(int32_t pixels) { return unsigned_cells(pixels, tl_state.char_height); }

int32_t op_xclient(int32_t x) {
    const win::RECT r = focus_client_rect();
    return scale(x, r.right - r.left, tl_state.width);
}

int32_t op_yclient(int32_t y) {
    const win::RECT r = focus_client_rect();
    return scale(y, r.bottom - r.top, tl_state.height);
}

int32_t op_xvb(int32_t x) {
    const win::RECT r = focus_client_rect();
    if (r.left != 0 || r.top != 0) return -1;
    return scale(x, tl_state.width, r.right - r.left);
}

int32_t op_yvb(int32_t y) {
    const win::RECT r = focus_client_rect();
    if (r.left != 0 || r.top != 0) return -1;
    return scale(y, tl_state.height, r.bottom - r.top);
}

}  // namespace tl
