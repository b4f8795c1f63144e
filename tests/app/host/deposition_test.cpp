#include "app/host/deposition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

namespace {

using sedtrace::WaterBodySquare;

// A line of the host's file split at its commas (the views point into line).
std::vector<std::string_view> items(std::string_view line) {
    std::vector<std::string_view> list;
    for (std::size_t start = 0;;) {
        const std::size_t comma = line.find(',', start);
        list.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return list;
        start = comma + 1;
    }
}
std::vector<std::vector<std::string_view>> rows(std::initializer_list<std::string_view> lines) {
    std::vector<std::vector<std::string_view>> list;
    for (const std::string_view line : lines) list.push_back(items(line));
    return list;
}

double value(const basic::Result<double>& result) {
    EXPECT_TRUE(result.ok()) << result.status().description();
    return result.value_or(-999);
}

TEST(DepositionTest, AnglesUseTheFilesPiAndTheCornersTheirQuadrant) {
    struct Case {
        double v, expected;
    };
    for (const Case& c :
         {Case{0, 0}, Case{1, 45.000038}, Case{-1, 314.999962}, Case{1e300, 90.000076}, Case{-1e300, 269.999924}}) {
        EXPECT_NEAR(sedtrace::AtnDegrees(c.v), c.expected, 5e-7) << c.v;
    }
    struct Point {
        double x, y, expected;
    };
    for (const Point& p :
         {Point{1, 1, 45.000038}, Point{-1, -1, 224.999886}, Point{-1, 1, 135.000114}, Point{1, -1, 314.999962},
          Point{0, 1, 90.000076}, Point{0, -1, 269.999924}, Point{0, 0, 0}}) {
        EXPECT_NEAR(sedtrace::QuadrantDegrees(p.x, p.y), p.expected, 5e-7) << p.x << " " << p.y;
    }
}

TEST(DepositionTest, ARayCrossesTheSquareOfItsQuadrant) {
    struct Case {
        const char* what;
        double x_near, y_top, x_far, y_bottom, angle, entry, exit;
    };
    const double d10 = std::hypot(10, 10), d20 = std::hypot(20, 20);
    const Case cases[] = {
        {"up right", 10, 30, 20, -5, 45, d10, d20},
        {"up left", -20, 30, -10, -5, 135, d10, d20},
        {"down left", -20, 5, -10, -30, 225, d10, d20},
        {"down right", 10, 5, 20, -30, 315, d10, d20},
        {"a negative angle is down right", 10, 5, 20, -30, -45, d10, d20},
        {"entering through the bottom", 0, 15, 10, 5, 45, std::hypot(5, 5), d10},
        {"along the x axis", 3, 4, 9, -4, 0, 3, 9},
        {"the x axis below the square", 3, 8, 9, 4, 0, -1, -1},
        {"the square outside the quadrant", -20, 30, -10, -5, 45, -1, -1},
        {"90 is the first quadrant's", -20, 30, -10, -5, 90, -1, -1},
        {"missing the square", 10, 30, 20, 25, 10, -1, -1},
        // Beyond 360 the slope rises while the quadrant's sides expect it to fall.
        {"an exit beyond the square stays 0", 10, 15, 20, -5, 405, d10, 0},
    };
    for (const Case& c : cases) {
        const auto [entry, exit] = sedtrace::RayBoxIntersection(c.x_near, c.y_top, c.x_far, c.y_bottom, c.angle);
        EXPECT_NEAR(entry, c.entry, 1e-3) << c.what;
        EXPECT_NEAR(exit, c.exit, 1e-3) << c.what;
    }
}

// The square x 100..200, y -50..50 in front of the source; radii 50, 150, 250.
const WaterBodySquare kSquare{100, 50, 200, -50};
const std::vector<std::string_view> kRadii = items("50,150,250");

TEST(DepositionTest, APolarGridAveragesTheNodesItsRaysReachInsideTheSquare) {
    // Angle 0 runs along the x axis through the square, 10 crosses it from
    // 101.5 to 203.1 m; 90 and 180 miss it. Only the 150 m nodes lie inside.
    const auto grid = rows({"0,1,2,3", "10,4,5,6", "90,7,8,9", "180,10,11,12"});
    EXPECT_DOUBLE_EQ(value(sedtrace::DepositionOverWaterBody(kSquare, kRadii, grid)), (2 + 5) / 2.0);
    // Lists end at their first blank item.
    const auto cut = rows({"0,1,2,3", " ,4,5,6", "10,4,5,6"});
    EXPECT_DOUBLE_EQ(value(sedtrace::DepositionOverWaterBody(kSquare, kRadii, cut)), 2);
    // With 50 m alone no node lies inside: the corners take the rows 10 and 180.
    EXPECT_DOUBLE_EQ(value(sedtrace::DepositionOverWaterBody(kSquare, items("50, ,150"), grid)),
                     (4 + 4 + 10 + 10) / 4.0);
}

TEST(DepositionTest, WithNoNodeInsideThePolarGridTakesTheNodesNearestTheFourCorners) {
    // Corners at 111.8 m (nearer 150) and 206.2 m (nearer 250); angles 26.6
    // and 14.0 (nearest row 90), 333.4 and 346.0 (past the last row, 180).
    const auto grid = rows({"90,7,8,9", "180,10,11,12"});
    EXPECT_DOUBLE_EQ(value(sedtrace::DepositionOverWaterBody(kSquare, kRadii, grid)), (8 + 9 + 11 + 12) / 4.0);

    // Behind the source the corners' angles lie in their own quadrant
    // (153.4 to 206.6, nearest 160), not at 333.4 to 26.6 as y / x gives.
    const WaterBodySquare behind{-200, 50, -100, -50};
    const auto around = rows({"90,1,2,3", "160,4,5,6", "270,7,8,9"});
    EXPECT_DOUBLE_EQ(value(sedtrace::DepositionOverWaterBody(behind, kRadii, around)), (6 + 5 + 6 + 5) / 4.0);

    // A point-sized body at 150 m between the radii 100 and 200 takes the
    // larger; every corner picks the same node, which counts four times.
    const WaterBodySquare point{90, 120, 90, 120};
    const auto two = rows({"0,1,2", "90,3,4"});
    EXPECT_DOUBLE_EQ(value(sedtrace::DepositionOverWaterBody(point, items("100,200"), two)), 4);
    // Beyond the last radius, the last.
    EXPECT_DOUBLE_EQ(value(sedtrace::DepositionOverWaterBody(point, items("50,100"), two)), 4);
    // Nothing to choose from.
    EXPECT_DOUBLE_EQ(value(sedtrace::DepositionOverWaterBody(point, items(" "), two)), 0);
    EXPECT_DOUBLE_EQ(value(sedtrace::DepositionOverWaterBody(point, kRadii, rows({""}))), 0);
}

TEST(DepositionTest, ACartesianGridAveragesItsNodesInsideTheSquareOrElseThoseNearestTheCorners) {
    // x along the first axis, y at the head of each row (here from the top down).
    const auto xs = items("0,10,20,30");
    const auto grid = rows({"30,1,2,3,4", "20,5,6,7,8", "10,9,10,11,12", "0,13,14,15,16"});
    const WaterBodySquare middle{5, 25, 25, 5};
    EXPECT_DOUBLE_EQ(value(sedtrace::CartesianDepositionOverWaterBody(middle, xs, grid)), (6 + 7 + 10 + 11) / 4.0);
    const WaterBodySquare edges{10, 20, 20, 10};  // bounds included
    EXPECT_DOUBLE_EQ(value(sedtrace::CartesianDepositionOverWaterBody(edges, xs, grid)), (6 + 7 + 10 + 11) / 4.0);
    // Between the nodes: every corner is nearest (10, 10), or (20, 20) for the
    // second body whose corners lie midway (15) and at 17.
    const WaterBodySquare small{12, 14, 14, 12};
    EXPECT_DOUBLE_EQ(value(sedtrace::CartesianDepositionOverWaterBody(small, xs, grid)), 10);
    const WaterBodySquare midway{15, 17, 17, 15};
    EXPECT_DOUBLE_EQ(value(sedtrace::CartesianDepositionOverWaterBody(midway, xs, grid)), 7);
}

TEST(DepositionTest, ScatteredPointsAverageThoseInsideTheSquareEdgesIncluded) {
    const WaterBodySquare square{0, 0, 10, -10};
    EXPECT_DOUBLE_EQ(value(sedtrace::PointDepositionOverWaterBody(square, items("0,10,5,11"), items("0,-10,5,-5"),
                                                                  items("1,3,100,100"))),
                     2);
    EXPECT_DOUBLE_EQ(value(sedtrace::PointDepositionOverWaterBody(square, items("20,5"), items("0,5"), items("1,2"))),
                     0);
    EXPECT_DOUBLE_EQ(
        value(sedtrace::PointDepositionOverWaterBody(square, items("1, ,2"), items("-1,-1,-1"), items("4,5,6"))), 4);
}

TEST(DepositionTest, ATextThatIsNotANumberOrAMissingItemFailsOnlyWhereItIsNeeded) {
    const auto short_row = rows({"0,1"});
    const auto text_value = rows({"0,1,x,3"});
    const auto unused_text = rows({"0,1,2,x"});  // 250 m lies beyond the square
    struct Case {
        const char* what;
        basic::Result<double> result;
        int error;
    };
    const Case cases[] = {
        {"a row without its value", sedtrace::DepositionOverWaterBody(kSquare, kRadii, short_row),
         basic::kSubscriptOutOfRange},
        {"a value inside that is text", sedtrace::DepositionOverWaterBody(kSquare, kRadii, text_value),
         basic::kTypeMismatch},
        {"a radius that is text", sedtrace::DepositionOverWaterBody(kSquare, items("50,x"), unused_text),
         basic::kTypeMismatch},
        {"a value never used", sedtrace::DepositionOverWaterBody(kSquare, kRadii, unused_text), 0},
        {"fewer y than x", sedtrace::PointDepositionOverWaterBody(kSquare, items("150,150"), items("0"), items("1,2")),
         basic::kSubscriptOutOfRange},
        {"a cartesian row too short", sedtrace::CartesianDepositionOverWaterBody(kSquare, items("150"), rows({"0"})),
         basic::kSubscriptOutOfRange},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result.number(), c.error) << c.what;
}

}  // namespace
