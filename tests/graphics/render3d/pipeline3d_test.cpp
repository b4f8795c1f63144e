// The 3D drawing operations: the near clip and what it carries, projection,
// object space after a viewer change, and the 2D fill each render state picks.
#include <cmath>
#include <cstring>
#include <vector>

#include "tests/graphics/drawing_kit.h"

using drawing::Picture;
using drawing::PixelSet;
using drawing::snapshot;
using tl::tl_state;

namespace {

enum Bits : int32_t { kPerspective = 1, kWireframe = 2, kZBuffer = 4, kZClip = 8 };

std::vector<int32_t> projected(const std::vector<double>& view) {
    std::vector<int32_t> screen(view.size() / 3 * 2);
    tl::op_3Dproject(view.data(), screen.data(), static_cast<int32_t>(view.size() / 3));
    return screen;
}

}  // namespace

class Pipeline3D : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        open(32, 32, 32, 0xFFFFFF);
        tl::op_3Dviewport(0, 31, 0, 31, 1.0);  // scales 32 and -32, centre (16, 16)
        m_zbuffer = tl::op_zballoc(32, 32);
        tl::op_zbopen(m_zbuffer);
    }
    void TearDown() override {
        tl::op_zbfree(m_zbuffer);
        DrawingTest::TearDown();
    }
    // What one drawing does to a cleared buffer and z-buffer.
    template <typename F>
    PixelSet drawn(int32_t flags, F&& draw) {
        tl::op_erase();
        tl::op_zbopen(m_zbuffer);
        tl::op_3Drenderstate(flags);
        const Picture before = snapshot();
        draw();
        return drawing::changed(before, snapshot());
    }
    int32_t m_zbuffer = 0;
};

TEST_F(Pipeline3D, NearClipVertexCounts) {
    struct Case {
        const char* name;
        std::vector<double> in;
        int32_t count;
    };
    const Case cases[] = {
        {"one vertex behind the plane", {0, 0, 0.5, 4, 0, 5, 0, 4, 5}, 4},
        {"beyond the far plane", {0, 0, 2000, 1, 0, 2000, 0, 1, 2000}, 0},
        {"partly beyond it: not clipped there", {0, 0, 10, 1, 0, 2000, 0, 1, 2000}, 3},
        {"on the near plane", {0, 0, 1, 1, 0, 1, 0, 1, 1}, 0},
        {"two vertices behind the viewer", {-1, -1, -2, 1, -1, -2, 1, 1, 3, -1, 1, 3}, 4},
        {"wholly visible", {0, 0, 2, 1, 0, 3, 0, 1, 4}, 3},
        {"one vertex", {0, 0, 5}, 0},
    };
    for (const Case& c : cases) {
        std::vector<double> out(2 * c.in.size());
        EXPECT_EQ(tl::op_3Dzclip(c.in.data(), out.data(), static_cast<int32_t>(c.in.size() / 3)), c.count) << c.name;
    }
    // The cut vertices lie exactly on the plane, where the edges cross it.
    const std::vector<double> triangle = {0, 0, 0.5, 4, 0, 5, 0, 4, 5};
    std::vector<double> out(18);
    tl::op_3Dzclip(triangle.data(), out.data(), 3);
    EXPECT_EQ(out[2], 1.0);
    EXPECT_EQ(out[5], 1.0);
    EXPECT_DOUBLE_EQ(out[1], 4 - 4 * (4 / 4.5));  // from (0, 4, 5) towards (0, 0, 0.5)
    EXPECT_DOUBLE_EQ(out[3], 4 * (0.5 / 4.5));    // from (0, 0, 0.5) towards (4, 0, 5)
    EXPECT_EQ(std::vector<double>(out.begin() + 6, out.begin() + 12), (std::vector<double>{4, 0, 5, 0, 4, 5}));
}

TEST_F(Pipeline3D, TheNearClipCarriesColoursAndTextureCoordinates) {
    // The plane halfway along the first edge of each cut: t = 1/2.
    const std::vector<double> in = {0, 0, 0, 0, 0, 2, 1, 0, 2};
    std::vector<double> out(18);
    const uint8_t colours[9] = {0, 255, 10, 255, 0, 11, 9, 9, 9};
    uint8_t out_colours[18] = {};
    ASSERT_EQ(tl::op_3Dzcliprgb(in.data(), out.data(), colours, out_colours, 3), 4);
    // Cut from (1, 0, 2) to (0, 0, 0) at t = 1/2, then from (0, 0, 0) to (0, 0, 2).
    // Each byte: previous + round(t x difference), ties to even (9 - 4.5 gives 5).
    EXPECT_EQ((std::vector<uint8_t>(out_colours, out_colours + 12)),
              (std::vector<uint8_t>{5, 132, 9, 128, 127, 10, 255, 0, 11, 9, 9, 9}));
    const int32_t ints[6] = {0, 5, 5, 0, 9, 3};
    int32_t out_ints[12] = {};
    tl::op_3Dzcliptm(in.data(), out.data(), ints, out_ints, 3);
    EXPECT_EQ((std::vector<int32_t>(out_ints, out_ints + 8)), (std::vector<int32_t>{4, 4, 2, 2, 5, 0, 9, 3}));
    tl::op_tmunits(1);
    float floats[6] = {0, 1, 1, 0, 3, 0.5f};
    int32_t words[6], out_words[12];
    std::memcpy(words, floats, sizeof words);
    tl::op_3Dzcliptm(in.data(), out.data(), words, out_words, 3);
    float got[8];
    std::memcpy(got, out_words, sizeof got);
    EXPECT_EQ((std::vector<float>(got, got + 4)), (std::vector<float>{1.5f, 0.75f, 0.5f, 0.5f}));
}

