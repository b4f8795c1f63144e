// Reducing the colours of an 8-bit buffer's clip rectangle: closest pairs
// merged with the count tie-break, the renumbering and the offset.
#include <array>
#include <vector>

#include "tests/graphics/drawing_kit.h"

using drawing::exactly_changed;
using drawing::Picture;
using drawing::snapshot;
using tl::tl_state;

namespace {

using Rgb = std::array<uint8_t, 3>;

// A palette of 256 triples with guard bytes behind it.
struct Palette {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(768 + 64, 0xA5);
    uint8_t* data() { return bytes.data(); }
    Rgb at(int i) const { return {bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]}; }
    void set(int i, Rgb c) {
        for (int k = 0; k < 3; ++k) bytes[3 * i + k] = c[k];
    }
    bool guard_intact() const {
        for (size_t i = 768; i < bytes.size(); ++i)
            if (bytes[i] != 0xA5) return false;
        return true;
    }
};

class ColourReduction : public DrawingTest {
protected:
    // An 8-bit buffer whose pixels are the given indexes, row by row from the top.
    void fill(const std::vector<uint8_t>& pixels, int width) {
        const int height = static_cast<int>((pixels.size() + width - 1) / width);
        open(8, width, height, 0);
        for (size_t k = 0; k < pixels.size(); ++k) {
            tl::op_setcolor(pixels[k]);
            tl::op_putpixel(static_cast<int>(k % width), static_cast<int>(k / width));
        }
    }
    uint8_t pixel(size_t k, int width) const {
        return static_cast<uint8_t>(tl::op_getpixel(static_cast<int>(k % width), static_cast<int>(k / width)));
    }
};

}  // namespace

TEST_F(ColourReduction, TwoHundredFiftySixColoursToTwoHundredThirtySixMergeTheClosestPairs) {
    // 236 colours on a coarse grid, far apart; 20 more, each near one of them at squared
    // distances 1, 4, 9, ... 400, so the 20 closest pairs are exactly those.
    Palette palette;
    std::vector<Rgb> base;
    for (int r = 0; r < 7 && base.size() < 236; ++r)
        for (int g = 0; g < 6 && base.size() < 236; ++g)
            for (int b = 0; b < 6 && base.size() < 236; ++b)
                base.push_back(
                    {static_cast<uint8_t>(r * 42), static_cast<uint8_t>(g * 50), static_cast<uint8_t>(b * 50)});
    // Indexes: each near colour sits next to its base colour, before it or after it.
    std::vector<int> base_index(236), near_index(20);
    int next = 0;
    for (int k = 0; k < 236; ++k) {
        if (k < 20 && k % 2 == 1) near_index[k] = next++;
        base_index[k] = next++;
        if (k < 20 && k % 2 == 0) near_index[k] = next++;
    }
    ASSERT_EQ(next, 256);
    for (int k = 0; k < 236; ++k) palette.set(base_index[k], base[k]);
    for (int k = 0; k < 20; ++k) {
        Rgb near = base[k];
        near[1] = static_cast<uint8_t>(near[1] + k + 1);
        palette.set(near_index[k], near);
    }
    // Every base colour on 3 pixels and every near colour on 1, except near colour 5, on 4:
    // its base colour is the rarer of that pair and goes instead.
    std::vector<uint8_t> pixels;
    for (int k = 0; k < 236; ++k) pixels.insert(pixels.end(), 3, static_cast<uint8_t>(base_index[k]));
    for (int k = 0; k < 20; ++k) pixels.insert(pixels.end(), k == 5 ? 4 : 1, static_cast<uint8_t>(near_index[k]));
    const Palette original = palette;
    fill(pixels, 32);
    const std::vector<uint8_t> before = [&] {
        std::vector<uint8_t> v;
        for (size_t k = 0; k < pixels.size(); ++k) v.push_back(pixel(k, 32));
        return v;
    }();

    EXPECT_EQ(tl::op_reduce(0, 236, palette.data()), 0);

    // The survivors, in the order of their old indexes, are entries 0..235.
    std::vector<int> survivors;
    for (int i = 0; i < 256; ++i) {
        bool dropped = false;
        for (int k = 0; k < 20; ++k) dropped |= (k == 5 ? base_index[k] : near_index[k]) == i;
        if (!dropped) survivors.push_back(i);
    }
    ASSERT_EQ(survivors.size(), 236u);
    for (int n = 0; n < 236; ++n) EXPECT_EQ(palette.at(n), original.at(survivors[n])) << n;
    // Each pixel shows its own colour, or the colour of the one it was merged into.
    for (size_t k = 0; k < pixels.size(); ++k) {
        const int old_index = before[k];
        int colour_of = old_index;
        for (int j = 0; j < 20; ++j) {
            if (j != 5 && old_index == near_index[j]) colour_of = base_index[j];
            if (j == 5 && old_index == base_index[j]) colour_of = near_index[j];
        }
        ASSERT_EQ(palette.at(pixel(k, 32)), original.at(colour_of)) << "pixel " << k;
    }
    EXPECT_TRUE(palette.guard_intact());
}

