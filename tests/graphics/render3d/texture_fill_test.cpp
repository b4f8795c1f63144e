// Texture mapping: the texture table, affine fills pixel by pixel, perspective
// fills against a reference computed in the same order, transparency, the
// coordinate units, and reads that never leave the texels the vertices name.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "graphics/render3d/texture_state.h"
#include "tests/graphics/drawing_kit.h"

using drawing::Picture;
using drawing::PixelSet;
using drawing::snapshot;
using tl::tl_state;

namespace {

int texel_bytes(int depth) { return depth == 8 ? 1 : depth == 16 ? 2 : 3; }

// A texture whose texel (u, v) holds a value naming it, never 0 and never with
// a byte 0xEE (the guard value around it).
struct Texture {
    int width, height, depth;
    std::vector<uint8_t> memory;  // guard, texels, guard
    static constexpr size_t kGuard = 256;

    Texture(int w, int h, int d) : width(w), height(h), depth(d) {
        memory.assign(2 * kGuard + static_cast<size_t>(w) * h * texel_bytes(d), 0xEE);
        for (int v = 0; v < h; ++v)
            for (int u = 0; u < w; ++u) set(u, v, value(u, v));
    }
    uint32_t value(int u, int v) const {
        if (depth == 8) return static_cast<uint32_t>(1 + v * width + u) & 0x7F;
        if (depth == 16) return 0x0101 + static_cast<uint32_t>(v) * 0x100 + static_cast<uint32_t>(u);
        return 0x010101 + (static_cast<uint32_t>(v) << 16) + (static_cast<uint32_t>(u) << 8);
    }
    void set(int u, int v, uint32_t value) {
        uint8_t* p = texels() + (static_cast<size_t>(v) * width + u) * texel_bytes(depth);
        for (int k = 0; k < texel_bytes(depth); ++k) p[k] = static_cast<uint8_t>(value >> (8 * k));
    }
    uint8_t* texels() { return memory.data() + kGuard; }
    void make_current() { tl::op_texture(texels(), width); }
};

constexpr uint32_t kMarker = 0xEEEEEE;

// A screen quad and its texture coordinates, vertex by vertex.
struct Mapped {
    std::vector<int32_t> screen, coords;
    std::vector<double> view;
    int32_t n() const { return static_cast<int32_t>(screen.size() / 2); }
};

enum class Fill { affine, affine_z, perspective, perspective_z };
constexpr Fill kFills[] = {Fill::affine, Fill::affine_z, Fill::perspective, Fill::perspective_z};

void draw(Fill fill, const Mapped& m) {
    switch (fill) {
        case Fill::affine: tl::op_texmap(m.screen.data(), m.coords.data(), m.n()); break;
        case Fill::affine_z: tl::op_texmapz(m.screen.data(), m.coords.data(), m.view.data(), m.n()); break;
        case Fill::perspective: tl::op_texmapp(m.screen.data(), m.coords.data(), m.view.data(), m.n()); break;
        case Fill::perspective_z: tl::op_texmappz(m.screen.data(), m.coords.data(), m.view.data(), m.n()); break;
    }
}
bool z_buffered(Fill f) { return f == Fill::affine_z || f == Fill::perspective_z; }

int32_t float_word(float f) {
    int32_t w;
    std::memcpy(&w, &f, 4);
    return w;
}

}  // namespace

class TextureFill : public DrawingTest {
protected:
    void open_with_zbuffer(int depth, int w, int h) {
        open(depth, w, h, 0);
        tl::op_zbfree(m_zbuffer);
        m_zbuffer = tl::op_zballoc(w, h);
        tl::op_zbopen(m_zbuffer);
    }
    void TearDown() override {
        tl::op_zbfree(m_zbuffer);
        DrawingTest::TearDown();
    }
    uint32_t entry(int x, int y) const {
        return tl_state.zb_entries[static_cast<size_t>(tl_state.maxy - y) * tl_state.width + x];
    }
    int32_t m_zbuffer = 0;
};

