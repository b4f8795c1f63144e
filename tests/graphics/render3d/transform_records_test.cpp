// The integer transform records: rotation steps, moves, the projection setting
// and projected points.
#include <array>
#include <cstring>

#include "tests/graphics/library_fixture.h"

using tl::tl_state;

namespace {

using Record = std::array<int32_t, 12>;
constexpr int32_t kOne = 65536;

Record numbered() {
    Record m;
    for (int i = 0; i < 12; ++i) m[i] = (i + 1) * kOne;
    return m;
}

}  // namespace

class TransformRecords : public LibraryTest {};

TEST_F(TransformRecords, ResetAndTurnsAboutEachAxis) {
    Record m = numbered();
    EXPECT_EQ(tl::op_rotate3d(m.data(), 0, 0, 0, 0), 0);
    EXPECT_EQ(m, (Record{kOne, 0, 0, 4 * kOne, 0, kOne, 0, 8 * kOne, 0, 0, kOne, 12 * kOne}));

    // About x by 90 degrees: row 1 becomes the negated old row 2, row 2 the old row 1.
    m = numbered();
    tl::op_rotate3d(m.data(), 900, 0, 0, 1);
    EXPECT_EQ(m, (Record{1 * kOne, 2 * kOne, 3 * kOne, 4 * kOne, -9 * kOne, -10 * kOne, -11 * kOne, 8 * kOne, 5 * kOne,
                         6 * kOne, 7 * kOne, 12 * kOne}));
    // About y: row 0' = row 2, row 2' = -row 0. About z: row 0' = -row 1, row 1' = row 0.
    m = numbered();
    tl::op_rotate3d(m.data(), 0, 900, 0, 1);
    EXPECT_EQ(m, (Record{9 * kOne, 10 * kOne, 11 * kOne, 4 * kOne, 5 * kOne, 6 * kOne, 7 * kOne, 8 * kOne, -1 * kOne,
                         -2 * kOne, -3 * kOne, 12 * kOne}));
    m = numbered();
    tl::op_rotate3d(m.data(), 0, 0, 900, 1);
    EXPECT_EQ(m, (Record{-5 * kOne, -6 * kOne, -7 * kOne, 4 * kOne, 1 * kOne, 2 * kOne, 3 * kOne, 8 * kOne, 9 * kOne,
                         10 * kOne, 11 * kOne, 12 * kOne}));

    // Order x, y, z from identity: 90 about x then 90 about y.
    m = numbered();
    tl::op_rotate3d(m.data(), 900, 900, 0, 0);
    EXPECT_EQ(m, (Record{0, kOne, 0, 4 * kOne, 0, 0, -kOne, 8 * kOne, -kOne, 0, 0, 12 * kOne}));

    // Each entry goes through fixmul: 30 degrees turns (1, 0) into (56756, 32768).
    tl::op_rotate3d(m.data(), 0, 0, 0, 0);
    tl::op_rotate3d(m.data(), 0, 0, 300, 1);
    EXPECT_EQ(m[0], 56756);
    EXPECT_EQ(m[4], 32768);
    EXPECT_EQ(m[1], -32768);
    EXPECT_EQ(m[5], 56756);
}

TEST_F(TransformRecords, MovesSetOrAddTheTranslation) {
    Record m = numbered();
    EXPECT_EQ(tl::op_move3d(m.data(), 7, 8, 9, 0), 0);
    EXPECT_EQ(m[3], 7);
    EXPECT_EQ(m[7], 8);
    EXPECT_EQ(m[11], 9);
    tl::op_move3d(m.data(), kOne, 0, 0, 1);
    tl::op_move3d(m.data(), kOne, 0, -10, 1);
    EXPECT_EQ(m[3], 7 + 131072);
    EXPECT_EQ(m[11], -1);
    EXPECT_EQ(m[0], kOne);  // rotation untouched
}

TEST_F(TransformRecords, ViewSetsTheSharedProjectionAndPointsProject) {
    EXPECT_EQ(tl::op_view3d(0, 319, 0, 199, 0), 0);
    int32_t sx, sy;
    std::memcpy(&sx, &tl_state.proj_scale_x, 4);
    std::memcpy(&sy, &tl_state.proj_scale_y, 4);
    EXPECT_EQ(sx, 40960);
    EXPECT_EQ(sy, -40960);
    EXPECT_EQ(tl_state.proj_center_x, 160);
    EXPECT_EQ(tl_state.proj_center_y, 100);

    Record m{};
    tl::op_rotate3d(m.data(), 0, 0, 0, 0);
    tl::op_move3d(m.data(), 0, 0, 10 * kOne, 0);
    const int32_t points[] = {10 * kOne, 0, 0, kOne, 0, 0, 0, 5 * kOne, 0, -10 * kOne, -10 * kOne, 10 * kOne};
    int32_t screen[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    EXPECT_EQ(tl::op_project(m.data(), points, screen, 4), 0);
    EXPECT_EQ(screen[0], 170);
    EXPECT_EQ(screen[1], 100);
    EXPECT_EQ(screen[2], 161);
    EXPECT_EQ(screen[3], 100);
    EXPECT_EQ(screen[4], 160);
    EXPECT_EQ(screen[5], 95);   // y grows downward on the screen
    EXPECT_EQ(screen[6], 155);  // twice as far: half the offset
    EXPECT_EQ(screen[7], 105);

    // Zoom shrinks the scale: (2048 - 1024) >> 4 = 64 per pixel of width.
    tl::op_view3d(10, 19, 20, 23, 1024);
    std::memcpy(&sx, &tl_state.proj_scale_x, 4);
    EXPECT_EQ(sx, 640);
    EXPECT_EQ(tl_state.proj_center_x, 15);
    EXPECT_EQ(tl_state.proj_center_y, 22);
    // n = 0 writes nothing.
    screen[0] = -7;
    tl::op_project(m.data(), points, screen, 0);
    EXPECT_EQ(screen[0], -7);
}

TEST_F(TransformRecords, PointOnTheViewersPlaneLandsOnTheCentre) {
    tl::op_view3d(0, 319, 0, 199, 0);
    Record m{};
    tl::op_rotate3d(m.data(), 0, 0, 0, 0);
    // Z4 = (Z + 0x800) >> 4 is 0 for Z = -0x800.
    const int32_t point[] = {10 * kOne, 3 * kOne, -0x800};
    int32_t screen[2] = {};
    EXPECT_EQ(tl::op_project(m.data(), point, screen, 1), 0);  // no SIGFPE
    EXPECT_EQ(screen[0], 160);
    EXPECT_EQ(screen[1], 100);
}