TEST_F(ColourReduction, MergedCountsAddUpAndEqualDistancesGoByTheRarerColour) {
    const struct {
        const char* what;
        std::array<int, 3> counts;
        int colours;
        std::vector<Rgb> left;
    } cases[] = {
        // A (0,0,0) x2, B (0,0,1) x3, C (0,0,3) x4: A goes into B, whose 5 then outweigh C's 4.
        {"chain", {2, 3, 4}, 1, {{0, 0, 1}}},
        // Equal distances A-B and B-C: the later pair wins only when C is rarer than both of A and B.
        {"tie, C rarest", {5, 5, 1}, 2, {{0, 0, 0}, {0, 0, 2}}},
        {"tie, A rarest", {1, 5, 3}, 2, {{0, 0, 2}, {0, 0, 4}}},
        {"equal counts drop the first", {4, 4, 4}, 2, {{0, 0, 2}, {0, 0, 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start(32);
        Palette palette;
        const bool chain = c.counts[0] == 2;
        palette.set(0, {0, 0, 0});
        palette.set(1, {0, 0, static_cast<uint8_t>(chain ? 1 : 2)});
        palette.set(2, {0, 0, static_cast<uint8_t>(chain ? 3 : 4)});
        std::vector<uint8_t> pixels;
        for (int i = 0; i < 3; ++i) pixels.insert(pixels.end(), c.counts[i], static_cast<uint8_t>(i));
        // One row, clipped to these pixels: the buffer's width rounds up to a multiple of 4.
        fill(pixels, static_cast<int>(pixels.size()));
        tl::op_setclip(0, static_cast<int32_t>(pixels.size()) - 1, 0, 0);
        tl::op_reduce(0, c.colours, palette.data());
        for (size_t n = 0; n < c.left.size(); ++n) EXPECT_EQ(palette.at(static_cast<int>(n)), c.left[n]) << n;
    }
}

TEST_F(ColourReduction, EnoughColoursOnlyRenumberFromTheOffset) {
    Palette palette;
    for (int i = 0; i < 256; ++i) palette.set(i, {static_cast<uint8_t>(i), 1, 2});
    fill({40, 7, 200, 7, 40, 40, 200, 7}, 4);
    EXPECT_EQ(tl::op_reduce(10, 4, palette.data()), 0);
    // 7, 40 and 200 become 10, 11 and 12; the fourth of the four entries is what stood at 3.
    EXPECT_EQ(palette.at(10), (Rgb{7, 1, 2}));
    EXPECT_EQ(palette.at(11), (Rgb{40, 1, 2}));
    EXPECT_EQ(palette.at(12), (Rgb{200, 1, 2}));
    EXPECT_EQ(palette.at(13), (Rgb{3, 1, 2}));
    for (int i : {0, 9, 14, 255}) EXPECT_EQ(palette.at(i), (Rgb{0, 0, 0})) << i;
    const std::vector<uint8_t> expected = {11, 10, 12, 10, 11, 11, 12, 10};
    for (size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(pixel(k, 4), expected[k]) << k;
}

TEST_F(ColourReduction, EndsWithinThePaletteForAnyCountOrOffset) {
    // One colour asked to become none, 256 colours asked to become one, offsets past either end.
    const struct {
        bool all_colours;
        int offset, colours;
        int lowest, colours_left;  // the pixels take exactly the indexes lowest .. lowest + colours_left - 1
    } cases[] = {{false, 0, 0, 0, 1},      {true, 0, 1, 0, 1},       {true, 0, 0, 0, 1},
                 {true, 300, 256, 255, 1}, {true, 250, 200, 250, 6}, {true, -5, 300, 0, 256}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " " << c.colours);
        start(32);
        Palette palette;
        for (int i = 0; i < 256; ++i) palette.set(i, {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 9});
        std::vector<uint8_t> pixels(256, 77);
        if (c.all_colours)
            for (int i = 0; i < 256; ++i) pixels[i] = static_cast<uint8_t>(i);
        fill(pixels, 16);
        tl::op_reduce(c.offset, c.colours, palette.data());
        EXPECT_TRUE(palette.guard_intact());
        std::vector<bool> seen(256);
        for (size_t k = 0; k < 256; ++k) seen[pixel(k, 16)] = true;
        for (int i = 0; i < 256; ++i) EXPECT_EQ(seen[i], i >= c.lowest && i < c.lowest + c.colours_left) << i;
    }
}

TEST_F(ColourReduction, WorksOnTheClipRectanglesPixelsOfEightBitBuffersOnly) {
    Palette palette;
    for (int i = 0; i < 256; ++i) palette.set(i, {static_cast<uint8_t>(i), 0, 0});
    std::vector<uint8_t> pixels(8 * 4);
    for (size_t k = 0; k < pixels.size(); ++k) pixels[k] = static_cast<uint8_t>(100 + k);
    fill(pixels, 8);
    tl::op_setclip(2, 4, 1, 2);
    const Picture before = snapshot();
    tl::op_reduce(0, 256, palette.data());
    // Six colours in the clip, numbered 0..5 in order; nothing outside it changes.
    EXPECT_TRUE(exactly_changed(before, drawing::rect(2, 4, 1, 2)));
    EXPECT_EQ(tl::op_getpixel(2, 1), 0);
    EXPECT_EQ(tl::op_getpixel(4, 2), 5);
    EXPECT_EQ(palette.at(5), (Rgb{100 + 20, 0, 0}));

    start(32);
    open(24, 8, 4, 0x123456);
    tl::op_rect(0, 7, 0, 3);
    const Picture deep = snapshot();
    Palette untouched;
    tl::op_reduce(0, 1, untouched.data());
    EXPECT_TRUE(exactly_changed(deep, {}));
    EXPECT_EQ(untouched.bytes, Palette().bytes);
}