TEST_F(TextureFill, TheTextureTable) {
    uint8_t t[5][4] = {};
    const int32_t* words = tl_state.texture_state;
    const auto current = [&] { return tl::texture_address(words[tl::kTextureCurrent]); };
    // No table yet.
    EXPECT_EQ(tl::op_tmdefine(t[0], 4, 0), -1);
    EXPECT_EQ(tl::op_tmselect(0), 0);
    EXPECT_EQ(tl::op_tmfree(0), 0);
    for (const int32_t bad : {0, -5, INT32_MAX, INT32_MAX / 16 + 1}) EXPECT_EQ(tl::op_tminit(bad), -1) << bad;

    ASSERT_EQ(tl::op_tminit(4), 0);
    EXPECT_EQ(words[tl::kTextureTableSize], 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tl::op_tmdefine(t[i], 10 + i, 100 + i), i);
    EXPECT_EQ(tl::op_tmdefine(t[4], 1, 1), -1);
    tl::op_tmfree(1);
    EXPECT_EQ(tl::op_tmdefine(t[4], 7, 70), 1);

    tl::op_texture(t[0], 3);
    EXPECT_EQ(current(), t[0]);
    EXPECT_EQ(tl::op_tmselect(1), 0);
    EXPECT_EQ(current(), t[4]);
    EXPECT_EQ(words[tl::kTextureWidth], 7);
    EXPECT_EQ(words[tl::kTextureExtra], 70);
    // A free slot or an index past the table leaves the current texture.
    tl::op_tmfree(3);
    for (const int32_t index : {3, 4, -1, 1000}) {
        tl::op_tmselect(index);
        EXPECT_EQ(current(), t[4]) << index;
    }
    // Freeing the slot keeps the texture it made current.
    tl::op_tmfree(-1);
    EXPECT_EQ(current(), t[4]);
    EXPECT_EQ(tl::op_tmdefine(t[2], 1, 1), 0);
    tl::op_tmfree(99);
    EXPECT_EQ(tl::op_tmdefine(t[3], 1, 1), 1);
    // The settings.
    EXPECT_EQ(words[tl::kTextureSpan], 32);
    tl::op_tmspan(8), tl::op_tmtransparency(1), tl::op_tmunits(1);
    EXPECT_EQ(words[tl::kTextureSpan], 8);
    EXPECT_EQ(words[tl::kTextureTransparency], 1);
    EXPECT_EQ(words[tl::kTextureUnits], 1);
    EXPECT_EQ(tl::op_tmevict(), 0);
    // The library's end frees the table.
    tl::op_vbfin();
    EXPECT_EQ(words[tl::kTextureTable], 0);
    EXPECT_EQ(tl::op_tmdefine(t[0], 1, 1), -1);
    tl::op_vbinit();
}

TEST_F(TextureFill, AffineFillsPixelByPixel) {
    // An 8 x 8 texture on an 8 x 8 square, coordinates 0..7 at the corners:
    // columns are sampled at pixel centres (u = 0.9375 + 0.875 x), rows on the
    // rows themselves (v = 0.5 + 0.875 y), so rows 4 and 5 both show row 4.
    const int rows[8] = {0, 1, 2, 3, 4, 4, 5, 6};
    const Mapped square{{0, 0, 8, 0, 8, 8, 0, 8}, {0, 0, 7, 0, 7, 7, 0, 7}, std::vector<double>(12, 2.0)};
    const Mapped triangle{{0, 0, 8, 0, 0, 8}, {0, 0, 7, 0, 0, 7}, std::vector<double>(9, 2.0)};
    for (const int depth : drawing::kDepths) {
        start(32);
        open_with_zbuffer(depth, 16, 12);
        Texture texture(8, 8, depth);
        texture.make_current();
        for (const Fill fill : {Fill::affine, Fill::affine_z}) {
            for (const bool whole : {true, false}) {
                SCOPED_TRACE(testing::Message() << depth << " bits, " << (whole ? "square" : "triangle")
                                                << (z_buffered(fill) ? ", z-buffered" : ""));
                tl::op_erase();
                tl::op_zbopen(m_zbuffer);
                const Picture before = snapshot();
                draw(fill, whole ? square : triangle);
                const Picture p = snapshot();
                PixelSet expected;
                for (int y = 0; y < 8; ++y)
                    for (int x = 0; x < (whole ? 8 : 8 - y); ++x) {
                        expected.insert({x, y});
                        EXPECT_EQ(p.at(x, y), texture.value(x, rows[y])) << x << "," << y;
                    }
                EXPECT_EQ(drawing::changed(before, p), expected);
            }
        }
        // Offset and cut on the left: the same texels where the pixels remain.
        tl::op_erase();
        draw(Fill::affine, square);
        const Picture whole = snapshot();
        tl::op_erase();
        tl::op_polyoff(3, 2);
        tl::op_setclip(5, 15, 0, 11);
        draw(Fill::affine, square);
        tl::op_polyoff(0, 0);
        const Picture moved = snapshot();
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(moved.at(x + 3, y + 2), x + 3 >= 5 ? whole.at(x, y) : 0u) << x << "," << y;
    }
}

