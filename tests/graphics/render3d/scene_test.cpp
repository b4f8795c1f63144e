// A small scene through the whole pipeline: a turned cube of six textured,
// z-buffered faces drawn in an order that needs the z-buffer, compared with
// the picture stored beside the tests.
#include <cstdio>
#include <string>
#include <vector>

#include "tests/graphics/drawing_kit.h"

namespace {

constexpr int kSize = 96;

// A 16 x 16 checker of a face's colour and a darker shade, with a light border.
std::vector<uint8_t> face_texture(uint32_t rgb) {
    std::vector<uint8_t> t;
    for (int v = 0; v < 16; ++v)
        for (int u = 0; u < 16; ++u) {
            const bool border = u == 0 || v == 0 || u == 15 || v == 15;
            const bool dark = ((u / 4) + (v / 4)) % 2 == 1;
            const uint32_t c = border ? 0xF0F0F0 : dark ? (rgb >> 1) & 0x7F7F7F : rgb;
            t.insert(t.end(), {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c >> 16)});
        }
    return t;
}

}  // namespace

class Scene : public DrawingTest {};

TEST_F(Scene, ATexturedZBufferedCube) {
    if (!drawing::png_supported()) GTEST_SKIP() << "built without libpng: the stored picture cannot be read";
    open(32, kSize, kSize, 0x203040);
    tl::op_fillpage();
    const int32_t zbuffer = tl::op_zballoc(kSize, kSize);
    tl::op_zbopen(zbuffer);
    tl::op_3Dviewport(0, kSize - 1, 0, kSize - 1, 1.0);
    tl::op_3Dmove(0, 0, -1);
    tl::op_3Dsetobject(0, 0, 3, 250, 400, 100);
    tl::op_3Drenderstate(1 | 4 | 8);  // perspective, z-buffer, near clip
    tl::op_zbframe();

    // Faces as corner lists of a cube of side 1.6 about the object's origin;
    // the far faces come last, so only the z-buffer keeps them behind.
    const double s = 0.8;
    const double faces[6][12] = {
        {-s, -s, -s, s, -s, -s, s, s, -s, -s, s, -s},  // front (z -)
        {-s, -s, -s, -s, s, -s, -s, s, s, -s, -s, s},  // left
        {-s, s, -s, s, s, -s, s, s, s, -s, s, s},      // top
        {-s, -s, s, s, -s, s, s, s, s, -s, s, s},      // back
        {s, -s, -s, s, s, -s, s, s, s, s, -s, s},      // right
        {-s, -s, -s, s, -s, -s, s, -s, s, -s, -s, s},  // bottom
    };
    const uint32_t colours[6] = {0xD04040, 0x40C040, 0x4060E0, 0xE0C040, 0xC040C0, 0x40C0C0};
    const int32_t coords[8] = {0, 0, 15, 0, 15, 15, 0, 15};
    for (int f = 0; f < 6; ++f) {
        const std::vector<uint8_t> texture = face_texture(colours[f]);
        tl::op_texture(texture.data(), 16);
        tl::op_3Dtexturemapobject(faces[f], coords, 4);
    }
    tl::op_zbfree(zbuffer);
    EXPECT_TRUE(drawing::matches_png(SEDTRACE_TEST_DATA_DIR "/graphics/textured_cube.png"));
}
