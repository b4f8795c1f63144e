// Air deposition over the water body: a field of deposition rates around
// the air source reduced to its mean over the water body.
//
// The frame has its origin at the source module, x and y in metres;
// angles are in degrees from +x towards +y. The water body is the square
// x_near <= x <= x_far, y_bottom <= y <= y_top (bounds included), which the
// project holds as RivX, RivXFar, RivYFar, RivY.
//
// Fields come as the host's texts, split from its lines: a list ends at its
// first item that is blank, or at its last item; texts are converted where
// they are used, so a text that is not a number (13) or an item a row does
// not have (9) fails the reduction only when the reduction needs it.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "app/core/project_data.h"
#include "platform/basic/run_error.h"

namespace sedtrace {

struct WaterBodySquare {
    double x_near = 0, y_top = 0, x_far = 0, y_bottom = 0;
};
inline WaterBodySquare water_body_square(const ProjectData& pd) { return {pd.RivX, pd.RivY, pd.RivXFar, pd.RivYFar}; }

using TextList = std::span<const std::string_view>;
using TextRows = std::span<const std::vector<std::string_view>>;

// arctan(v) in degrees with 3.14159 for pi, moved into [0, 360) by adding
// 360 to a negative angle: AtnDegrees(1) = 45.000038, AtnDegrees(-1) =
// 314.999962. No quadrant: the caller passes y / x.
double AtnDegrees(double v);

// The angle of the point (x, y) from the origin as AtnDegrees measures it,
// but in its own quadrant: (1, 1) 45.000038, (-1, -1) 224.999886, (0, 1)
// 90.000076; the origin 0.
double QuadrantDegrees(double x, double y);

// Where the ray from the origin at angle (degrees; 0..90, 90..180, 180..270
// and the rest are the four quadrants, a boundary belonging to the lower
// one) enters and leaves the square: the distances {entry, exit} from the
// origin, {-1, -1} when it misses. An exit through a side whose crossing
// lies beyond the square stays 0. At angle 0 the x axis through the square
// gives {x_near, x_far}.
std::array<double, 2> RayBoxIntersection(double x_near, double y_top, double x_far, double y_bottom, double angle);

// A polar grid: radii (metres) and rows of an angle (item 0) and one value
// per radius (item i + 1 for radius i). The mean of the nodes whose radius
// lies between the row's ray's entry and exit; with none inside, the mean
// of the four nodes nearest the square's corners (each corner's radius and
// angle matched to the nearest radius and row angle in list order, a tie
// taking the later one, a corner beyond the last one the last), so a node
// two corners share counts twice. An empty radius or row list gives 0.
basic::Result<double> DepositionOverWaterBody(const WaterBodySquare& square, TextList radii, TextRows rows);

// A cartesian grid: the x coordinates and rows of a y coordinate (item 0)
// and one value per x. The mean of the nodes inside the square; with none
// inside, the mean of the four nodes nearest the corners (the nearest x and
// the nearest y, a tie taking the larger coordinate). An empty list gives 0.
basic::Result<double> CartesianDepositionOverWaterBody(const WaterBodySquare& square, TextList xs, TextRows rows);

// Scattered points: the mean of the values whose point (x item i, y item
// i) lies inside the square, 0 when none does.
basic::Result<double> PointDepositionOverWaterBody(const WaterBodySquare& square, TextList xs, TextList ys,
                                                   TextList values);

}  // namespace sedtrace
