#include "app/host/deposition.h"

#include <cmath>
#include <cstddef>
#include <optional>

#include "platform/basic/number_parse.h"
#include "platform/basic/text_trim.h"

namespace sedtrace {
namespace {

// The host's files were made with this value of pi; the angles they hold
// and the ones computed here must agree on it.
constexpr double kPi = 3.14159;
constexpr double kDegrees = 180 / kPi;

bool is_blank_item(std::string_view item) { return basic::trim_blanks(item).empty(); }

// Items up to the first blank one.
std::size_t list_length(TextList list) {
    std::size_t n = 0;
    while (n < list.size() && !is_blank_item(list[n])) ++n;
    return n;
}
std::size_t row_count(TextRows rows) {
    std::size_t n = 0;
    while (n < rows.size() && !rows[n].empty() && !is_blank_item(rows[n][0])) ++n;
    return n;
}

double number(std::string_view item) { return basic::parse_number(item).value(); }

double item_number(const std::vector<std::string_view>& row, std::size_t i) {
    if (i >= row.size()) basic::raise_error(basic::kSubscriptOutOfRange);
    return number(row[i]);
}

std::vector<double> numbers(TextList list, std::size_t n) {
    std::vector<double> values(n);
    for (std::size_t i = 0; i < n; ++i) values[i] = number(list[i]);
    return values;
}

std::vector<double> row_heads(TextRows rows, std::size_t n) {
    std::vector<double> heads(n);
    for (std::size_t r = 0; r < n; ++r) heads[r] = number(rows[r][0]);
    return heads;
}

bool within(double v, double low, double high) { return low <= v && v <= high; }

// The index of the value nearest d, scanning a list meant to rise: the
// first value not below d, or the one before it when that is nearer; a tie
// goes on to the later one; past the last value, the last.
std::size_t nearest_in_scan(double d, const std::vector<double>& values) {
    std::optional<double> previous;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double r = values[i];
        if (d > r || (previous && std::fabs(d - *previous) == std::fabs(d - r))) {
            previous = r;
            continue;
        }
        if (!previous || std::fabs(d - *previous) > std::fabs(d - r)) return i;
        return i - 1;
    }
    return values.size() - 1;
}

// The index of the value nearest d in any order, a tie taking the larger value.
std::size_t nearest_value(double d, const std::vector<double>& values) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < values.size(); ++i) {
        const double now = std::fabs(d - values[i]), then = std::fabs(d - values[best]);
        if (now < then || (now == then && values[i] > values[best])) best = i;
    }
    return best;
}

struct Corner {
    double x, y;
};
std::array<Corner, 4> corners(const WaterBodySquare& s) {
    return {{{s.x_near, s.y_top}, {s.x_far, s.y_top}, {s.x_near, s.y_bottom}, {s.x_far, s.y_bottom}}};
}

}  // namespace

double AtnDegrees(double v) {
    const double a = std::atan(v) * kDegrees;
    return a < 0 ? a + 360 : a;
}

double QuadrantDegrees(double x, double y) {
    if (x == 0 && y == 0) return 0;
    const double a = std::atan2(y, x) * kDegrees;
    return a < 0 ? a + 360 : a;
}

std::array<double, 2> RayBoxIntersection(double x_near, double y_top, double x_far, double y_bottom, double angle) {
    constexpr std::array<double, 2> kMiss{-1, -1};
    const double t = std::tan(angle / kDegrees);
    const auto y_at = [t](double x) { return t * x; };
    const auto x_at = [t](double y) { return y / t; };
    const auto in_y = [&](double y) { return within(y, y_bottom, y_top); };
    const auto in_x = [&](double x) { return within(x, x_near, x_far); };
    std::array<double, 2> crossing{0, 0};

    // Each quadrant enters through one side (or else one edge) and leaves
    // through the opposite side (or else the other edge).
    struct Sides {
        double entry_x, entry_edge_y, exit_x, exit_edge_y;
    };
    Sides sides{};
    if (angle >= 0 && angle <= 90) {
        if (!(x_far >= 0 && y_top >= 0)) return kMiss;
        if (angle == 0) return y_top >= 0 && 0 >= y_bottom ? std::array<double, 2>{x_near, x_far} : kMiss;
        sides = {x_near, y_bottom, x_far, y_top};
    } else if (angle > 90 && angle <= 180) {
        if (!(x_near <= 0 && y_top >= 0)) return kMiss;
        sides = {x_far, y_bottom, x_near, y_top};
    } else if (angle > 180 && angle <= 270) {
        if (!(x_near <= 0 && y_bottom <= 0)) return kMiss;
        sides = {x_far, y_top, x_near, y_bottom};
    } else {
        if (!(x_far >= 0 && y_bottom <= 0)) return kMiss;
        sides = {x_near, y_top, x_far, y_bottom};
    }
    const double y1 = y_at(sides.entry_x);
    if (in_y(y1)) {
        crossing[0] = std::hypot(sides.entry_x, y1);
    } else {
        const double x1 = x_at(sides.entry_edge_y);
        if (!in_x(x1)) return kMiss;
        crossing[0] = std::hypot(x1, sides.entry_edge_y);
    }
    const double y2 = y_at(sides.exit_x);
    if (in_y(y2)) {
        crossing[1] = std::hypot(sides.exit_x, y2);
    } else {
        const double x2 = x_at(sides.exit_edge_y);
        if (in_x(x2)) crossing[1] = std::hypot(x2, sides.exit_edge_y);
    }
    return crossing;
}