TEST_F(Pipeline3D, ProjectionRoundsHalvesToEven) {
    tl::op_3Dviewport(0, 639, 0, 479, 1.0);
    const std::vector<double> point = {1, 1, 2};
    EXPECT_EQ(projected(point), (std::vector<int32_t>{640, -80}));
    tl::op_3Dviewport(0, 0, 0, 0, 1.0);  // scales 1 and -1, centre (0, 0)
    EXPECT_EQ(projected({2.5, 3.5, 1, -0.5, 1.5, 1, 5, 0, 2}), (std::vector<int32_t>{2, -4, 0, -2, 2, 0}));
    int32_t untouched[2] = {7, 7};
    tl::op_3Dproject(point.data(), untouched, 0);
    EXPECT_EQ(untouched[0], 7);
}

TEST_F(Pipeline3D, ObjectSpaceUsesTheCombinedMatrixOfTheLastObjectOperation) {
    const double p[3] = {1, 2, 3};
    double out[3];
    tl::op_3Dmove(0, 0, -5);
    tl::op_3Dtransform(p, out, 1);
    EXPECT_EQ((std::vector<double>(out, out + 3)), (std::vector<double>{1, 2, 8}));
    tl::op_3Dtransformobject(p, out, 1);
    EXPECT_EQ((std::vector<double>(out, out + 3)), (std::vector<double>{1, 2, 3}));
    tl::op_3Dmoveobject(0, 0, 0);
    tl::op_3Dtransformobject(p, out, 1);
    EXPECT_EQ((std::vector<double>(out, out + 3)), (std::vector<double>{1, 2, 8}));
}

