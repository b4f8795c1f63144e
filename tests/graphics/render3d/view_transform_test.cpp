// The viewer and object transforms: moves, turns, pointing with its up-vector
// fallbacks, the matrix getters and setters, the viewport and behind-viewer.
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "tests/graphics/library_fixture.h"

using tl::tl_state;

namespace {

using Matrix = std::array<double, 12>;
using Row = std::array<double, 3>;

Matrix view() {
    Matrix m;
    std::copy_n(tl_state.matrix_view, 12, m.begin());
    return m;
}
Matrix combined() {
    Matrix m;
    std::copy_n(tl_state.matrix_combined, 12, m.begin());
    return m;
}
Row row(const double* m, int r) { return {m[4 * r], m[4 * r + 1], m[4 * r + 2]}; }
Row translation(const double* m) { return {m[3], m[7], m[11]}; }

constexpr Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};

testing::AssertionResult near_rows(const Row& got, const Row& want) {
    for (int k = 0; k < 3; ++k)
        if (std::fabs(got[k] - want[k]) > 1e-12)
            return testing::AssertionFailure() << "(" << got[0] << ", " << got[1] << ", " << got[2] << ") is not ("
                                               << want[0] << ", " << want[1] << ", " << want[2] << ")";
    return testing::AssertionSuccess();
}

}  // namespace

class ViewTransform : public LibraryTest {};

TEST_F(ViewTransform, AMovedViewersColumnIsItsNegatedPositionOnTheRows) {
    EXPECT_EQ(tl::op_3Dmove(1, 2, 3), 0);
    EXPECT_EQ(translation(tl_state.matrix_view), (Row{-1, -2, -3}));
    double p[6];
    EXPECT_EQ(tl::op_3Dgetpov(p, p + 1, p + 2, p + 3, p + 4, p + 5), 0);
    EXPECT_EQ((std::array<double, 6>{p[0], p[1], p[2], p[3], p[4], p[5]}), (std::array<double, 6>{1, 2, 3, 0, 0, 1}));

    // A quarter turn to the left, then a half turn: looking along +x with the
    // right axis -z; the column is each row dotted with the negated position.
    EXPECT_EQ(tl::op_3Drotateright(-900), 0);
    EXPECT_TRUE(near_rows(row(tl_state.matrix_view, 2), {-1, 0, 0}));
    tl::op_3Drotateright(1800);
    EXPECT_TRUE(near_rows(row(tl_state.matrix_view, 2), {1, 0, 0}));
    EXPECT_TRUE(near_rows(row(tl_state.matrix_view, 0), {0, 0, -1}));
    EXPECT_TRUE(near_rows(translation(tl_state.matrix_view), {3, -2, -1}));
    // Moving forward 2 moves the viewer to (3, 2, 3); right and up follow their rows.
    tl::op_3Dmoveforward(2);
    tl::op_3Dgetpov(p, p + 1, p + 2, p + 3, p + 4, p + 5);
    EXPECT_TRUE(near_rows({p[0], p[1], p[2]}, {3, 2, 3}));
    EXPECT_TRUE(near_rows(translation(tl_state.matrix_view), {3, -2, -3}));
    tl::op_3Dmoveright(1);
    tl::op_3Dmoveup(-4);
    tl::op_3Dgetpov(p, p + 1, p + 2, p + 3, p + 4, p + 5);
    EXPECT_TRUE(near_rows({p[0], p[1], p[2]}, {3, -2, 2}));
    // Viewer operations leave the combined matrix alone.
    EXPECT_EQ(combined(), kIdentity);
}