TEST_F(TextureFill, OnlyTheZBufferedFillsDrawTheOtherVertexOrder) {
    open_with_zbuffer(32, 16, 16);
    Texture texture(8, 8, 32);
    texture.make_current();
    const Mapped reversed{{0, 0, 0, 8, 8, 8, 8, 0}, {0, 0, 0, 7, 7, 7, 7, 0}, std::vector<double>(12, 2.0)};
    for (const Fill fill : kFills) {
        tl::op_erase();
        tl::op_zbopen(m_zbuffer);
        const Picture before = snapshot();
        draw(fill, reversed);
        EXPECT_EQ(drawing::changed(before, snapshot()).size(), z_buffered(fill) ? 64u : 0u) << static_cast<int>(fill);
    }
    // No texture, fewer than two vertices, or no height: nothing.
    const Mapped flat{{0, 3, 8, 3, 4, 3}, {0, 0, 7, 0, 3, 0}, std::vector<double>(9, 2.0)};
    tl::op_texture(nullptr, 8);
    for (const Fill fill : kFills) {
        const Picture before = snapshot();
        draw(fill, reversed);
        texture.make_current();
        draw(fill, flat);
        EXPECT_TRUE(drawing::exactly_changed(before, {}));
        tl::op_texture(nullptr, 8);
    }
}

TEST_F(TextureFill, TransparentTexelsLeaveThePixelAndTheZBuffer) {
    open_with_zbuffer(24, 16, 16);
    Texture texture(8, 8, 24);
    for (int v = 0; v < 8; ++v) texture.set(3, v, 0);  // a transparent column
    texture.make_current();
    const Mapped square{{0, 0, 8, 0, 8, 8, 0, 8}, {0, 0, 7, 0, 7, 7, 0, 7}, std::vector<double>(12, 2.0)};
    for (const Fill fill : kFills) {
        for (const int32_t transparency : {1, 0}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(fill) << " transparency " << transparency);
            tl::op_tmtransparency(transparency);
            tl::op_setcolor(0x123456);
            tl::op_fillpage();
            tl::op_zbopen(m_zbuffer);
            draw(fill, square);
            const Picture p = snapshot();
            EXPECT_EQ(p.at(3, 4), transparency ? 0x123456u : 0u);
            EXPECT_EQ(p.at(2, 4), texture.value(2, 4));
            if (z_buffered(fill)) {
                EXPECT_EQ(entry(3, 4) == 0, transparency == 1);
                EXPECT_NE(entry(2, 4), 0u);
            }
        }
    }
}

TEST_F(TextureFill, FloatCoordinatesRoundOrTruncate) {
    open_with_zbuffer(32, 8, 4);
    Texture texture(4, 1, 32);
    texture.make_current();
    tl::op_tmunits(1);
    // One texture coordinate all over the row; the sample adds one half.
    struct Case {
        float u;
        int rounded, truncated;  // texel read by the fills that round and by the one that truncates
    };
    const Case cases[] = {
        {1.5f, 2, 2},                 // 98304 + 32768
        {2.25f, 2, 2},                // 147456 + 32768
        {1.4999f, 1, 1},              // 98297 + 32768
        {131071.f / 262144.f, 1, 0},  // 32767.75: rounds to 32768, truncates to 32767
    };
    for (const Case& c : cases) {
        const int32_t u = float_word(c.u), zero = float_word(0.0f);
        const Mapped m{{0, 0, 4, 0, 4, 1, 0, 1}, {u, zero, u, zero, u, zero, u, zero}, std::vector<double>(12, 2.0)};
        for (const Fill fill : kFills) {
            tl::op_erase();
            tl::op_zbopen(m_zbuffer);
            draw(fill, m);
            const int expected = fill == Fill::affine_z ? c.truncated : c.rounded;
            EXPECT_EQ(snapshot().at(1, 0), texture.value(expected, 0)) << c.u << " fill " << static_cast<int>(fill);
        }
    }
    // Floats that are whole numbers map as the integers do.
    tl::op_tmunits(0);
    const Mapped ints{{0, 0, 8, 0, 8, 4, 0, 4}, {0, 0, 3, 0, 3, 0, 0, 0}, std::vector<double>(12, 2.0)};
    tl::op_erase();
    draw(Fill::affine, ints);
    const Picture by_ints = snapshot();
    tl::op_tmunits(1);
    Mapped floats = ints;
    for (int32_t& w : floats.coords) w = float_word(static_cast<float>(w));
    tl::op_erase();
    draw(Fill::affine, floats);
    EXPECT_EQ(snapshot().values, by_ints.values);
}