TEST_F(Pipeline3D, EachRenderStateDrawsWithItsFill) {
    // A square facing the viewer at depth 4, listed so that its screen points
    // pass the flat fill's cull test, and the same square the other way round.
    const std::vector<double> front = {-1, -1, 4, -1, 1, 4, 1, 1, 4, 1, -1, 4};
    const std::vector<double> back = {-1, -1, 4, 1, -1, 4, 1, 1, 4, -1, 1, 4};
    const std::vector<int32_t> screen = projected(front);
    EXPECT_EQ(screen, (std::vector<int32_t>{8, 24, 8, 8, 24, 8, 24, 24}));
    const PixelSet filled = drawn(0, [&] { tl::op_polyfill(screen.data(), nullptr, 4); });
    const PixelSet outline = drawn(0, [&] { tl::op_polyline(screen.data(), 4); });
    const auto polygon = [](const std::vector<double>& v) { return [&v] { tl::op_3Dpolygon(v.data(), 4); }; };

    EXPECT_EQ(drawn(0, polygon(front)), filled);
    EXPECT_TRUE(drawn(0, polygon(back)).empty());  // culled
    EXPECT_EQ(drawn(kZBuffer, polygon(back)), filled);
    EXPECT_NE(tl_state.zb_entries[16 * 32 + 16], 0u);
    EXPECT_EQ(drawn(kWireframe, polygon(back)), outline);
    EXPECT_EQ(drawn(kWireframe | kZBuffer, polygon(back)), outline);
    EXPECT_TRUE(drawn(kZClip, [&] { tl::op_3Dpolygon(front.data(), 1); }).empty());

    // Shaded and textured polygons cull by the fill itself unless z-buffered.
    const std::vector<uint8_t> colours(12, 200);
    const uint8_t texels[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    tl::op_texture(texels, 2);
    const int32_t coords[8] = {0, 0, 0, 1, 1, 1, 1, 0};
    for (const int32_t perspective : {0, int32_t{kPerspective}}) {
        EXPECT_EQ(drawn(perspective, [&] { tl::op_3Dshade(front.data(), colours.data(), 4); }), filled);
        EXPECT_TRUE(drawn(perspective, [&] { tl::op_3Dshade(back.data(), colours.data(), 4); }).empty());
        EXPECT_EQ(drawn(perspective | kZBuffer, [&] { tl::op_3Dshade(back.data(), colours.data(), 4); }), filled);
        EXPECT_EQ(drawn(perspective, [&] { tl::op_3Dtexturemap(front.data(), coords, 4); }), filled);
        EXPECT_TRUE(drawn(perspective, [&] { tl::op_3Dtexturemap(back.data(), coords, 4); }).empty());
        EXPECT_EQ(drawn(perspective | kZBuffer, [&] { tl::op_3Dtexturemap(back.data(), coords, 4); }), filled);
    }
    // Object space goes through the combined matrix.
    tl::op_3Dmoveobject(0, 0, 4);
    const std::vector<double> at_origin = {-1, -1, 0, -1, 1, 0, 1, 1, 0, 1, -1, 0};
    EXPECT_EQ(drawn(0, [&] { tl::op_3Dpolygonobject(at_origin.data(), 4); }), filled);
    EXPECT_EQ(drawn(0, [&] { tl::op_3Dshadeobject(at_origin.data(), colours.data(), 4); }), filled);
    EXPECT_EQ(drawn(0, [&] { tl::op_3Dtexturemapobject(at_origin.data(), coords, 4); }), filled);
}

TEST_F(Pipeline3D, TheZClipBitCutsPolygonsAndLines) {
    // A floor running from behind the viewer to depth 9: only its visible part.
    const std::vector<double> floor_quad = {-2, -1, -3, -2, -1, 9, 2, -1, 9, 2, -1, -3};
    std::vector<double> cut(24);
    const int32_t m = tl::op_3Dzclip(floor_quad.data(), cut.data(), 4);
    ASSERT_EQ(m, 4);
    cut.resize(3 * m);
    const std::vector<int32_t> screen = projected(cut);
    const PixelSet expected = drawn(0, [&] { tl::op_polyfill(screen.data(), nullptr, -m); });
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(drawn(kZClip, [&] { tl::op_3Dpolygon(floor_quad.data(), 4); }), expected);
    // Beyond the far plane or behind the near one: nothing.
    tl::op_3Dsetzclip(1, 8);
    const std::vector<double> distant = {-1, -1, 9, -1, 1, 9, 1, 1, 9};
    EXPECT_TRUE(drawn(kZClip, [&] { tl::op_3Dpolygon(distant.data(), 3); }).empty());
    tl::op_3Dsetzclip(1, 1000);

    // A line from behind the viewer: its hidden end is moved onto the plane;
    // the polygon offsets are not applied.
    tl::op_polyoff(5, 5);
    const double a[3] = {0, 0, -1}, b[3] = {1, 1, 4};
    const double on_plane[3] = {0.4, 0.4, 1};  // two fifths of the way
    std::vector<int32_t> ends = projected({on_plane[0], on_plane[1], on_plane[2], b[0], b[1], b[2]});
    const PixelSet line = drawn(0, [&] {
        tl::op_move(ends[0], ends[1]);
        tl::op_draw(ends[2], ends[3]);
    });
    EXPECT_EQ(drawn(kZClip, [&] { tl::op_3Dline(a[0], a[1], a[2], b[0], b[1], b[2]); }), line);
    EXPECT_EQ(tl_state.xpos, ends[2]);
    // Wholly behind the plane: nothing.
    EXPECT_TRUE(drawn(kZClip, [&] { tl::op_3Dline(0, 0, -1, 1, 1, 0.5); }).empty());
    // Z-buffered, behind a nearer wall: hidden.
    const std::vector<double> wall = {-4, -4, 2, -4, 4, 2, 4, 4, 2, 4, -4, 2};
    const PixelSet hidden = drawn(kZBuffer, [&] {
        tl::op_3Dpolygon(wall.data(), 4);
        const Picture with_wall = snapshot();
        tl::op_setcolor(0x00FF00);
        tl::op_3Dline(-1, 0, 6, 1, 0, 6);
        EXPECT_EQ(snapshot().values, with_wall.values);
        tl::op_3Dline(-1, 0, 1.5, 1, 0, 1.5);
        EXPECT_NE(snapshot().values, with_wall.values);
    });
    EXPECT_FALSE(hidden.empty());
    tl::op_polyoff(0, 0);
}

TEST_F(Pipeline3D, PolygonsOfManyVerticesDraw) {
    // 1,000 vertices: more than a fixed work area of 10,240 bytes could hold.
    std::vector<double> circle;
    for (int i = 0; i < 1000; ++i) {
        const double a = -2 * M_PI * i / 1000;
        circle.insert(circle.end(), {2 * std::cos(a), 2 * std::sin(a), 5});
    }
    const std::vector<int32_t> screen = projected(circle);
    const PixelSet expected = drawn(0, [&] { tl::op_polyfill(screen.data(), nullptr, 1000); });
    EXPECT_GT(expected.size(), 300u);
    EXPECT_EQ(drawn(kZBuffer, [&] { tl::op_3Dpolygon(circle.data(), 1000); }), expected);
    EXPECT_EQ(drawn(kZClip | kZBuffer, [&] { tl::op_3Dpolygon(circle.data(), 1000); }), expected);
    const std::vector<uint8_t> colours(3000, 99);
    EXPECT_EQ(drawn(kZClip | kZBuffer, [&] { tl::op_3Dshade(circle.data(), colours.data(), 1000); }), expected);
}
