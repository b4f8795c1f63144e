// Vector characters: strings drawn as line strokes of the built-in stroke font in
// world coordinates, scaled, stretched and rotated, with escapes for lowered and
// raised characters, the alternate (Greek) set and underlining.
#include "graphics/raster/stroke_font.h"

#include <cmath>
#include <string>

#include "graphics/api/operations.h"
#include "graphics/raster/tl_state.h"

namespace tl {
namespace {

// One font unit is a 21st of the character size: the glyphs span -12 (top) to 9
// (the baseline).
constexpr double kUnits = 21.0;
constexpr int kBaseline = 9;
constexpr double kUnderlineDrop = 0.3;

enum class Shift { none, down, up };

// What a string holds, character by character, once its escapes are read.
struct StrokeItem {
    enum Kind { glyph, underline } kind;
    int code = 0;
    Shift shift = Shift::none;
};

// "\v" and "\^" lower or raise (and halve) the next character; a backslash before
// anything else switches between the normal and the alternate set; "_" toggles
// underlining; codes below 32 are passed over.
template <typename F>
void scan(const char* text, int32_t length, F&& each) {
    if (text == nullptr) return;
    bool alternate = false;
    Shift shift = Shift::none;
    for (int32_t i = 0; i < length; ++i) {
        const auto c = static_cast<uint8_t>(text[i]);
        if (c == '\\') {
            if (i + 1 < length && (text[i + 1] == 'v' || text[i + 1] == '^')) {
                shift = text[i + 1] == 'v' ? Shift::down : Shift::up;
                ++i;
            } else {
                alternate = !alternate;
            }
            continue;
        }
        if (c == '_') {
            each(StrokeItem{StrokeItem::underline});
        } else if (c >= 32) {
            // Bytes past the table draw the blank glyph.
            const int code = alternate ? c + 96 : c;
            each(StrokeItem{StrokeItem::glyph, code < kStrokeCodes ? code : ' ', shift});
        }
        shift = Shift::none;
    }
}

// World x units per pixel over world y units per pixel, times the ratio: the
// factor that gives a horizontal font length the pixels of a vertical one.
double aspect() {
    const TlState& s = tl_state;
    const double y_span = s.world_ymax - s.world_ymin;
    if (s.width == 1 || s.height == 1 || y_span == 0) return 0.0;
    return ((s.world_xmax - s.world_xmin) / (s.width - 1)) / (y_span / (s.height - 1)) * s.char_ratio;
}

double unit_for(Shift shift) { return tl_state.char_size / kUnits / (shift == Shift::none ? 1.0 : 2.0); }

double string_width(const char* text, int32_t length) {
    const double stretch = aspect();
    double width = 0;
    scan(text, length, [&](const StrokeItem& item) {
        if (item.kind != StrokeItem::glyph) return;
        const int8_t* extent = kStrokeExtents[item.code];
        width += (extent[1] - extent[0]) * stretch * unit_for(item.shift);
    });
    return width;
}

struct Rotation {
    double cos, sin;
    void apply(double x, double y, double& rx, double& ry) const {
        rx = x * cos - y * sin;
        ry = x * sin + y * cos;
    }
};

void draw_glyph(const int8_t* record, double unit, double stretch, const Rotation& turn) {
    const int left = record[0];
    const int count = static_cast<uint8_t>(record[2]);
    const int8_t* point = record + 3;
    double px = 0, py = 0;  // the previous point, from the glyph's origin
    bool stroke_starts = true;
    for (int k = 0; k < count; ++k, point += 2) {
        if (point[0] == kStrokePenUp) {
            stroke_starts = true;
            continue;
        }
        const double ox = (point[0] - left) * unit * stretch, oy = (kBaseline - point[1]) * unit;
        double dx, dy;
        turn.apply(ox - px, oy - py, dx, dy);
        if (stroke_starts)
            op_moverw(dx, dy);
        else
            op_drawrw(dx, dy);
        stroke_starts = false;
        px = ox, py = oy;
    }
}

void draw_string(const char* text, int32_t length, int32_t justification) {
    if (text == nullptr || length <= 0) return;
    TlState& s = tl_state;
    const Rotation turn{std::cos(s.char_angle), std::sin(s.char_angle)};
    const double stretch = aspect();
    double bx = op_xworld(s.xpos), by = op_yworld(s.ypos);
    if (justification >= 0) {
        const double w = string_width(text, length) / (justification == 0 ? 2.0 : 1.0);
        bx -= w * turn.cos;
        by -= w * turn.sin;
    }
    op_movew(bx, by);
    // The point under the baseline where an underline runs.
    const auto below = [&](double& x, double& y) {
        turn.apply(0, -s.char_size * kUnderlineDrop, x, y);
        x += bx, y += by;
    };
    bool underlining = false;
    double ux = 0, uy = 0;
    scan(text, length, [&](const StrokeItem& item) {
        if (item.kind == StrokeItem::underline) {
            if (!underlining) {
                below(ux, uy);
            } else {
                double x, y;
                below(x, y);
                op_movew(x, y);
                op_draww(ux, uy);
                op_movew(bx, by);
            }
            underlining = !underlining;
            return;
        }
        const double unit = unit_for(item.shift);
        const double lift = item.shift == Shift::down ? -s.char_size / 2
                            : item.shift == Shift::up ? s.char_size / 2
                                                      : 0;
        if (lift != 0) {
            double dx, dy;
            turn.apply(0, lift, dx, dy);
            op_moverw(dx, dy);
        }
        const int8_t* record = kStrokeGlyphs + kStrokeIndex[item.code];
        draw_glyph(record, unit, stretch, turn);
        const double advance = (record[1] - record[0]) * unit * stretch;
        bx += advance * turn.cos;
        by += advance * turn.sin;
        op_movew(bx, by);
    });
}

}  // namespace

int32_t op_setsizew(double height) {
    if (height > 0) tl_state.char_size = height;
    return 0;
}

int32_t op_setsize(int32_t pixels) {
    // A buffer of one row has no world scale: the size stays.
    if (pixels > 0 && tl_state.height != 1)
        tl_state.char_size = pixels * (tl_state.world_ymax - tl_state.world_ymin) / (tl_state.height - 1);
    return pixels;
}

int32_t op_setratio(double ratio) {
    if (ratio > 0) tl_state.char_ratio = ratio;
    return 0;
}

int32_t op_setangle(double degrees) {
    // The library's own approximation of pi / 180 (3.14159 / 180).
    tl_state.char_angle = degrees * 0.017453277777777776;
    return 0;
}

double op_swlength(const char* text, int32_t length) { return string_width(text, length); }

int32_t op_swchar(const char* text, int32_t length, int32_t justification) {
    draw_string(text, length, justification);
    return 0;
}

int32_t op_swtext(char* text, int32_t length, int32_t justification) {
    if (text == nullptr || length <= 0) return 0;
    // Backslashes draw as blanks; the caller's string is left as it is.
    std::string copy(text, static_cast<size_t>(length));
    for (char& c : copy)
        if (c == '\\') c = ' ';
    draw_string(copy.data(), length, justification);
    return 0;
}

}  // namespace tl