TEST_F(ViewTransform, QuarterTurnsOfEachKind) {
    struct Case {
        const char* name;
        int32_t (*turn)(int32_t);
        Row r0, r1, r2;
    };
    const Case cases[] = {
        {"roll", tl::op_3Droll, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
        {"rotateright", tl::op_3Drotateright, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
        {"rotateup", tl::op_3Drotateup, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {"rollobject", tl::op_3Drollobject, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
        {"rotaterightobject", tl::op_3Drotaterightobject, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
        {"rotateupobject", tl::op_3Drotateupobject, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tl::reset_state_to_load();
        const bool on_object = std::string(c.name).ends_with("object");
        const double* m = on_object ? tl_state.matrix_object : tl_state.matrix_view;
        EXPECT_EQ(c.turn(900), 0);
        EXPECT_EQ(row(m, 0), c.r0);
        EXPECT_EQ(row(m, 1), c.r1);
        EXPECT_EQ(row(m, 2), c.r2);
        // An object turn refreshes the combined matrix; a viewer turn does not.
        EXPECT_EQ(combined() == kIdentity, !on_object);
        // A whole turn and no turn change nothing.
        Matrix before, after;
        std::copy_n(m, 12, before.begin());
        c.turn(3600);
        c.turn(0);
        std::copy_n(m, 12, after.begin());
        EXPECT_EQ(after, before);
    }
}

TEST_F(ViewTransform, PointingAlongADirectionAndItsUpFallbacks) {
    // Straight up with the default up vector: the first two candidates vanish,
    // the z axis is used.
    EXPECT_EQ(tl::op_3Drotate(0, 1, 0), 0);
    EXPECT_EQ(row(tl_state.matrix_view, 0), (Row{-1, 0, 0}));
    EXPECT_EQ(row(tl_state.matrix_view, 1), (Row{0, 0, 1}));
    EXPECT_EQ(row(tl_state.matrix_view, 2), (Row{0, 1, 0}));
    // The up vector along the direction, not along y: the y axis is used.
    tl::op_3Dupvector(2, 0, 0);
    EXPECT_EQ(tl_state.up_vector[0], 2.0);  // stored as passed
    EXPECT_EQ(tl::op_3Drotate(5, 0, 0), 0);
    EXPECT_EQ(row(tl_state.matrix_view, 0), (Row{0, 0, -1}));
    EXPECT_EQ(row(tl_state.matrix_view, 1), (Row{0, 1, 0}));
    EXPECT_EQ(row(tl_state.matrix_view, 2), (Row{1, 0, 0}));
    // An ordinary direction: the up vector made perpendicular to it.
    tl::op_3Dupvector(0, 1, 0);
    tl::op_3Drotate(0, 1, 1);
    const double h = std::sqrt(0.5);
    EXPECT_TRUE(near_rows(row(tl_state.matrix_view, 2), {0, h, h}));
    EXPECT_TRUE(near_rows(row(tl_state.matrix_view, 1), {0, h, -h}));
    EXPECT_TRUE(near_rows(row(tl_state.matrix_view, 0), {1, 0, 0}));

    // Degenerate directions and axes change nothing.
    tl::op_3Dmove(1, 2, 3);
    const Matrix before = view();
    EXPECT_EQ(tl::op_3Drotate(0, 0, 0.0005), -1);  // squared length 2.5e-7
    EXPECT_EQ(tl::op_3Dlookat(4, 4, 4, 4, 4, 4.0005), -1);
    EXPECT_EQ(tl::op_3Daxisangle(0, 0.0005, 0, 900), -1);
    EXPECT_EQ(tl::op_3Drotateobject(0, 0, 0), -1);
    EXPECT_EQ(tl::op_3Daxisangleobject(0, 0, 0, 900), -1);
    EXPECT_EQ(view(), before);
    EXPECT_EQ(combined(), kIdentity);

    // Look-at: pointed at the target, placed at the eye.
    EXPECT_EQ(tl::op_3Dlookat(0, 0, -10, 0, 0, 0), 0);
    EXPECT_TRUE(near_rows(row(tl_state.matrix_view, 2), {0, 0, 1}));
    EXPECT_TRUE(near_rows(translation(tl_state.matrix_view), {0, 0, 10}));
}

TEST_F(ViewTransform, AxisAngleAndThreeAngles) {
    // About z by a quarter turn, with an axis of any length: as a roll.
    EXPECT_EQ(tl::op_3Daxisangle(0, 0, 5, 900), 0);
    EXPECT_EQ(row(tl_state.matrix_view, 0), (Row{0, 1, 0}));
    EXPECT_EQ(row(tl_state.matrix_view, 1), (Row{-1, 0, 0}));
    EXPECT_EQ(row(tl_state.matrix_view, 2), (Row{0, 0, 1}));
    // About (1, 1, 1) by 120 degrees the axes go round: x -> y -> z.
    tl::op_3Daxisangleobject(1, 1, 1, 1200);
    EXPECT_TRUE(near_rows(row(tl_state.matrix_object, 0), {0, 1, 0}));
    EXPECT_TRUE(near_rows(row(tl_state.matrix_object, 1), {0, 0, 1}));
    EXPECT_TRUE(near_rows(row(tl_state.matrix_object, 2), {1, 0, 0}));

    EXPECT_EQ(tl::op_3Dpov(1, 2, 3, 0, 0, 0), 0);
    EXPECT_EQ(view(), (Matrix{1, 0, 0, -1, 0, 1, 0, -2, 0, 0, 1, -3}));
    // Rx(90): row 1 = (0, 0, -1), row 2 = (0, 1, 0); then Ry and Rz in that order.
    tl::op_3Dpov(0, 0, 0, 900, 0, 0);
    EXPECT_EQ(view(), (Matrix{1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0}));
    tl::op_3Dsetobject(4, 5, 6, 0, 900, 900);  // Ry(90) Rz(90): rows (0,0,1), (1,0,0), (0,1,0)
    EXPECT_TRUE(near_rows(row(tl_state.matrix_object, 0), {0, 0, 1}));
    EXPECT_TRUE(near_rows(row(tl_state.matrix_object, 1), {1, 0, 0}));
    EXPECT_TRUE(near_rows(row(tl_state.matrix_object, 2), {0, 1, 0}));
    EXPECT_EQ(translation(tl_state.matrix_object), (Row{4, 5, 6}));
    EXPECT_EQ((Row{tl_state.object_position[0], tl_state.object_position[1], tl_state.object_position[2]}),
              (Row{4, 5, 6}));
}

TEST_F(ViewTransform, ObjectOperationsRefreshTheCombinedMatrix) {
    tl::op_3Dmove(0, 0, -5);
    EXPECT_EQ(combined(), kIdentity);  // not yet
    tl::op_3Dmoveobject(1, 2, 3);
    EXPECT_EQ(combined(), (Matrix{1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 8}));
    // Moves along the object's own rows, with the viewer's formula.
    tl::op_3Dmoveforwardobject(2);
    tl::op_3Dmoverightobject(1);
    tl::op_3Dmoveupobject(-1);
    EXPECT_EQ(translation(tl_state.matrix_object), (Row{0, 3, 1}));
    EXPECT_EQ(tl_state.object_position[1], 3.0);
    EXPECT_EQ(combined()[11], 6.0);
    // The combined matrix is view x object.
    tl::op_3Drotate(1, 0, 0);
    tl::op_3Drollobject(300);
    const double* v = tl_state.matrix_view;
    const double* o = tl_state.matrix_object;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) {
            double sum = j == 3 ? v[4 * i + 3] : 0;
            for (int k = 0; k < 3; ++k) sum += v[4 * i + k] * o[4 * k + j];
            EXPECT_NEAR(tl_state.matrix_combined[4 * i + j], sum, 1e-12) << i << "," << j;
        }
}

TEST_F(ViewTransform, GettersAndSettersBySelector) {
    tl::op_3Dpov(1, 2, 3, 100, 200, 300);
    tl::op_3Dsetobject(4, 5, 6, 400, 500, 600);
    Matrix m;
    // Selector 0 and 3: rotation with translation 0; 1 and 4: identity with translation.
    tl::op_3Dgetmatrix(m.data(), 1);
    EXPECT_EQ(m, (Matrix{1, 0, 0, 4, 0, 1, 0, 5, 0, 0, 1, 6}));
    tl::op_3Dgetmatrix(m.data(), 4);
    EXPECT_EQ(m, (Matrix{1, 0, 0, -1, 0, 1, 0, -2, 0, 0, 1, -3}));
    tl::op_3Dgetmatrix(m.data(), 3);
    EXPECT_EQ(translation(m.data()), (Row{0, 0, 0}));
    EXPECT_EQ(row(m.data(), 2), row(tl_state.matrix_view, 2));
    m.fill(7);
    EXPECT_EQ(tl::op_3Dgetmatrix(m.data(), 7), 0);
    EXPECT_EQ(m, (Matrix{7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7}));

    // A get followed by a set of the same selector (flag 1) restores what that
    // selector covers, after the state was changed in just that part.
    const std::function<void()> change[7] = {
        [] { tl::op_3Drollobject(123); },
        [] { tl::op_3Dmoveobject(9, 9, 9); },
        [] { tl::op_3Dsetobject(7, 7, 7, 1, 2, 3); },
        [] { tl::op_3Droll(123); },
        [] { tl::op_3Dmove(9, 9, 9); },
        [] { tl::op_3Dpov(7, 7, 7, 1, 2, 3); },
        [] {
            const Matrix other = {2, 0, 0, 1, 0, 2, 0, 1, 0, 0, 2, 1};
            tl::op_3Dsetmatrix(other.data(), 6, 0);
        },
    };
    for (int32_t selector = 0; selector <= 6; ++selector) {
        SCOPED_TRACE(selector);
        const Matrix v0 = view(), c0 = combined();
        Matrix o0, got;
        std::copy_n(tl_state.matrix_object, 12, o0.begin());
        tl::op_3Dgetmatrix(got.data(), selector);
        change[selector]();
        Matrix changed_object;
        std::copy_n(tl_state.matrix_object, 12, changed_object.begin());
        EXPECT_TRUE(view() != v0 || changed_object != o0 || combined() != c0);
        EXPECT_EQ(tl::op_3Dsetmatrix(got.data(), selector, 1), 0);
        Matrix o1;
        std::copy_n(tl_state.matrix_object, 12, o1.begin());
        EXPECT_EQ(view(), v0);
        EXPECT_EQ(o1, o0);
        EXPECT_EQ(combined(), c0);
    }

    // Selector 4 with flag 1: the view translation is derived from the entries.
    tl::reset_state_to_load();
    Matrix t = kIdentity;
    t[3] = 5, t[7] = 6, t[11] = 7;
    tl::op_3Dsetmatrix(t.data(), 4, 1);
    EXPECT_EQ(translation(tl_state.matrix_view), (Row{5, 6, 7}));
    EXPECT_EQ(translation(tl_state.matrix_combined), (Row{5, 6, 7}));
    // Flag 0: only the copy; the object's column waits for a derivation.
    tl::op_3Dsetmatrix(t.data(), 1, 0);
    EXPECT_EQ(tl_state.object_position[2], 7.0);
    EXPECT_EQ(translation(tl_state.matrix_object), (Row{0, 0, 0}));
    tl::op_3Dsetmatrix(t.data(), 1, 1);
    EXPECT_EQ(translation(tl_state.matrix_object), (Row{5, 6, 7}));
    EXPECT_EQ(translation(tl_state.matrix_combined), (Row{10, 12, 14}));
    // The whole-matrix selectors keep their translation and leave the positions.
    Matrix whole = {0, 1, 0, 9, -1, 0, 0, 8, 0, 0, 1, 7};
    tl::op_3Dsetmatrix(whole.data(), 2, 1);
    EXPECT_EQ(translation(tl_state.matrix_object), (Row{9, 8, 7}));
    EXPECT_EQ(tl_state.object_position[0], 5.0);
    tl::op_3Dsetmatrix(whole.data(), 6, 1);
    EXPECT_EQ(combined(), whole);
}

TEST_F(ViewTransform, ViewportScalesAndCentre) {
    EXPECT_EQ(tl::op_3Dviewport(0, 639, 0, 479, 1.0), 0);
    EXPECT_EQ(tl_state.proj_scale_x, 640.0);
    EXPECT_EQ(tl_state.proj_scale_y, -640.0);
    EXPECT_EQ(tl_state.proj_center_x, 320);
    EXPECT_EQ(tl_state.proj_center_y, 240);
    // Odd sizes: both scales from the width; the centres shift down.
    tl::op_3Dviewport(10, 20, 5, 9, 0.5);
    EXPECT_EQ(tl_state.proj_scale_x, 5.5);
    EXPECT_EQ(tl_state.proj_scale_y, -5.5);
    EXPECT_EQ(tl_state.proj_center_x, 15);
    EXPECT_EQ(tl_state.proj_center_y, 7);
    EXPECT_EQ(tl::op_3Dsetzclip(0.25, 50), 0);
    EXPECT_EQ(tl_state.zclip_near, 0.25);
    EXPECT_EQ(tl_state.zclip_far, 50.0);
}

TEST_F(ViewTransform, BehindTheViewer) {
    tl::op_3Dmove(0, 0, 5);
    EXPECT_EQ(tl::op_3Dbehindviewer(0, 0, 6, 1.0), 0);  // exactly at the threshold depth
    EXPECT_EQ(tl::op_3Dbehindviewer(0, 0, 5.5, 1.0), 1);
    EXPECT_EQ(tl::op_3Dbehindviewer(3, 4, 10, 1.0), 0);
    EXPECT_EQ(tl::op_3Dbehindviewer(0, 0, 6, std::numeric_limits<double>::quiet_NaN()), 1);
}

TEST_F(ViewTransform, TheBlockHasItsLoadValuesAndStartUpLeavesIt) {
    EXPECT_EQ(tl_state.zclip_far, 1000.0);
    EXPECT_EQ(tl_state.zclip_near, 1.0);
    EXPECT_EQ(view(), kIdentity);
    EXPECT_EQ(combined(), kIdentity);
    EXPECT_EQ((Row{tl_state.up_vector[0], tl_state.up_vector[1], tl_state.up_vector[2]}), (Row{0, 1, 0}));
    EXPECT_EQ(tl_state.render_flags, 0);
    EXPECT_EQ(tl_state.texture_state[3], 32);  // the perspective span
    tl::op_3Dmove(1, 2, 3);
    tl::op_3Dsetzclip(2, 20);
    tl::op_vbfin();
    tl::op_vbinit();
    EXPECT_EQ(translation(tl_state.matrix_view), (Row{-1, -2, -3}));
    EXPECT_EQ(tl_state.zclip_far, 20.0);
}