// The perspective fills, against the same steps computed here: a quad 40 x 6
// whose left edge lies at depth 1 and right edge at depth 4.
TEST_F(TextureFill, PerspectiveFillsAgainstAReference) {
    constexpr int W = 40, H = 6;
    const double zl = 1.0, zr = 4.0;
    const Mapped quad{{0, 0, W, 0, W, H, 0, H}, {0, 0, 15, 0, 15, 5, 0, 5}, {0, 0, zl, 0, 0, zr, 0, 0, zr, 0, 0, zl}};
    Texture texture(16, 6, 32);
    open_with_zbuffer(32, 48, 8);
    texture.make_current();
    // w, u w and v w at the vertices.
    const auto vertex = [&](int i) {
        const double w = std::fabs(1.0 / quad.view[3 * i + 2]);
        return std::array<double, 3>{w, (quad.coords[2 * i] << 16) * w, (quad.coords[2 * i + 1] << 16) * w};
    };
    const auto down = [&](int from, int to, int y) {  // start + y x step
        const auto a = vertex(from), b = vertex(to);
        std::array<double, 3> v;
        for (int i = 0; i < 3; ++i) v[i] = a[i] + y * ((b[i] - a[i]) / H);
        return v;
    };
    for (const int32_t span : {32, 1, 0, 5, 1000}) {
        for (const int clip_left : {0, 7}) {
            for (const Fill fill : {Fill::perspective, Fill::perspective_z}) {
                SCOPED_TRACE(testing::Message()
                             << "span " << span << ", clip " << clip_left << ", fill " << static_cast<int>(fill));
                tl::op_tmspan(span);
                tl::op_setclip(clip_left, 47, 0, 7);
                tl::op_erase();
                tl::op_zbopen(m_zbuffer);
                draw(fill, quad);
                const Picture p = snapshot();
                const int64_t piece = span < 1 ? 1 : span;
                for (int y = 0; y < H; ++y) {
                    const auto l = down(0, 3, y), r = down(1, 2, y);
                    std::array<double, 3> d;
                    for (int i = 0; i < 3; ++i) d[i] = (r[i] - l[i]) / W;
                    const auto at = [&](int64_t j, int i) { return l[i] + j * d[i]; };
                    for (int64_t j = clip_left; j < W;) {
                        const int64_t m = std::min<int64_t>(piece, W - j);
                        const int64_t us = std::lrint(at(j, 1) / at(j, 0)), vs = std::lrint(at(j, 2) / at(j, 0));
                        const int64_t du = (std::lrint(at(j + m, 1) / at(j + m, 0)) - us) / m;
                        const int64_t dv = (std::lrint(at(j + m, 2) / at(j + m, 0)) - vs) / m;
                        const int64_t key = std::llrint(at(j, 0) * 16777216.0), dkey = std::llrint(d[0] * 16777216.0);
                        for (int64_t i = 0; i < m; ++i) {
                            const int64_t u = std::clamp<int64_t>((us + du / 2 + 0x8000 + i * du) >> 16, 0, 15);
                            const int64_t v = std::clamp<int64_t>((vs + dv / 2 + 0x8000 + i * dv) >> 16, 0, 5);
                            const int x = static_cast<int>(j + i);
                            ASSERT_EQ(p.at(x, y), texture.value(static_cast<int>(u), static_cast<int>(v)))
                                << x << "," << y;
                            if (fill == Fill::perspective_z) {
                                ASSERT_EQ(entry(x, y), static_cast<uint32_t>(key + i * dkey)) << x << "," << y;
                            }
                            // Short pieces stay within a texel of the exact mapping at
                            // the pixel's centre.
                            const double c = x + 0.5;
                            const double exact = (l[1] + c * d[1]) / (l[0] + c * d[0]) / 65536.0;
                            if (piece <= 5) {
                                EXPECT_LE(std::fabs(static_cast<double>(u) - exact), 1.0) << x << "," << y;
                            }
                        }
                        j += m;
                    }
                    for (int x = 0; x < clip_left; ++x) ASSERT_EQ(p.at(x, y), 0u);
                }
            }
        }
    }
}