basic::Result<double> DepositionOverWaterBody(const WaterBodySquare& square, TextList radii, TextRows rows) {
    double mean = 0;
    const basic::Status st = basic::run_guarded([&] {
        const std::vector<double> r = numbers(radii, list_length(radii));
        const std::size_t n_rows = row_count(rows);
        double sum = 0;
        long count = 0;
        for (std::size_t k = 0; k < n_rows; ++k) {
            const std::vector<std::string_view>& row = rows[k];
            const auto [entry, exit] =
                RayBoxIntersection(square.x_near, square.y_top, square.x_far, square.y_bottom, number(row[0]));
            for (std::size_t i = 0; i < r.size(); ++i) {
                if (entry <= r[i] && r[i] <= exit) {
                    sum += item_number(row, i + 1);
                    ++count;
                }
            }
        }
        if (count > 0) {
            mean = sum / static_cast<double>(count);
            return;
        }
        if (r.empty() || n_rows == 0) return;
        const std::vector<double> angles = row_heads(rows, n_rows);
        for (const Corner& c : corners(square)) {
            const std::size_t i = nearest_in_scan(std::hypot(c.x, c.y), r);
            const std::size_t k = nearest_in_scan(QuadrantDegrees(c.x, c.y), angles);
            sum += item_number(rows[k], i + 1);
        }
        mean = sum / 4;
    });
    if (!st) return st.error();
    return mean;
}

basic::Result<double> CartesianDepositionOverWaterBody(const WaterBodySquare& square, TextList xs, TextRows rows) {
    double mean = 0;
    const basic::Status st = basic::run_guarded([&] {
        const std::vector<double> x = numbers(xs, list_length(xs));
        const std::vector<double> y = row_heads(rows, row_count(rows));
        double sum = 0;
        long count = 0;
        for (std::size_t k = 0; k < y.size(); ++k) {
            if (!within(y[k], square.y_bottom, square.y_top)) continue;
            for (std::size_t i = 0; i < x.size(); ++i) {
                if (within(x[i], square.x_near, square.x_far)) {
                    sum += item_number(rows[k], i + 1);
                    ++count;
                }
            }
        }
        if (count > 0) {
            mean = sum / static_cast<double>(count);
            return;
        }
        if (x.empty() || y.empty()) return;
        for (const Corner& c : corners(square))
            sum += item_number(rows[nearest_value(c.y, y)], nearest_value(c.x, x) + 1);
        mean = sum / 4;
    });
    if (!st) return st.error();
    return mean;
}

basic::Result<double> PointDepositionOverWaterBody(const WaterBodySquare& square, TextList xs, TextList ys,
                                                   TextList values) {
    double mean = 0;
    const basic::Status st = basic::run_guarded([&] {
        const std::size_t n = list_length(xs);
        const auto item = [](TextList list, std::size_t i) {
            if (i >= list.size()) basic::raise_error(basic::kSubscriptOutOfRange);
            return number(list[i]);
        };
        double sum = 0;
        long count = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double x = number(xs[i]), y = item(ys, i);
            if (within(x, square.x_near, square.x_far) && within(y, square.y_bottom, square.y_top)) {
                sum += item(values, i);
                ++count;
            }
        }
        if (count > 0) mean = sum / static_cast<double>(count);
    });
    if (!st) return st.error();
    return mean;
}

}  // namespace sedtrace