// However the vertices lie (far outside the buffer, slivers, coordinates at
// the texture's edges or past its columns), no texel outside the texture is read
// and nothing outside the buffer is written.
TEST_F(TextureFill, ReadsStayInsideTheTexture) {
    std::mt19937 random(118);
    std::uniform_int_distribution<int> near(-20, 52), far(-100000, 100000), u(-3, 10), v(0, 7), sliver(0, 2);
    std::uniform_real_distribution<double> depth(1.0, 20.0);
    std::uniform_real_distribution<float> fu(-1.0f, 9.0f), fv(0.0f, 7.99f);
    for (const int depth_bits : {16, 32}) {
        start(32);
        drawing::GuardedMemory memory(depth_bits, 32, 32);
        ASSERT_EQ(tl::op_vbopen(memory.slot()), 0);
        tl::op_setclip(INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX);
        const int32_t zb = tl::op_zballoc(32, 32);
        tl::op_zbopen(zb);
        Texture texture(8, 8, depth_bits);
        texture.make_current();
        const uint32_t marker = depth_bits == 16 ? 0xEEEE : kMarker;
        for (int i = 0; i < 400; ++i) {
            const bool floats = i % 2 == 1;
            tl::op_tmunits(floats ? 1 : 0);
            tl::op_tmspan(1 + i % 40);
            Mapped m;
            const int kind = i % 4;
            for (int k = 0; k < 3; ++k) {
                const int x = kind == 0 ? far(random) : near(random);
                const int y = kind == 1 ? 5 + sliver(random) : kind == 0 ? far(random) : near(random);
                m.screen.insert(m.screen.end(), {x, y});
                if (floats)
                    m.coords.insert(m.coords.end(), {float_word(fu(random)), float_word(fv(random))});
                else
                    m.coords.insert(m.coords.end(), {u(random), v(random)});
                m.view.insert(m.view.end(), {0, 0, depth(random)});
            }
            for (const Fill fill : kFills) {
                tl::op_zbframe();
                draw(fill, m);
                draw(fill, Mapped{{m.screen[0], m.screen[1], m.screen[4], m.screen[5], m.screen[2], m.screen[3]},
                                  {m.coords[0], m.coords[1], m.coords[4], m.coords[5], m.coords[2], m.coords[3]},
                                  m.view});
            }
            const Picture p = snapshot();
            for (const uint32_t value : p.values) ASSERT_NE(value & 0xFFFFFF, marker) << "triangle " << i;
        }
        EXPECT_TRUE(memory.guards_intact());
        tl::op_zbfree(zb);
        tl::op_vbclose();
        tl::op_vbfree(memory.slot());
    }
}

// Every fill that carries values down its edges lands on the same values when
// the rows above the clip are passed over at once as when they are walked.
TEST_F(TextureFill, RowsAboveTheClipArePassedOverExactly) {
    std::mt19937 random(117);
    std::uniform_int_distribution<int> x(-60, 100), y(-300, 40), channel(0, 255), coord(0, 7);
    Texture texture(8, 8, 32);
    const std::function<void(const Mapped&, const std::vector<uint8_t>&)> fills[] = {
        [](const Mapped& m, const std::vector<uint8_t>& c) { tl::op_gouraud(m.screen.data(), c.data(), 3); },
        [](const Mapped& m, const std::vector<uint8_t>& c) {
            tl::op_gouraudz(m.screen.data(), c.data(), m.view.data(), 3);
        },
        [](const Mapped& m, const std::vector<uint8_t>&) { tl::op_polyfilz(m.screen.data(), m.view.data(), 3); },
        [](const Mapped& m, const std::vector<uint8_t>&) { draw(Fill::affine, m); },
        [](const Mapped& m, const std::vector<uint8_t>&) { draw(Fill::affine_z, m); },
        [](const Mapped& m, const std::vector<uint8_t>&) { draw(Fill::perspective, m); },
        [](const Mapped& m, const std::vector<uint8_t>&) { draw(Fill::perspective_z, m); },
    };
    for (int i = 0; i < 60; ++i) {
        Mapped m;
        std::vector<uint8_t> colours;
        for (int k = 0; k < 3; ++k) {
            m.screen.insert(m.screen.end(), {x(random), k == 2 ? 20 + y(random) % 30 : y(random)});
            m.coords.insert(m.coords.end(), {coord(random), coord(random)});
            m.view.insert(m.view.end(), {0, 0, 1.0 + k});
            for (int c = 0; c < 3; ++c) colours.push_back(static_cast<uint8_t>(channel(random)));
        }
        for (size_t f = 0; f < std::size(fills); ++f) {
            SCOPED_TRACE(testing::Message() << "fill " << f << ", triangle " << i);
            Picture tall, low;
            for (const bool walked : {true, false}) {
                start(32);
                open_with_zbuffer(32, 40, walked ? 400 : 40);
                texture.make_current();
                tl::op_setcolor(0xFFFFFF);
                tl::op_polyoff(0, walked ? 360 : 0);
                fills[f](m, colours);
                tl::op_polyoff(0, 0);
                (walked ? tall : low) = snapshot();
            }
            for (int row = 0; row < 40; ++row)
                for (int col = 0; col < 40; ++col)
                    ASSERT_EQ(low.at(col, row), tall.at(col, row + 360)) << col << "," << row;
        }
    }
}
