// Copies between virtual buffers: placement, every pair of depths, the
// transparency rules, and rectangles that reach past a buffer.
#include <array>
#include <cstring>
#include <vector>

#include "graphics/raster/buffer_copies.h"
#include "tests/graphics/library_fixture.h"

using tl::tl_state;

namespace {

class BufferCopies : public LibraryTest {
protected:
    int32_t make(int32_t depth, int32_t width, int32_t height) {
        tl::op_vbdepth(depth);
        const int32_t slot = tl::op_vballoc(width, height);
        EXPECT_GE(slot, 0);
        return slot;
    }
    uint8_t* row(int32_t slot, int32_t y) {
        const tl::BufferSlot& s = tl_state.slots[slot];
        return s.bits + s.rowbytes * (s.height - 1 - y);
    }
    uint32_t pixel(int32_t slot, int32_t x, int32_t y) {
        const int bytes = tl_state.slots[slot].depth / 8;
        uint32_t v = 0;
        std::memcpy(&v, row(slot, y) + x * bytes, bytes);
        return v;
    }
    void put(int32_t slot, int32_t x, int32_t y, uint32_t v) {
        const int bytes = tl_state.slots[slot].depth / 8;
        std::memcpy(row(slot, y) + x * bytes, &v, bytes);
    }
    // Every byte of the buffer a different value of its own position.
    void fill_pattern(int32_t slot, uint8_t seed) {
        const tl::BufferSlot& s = tl_state.slots[slot];
        for (int32_t i = 0; i < s.rowbytes * s.height; ++i) s.bits[i] = static_cast<uint8_t>(seed + i * 7 + i / 13);
    }
    std::vector<uint8_t> bytes_of(int32_t slot) {
        const tl::BufferSlot& s = tl_state.slots[slot];
        return std::vector<uint8_t>(s.bits, s.bits + s.rowbytes * s.height);
    }
};

}  // namespace

TEST_F(BufferCopies, TheLowerLeftPixelLandsAtTheDestinationPosition) {
    const int32_t a = make(8, 16, 16), b = make(8, 40, 40);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) put(a, x, y, static_cast<uint32_t>(16 * y + x));
    EXPECT_EQ(tl::op_vbcopy(0, 9, 0, 9, 20, 29, a, b), 0);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 20 && x <= 29 && y >= 20 && y <= 29;
            ASSERT_EQ(pixel(b, x, y), inside ? static_cast<uint32_t>(16 * (y - 20) + (x - 20)) : 0u) << x << "," << y;
        }
}

TEST_F(BufferCopies, TheDestinationsDepthDecidesThePixelSizeAtEveryPairOfDepths) {
    for (int32_t from : {8, 16, 24, 32})
        for (int32_t to : {8, 16, 24, 32}) {
            SCOPED_TRACE(testing::Message() << from << " to " << to << " bits");
            const int32_t a = make(from, 12, 6), b = make(to, 12, 6);
            fill_pattern(a, 1);
            fill_pattern(b, 100);
            const std::vector<uint8_t> before = bytes_of(b);
            tl::op_vbcopy(1, 3, 2, 4, 5, 3, a, b);
            const int p = to / 8;
            const tl::BufferSlot& d = tl_state.slots[b];
            for (int y = 0; y < 6; ++y)
                for (int i = 0; i < d.rowbytes; ++i) {
                    uint8_t expected = before[d.rowbytes * (5 - y) + i];
                    // Destination rows 1..3 take source rows 2..4; columns 5..7 take 1..3 at the destination's
                    // size, as far as the source's rows hold whole pixels of that size.
                    const int column = i / p - 4;
                    if (y >= 1 && y <= 3 && column >= 1 && column <= 3 &&
                        (column + 1) * p <= tl_state.slots[a].rowbytes)
                        expected = row(a, y + 1)[i - 4 * p];
                    ASSERT_EQ(row(b, y)[i], expected) << "row " << y << " byte " << i;
                }
            tl::op_vbfree(a);
            tl::op_vbfree(b);
        }
}

// The masked copies run on AVX-512 or AVX2 kernels where the processor has them, else on portable
// ones: each is checked (a level the processor lacks runs the best it has).
class MaskedCopies : public BufferCopies, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        BufferCopies::SetUp();
        m_was = tl::use_kernels(GetParam());
    }
    void TearDown() override {
        tl::use_kernels(m_was);
        BufferCopies::TearDown();
    }
    int m_was = 0;
};
INSTANTIATE_TEST_SUITE_P(Kernels, MaskedCopies, testing::Values(0, 1, 2), [](const testing::TestParamInfo<int>& info) {
    return std::string(info.param == 0 ? "portable" : info.param == 1 ? "avx2" : "avx512");
});

TEST_P(MaskedCopies, OneTransparentColourByDepth) {
    struct Case {
        const char* what;
        int32_t depth;
        uint32_t colour, source, destination, expected;
    } cases[] = {
        {"8 bits: the low byte", 8, 0x105, 5, 9, 9},
        {"8 bits: another index", 8, 0x105, 6, 9, 6},
        {"16 bits: black stays out", 16, 0, 0, 0x1234, 0x1234},
        {"16 bits: colours are written", 16, 0, 0xF800, 0x1234, 0xF800},
        {"16 bits: a value above 0xFFFF matches no pixel", 16, 0x10000, 0, 0x1234, 0},
        {"24 bits: 0xRRGGBB", 24, 0x123456, 0x123456, 0xABCDEF, 0xABCDEF},
        {"24 bits: written", 24, 0x123456, 0x123457, 0xABCDEF, 0x123457},
        {"32 bits: alpha is ignored", 32, 0x00123456, 0xFF123456, 0x77ABCDEF, 0x77ABCDEF},
        {"32 bits: written with alpha 0", 32, 0x00123456, 0xFF654321, 0x77ABCDEF, 0x00654321},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // More pixels than one vector holds, so the wide and the scalar paths both run.
        const int32_t a = make(c.depth, 44, 2), b = make(c.depth, 44, 2);
        for (int x = 0; x < 44; ++x) put(a, x, 1, c.source), put(b, x, 1, c.destination);
        EXPECT_EQ(tl::op_vbtcopy(0, 43, 1, 1, 0, 1, static_cast<int32_t>(c.colour), a, b), 0);
        for (int x = 0; x < 44; ++x) ASSERT_EQ(pixel(b, x, 1), c.expected) << x;
        tl::op_vbfree(a);
        tl::op_vbfree(b);
    }
}

TEST_F(BufferCopies, TransparencyFlagsAndMask) {
    struct Step {
        const char* what;
        bool mask;
        int32_t a, b;
        uint8_t flag3, flag15, flag40;
        uint16_t mask_after;
    } steps[] = {
        {"define(3, 1)", false, 3, 1, 1, 0, 0, 0x0008},
        {"define(3, 0x100): the second byte", false, 3, 0x100, 1, 0, 0, 0x0008},
        {"define(3, 0) clears", false, 3, 0, 0, 0, 0, 0x0000},
        {"define(40, 1): no mask bit", false, 40, 1, 0, 0, 1, 0x0000},
        {"define(259, 2): the index's low byte", false, 259, 2, 2, 0, 1, 0x0008},
        {"mask(0x8001)", true, 0x18001, 0, 0, 1, 1, 0x8001},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(s.mask ? tl::op_tcmask(s.a) : tl::op_tcdefine(s.a, s.b), 0);
        EXPECT_EQ(tl_state.transparent[3], s.flag3);
        EXPECT_EQ(tl_state.transparent[15], s.flag15);
        EXPECT_EQ(tl_state.transparent[40], s.flag40);
        EXPECT_EQ(tl_state.transparent_mask, s.mask_after);
    }
    EXPECT_EQ(tl_state.transparent[0], 1);
    for (int i = 1; i < 15; ++i) EXPECT_EQ(tl_state.transparent[i], 0) << i;
}

TEST_F(BufferCopies, FlaggedIndicesStayOutAtEightBits) {
    const int32_t a = make(8, 8, 1), b = make(8, 8, 1);
    for (int x = 0; x < 8; ++x) put(a, x, 0, static_cast<uint32_t>(x)), put(b, x, 0, 0xEE);
    tl::op_tcdefine(2, 1);
    tl::op_tcdefine(5, 1);
    EXPECT_EQ(tl::op_vbtccopy(0, 7, 0, 0, 0, 0, a, b), 0);
    const uint32_t expected[8] = {0, 1, 0xEE, 3, 4, 0xEE, 6, 7};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(pixel(b, x, 0), expected[x]) << x;
    // The second entry to the same copy.
    put(b, 3, 0, 0xEE);
    tl::op_tcdefine(3, 1);
    EXPECT_EQ(tl::op_tcxfer(0, 7, 0, 0, 0, 0, a, b), 0);
    EXPECT_EQ(pixel(b, 3, 0), 0xEEu);
}

TEST_F(BufferCopies, FlaggedColoursAtDirectDepthsGoByTheFirstMatchingEntry) {
    win::DeleteObject(tl::op_defpal());  // entries 0, 10 and 26 are black; 25, 29 and 255 white
    tl::op_tcdefine(26, 1);              // a later black entry: black is still written
    tl::op_tcdefine(249, 1);             // red (255, 0, 0) first appears at 38, which is not flagged
    tl::op_tcdefine(12, 1);              // green (0, 170, 0): its first entry
    struct Case {
        int32_t depth;
        uint32_t black, green, red;
    } cases[] = {{16, 0x0000, 0x0540, 0xF800}, {24, 0x000000, 0x00AA00, 0xFF0000}, {32, 0x000000, 0x00AA00, 0xFF0000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " bits");
        const int32_t a = make(c.depth, 4, 1), b = make(c.depth, 4, 1);
        put(a, 0, 0, c.black), put(a, 1, 0, c.green), put(a, 2, 0, c.red);
        put(a, 3, 0, c.depth == 32 ? 0x0100AA00 : c.green);
        for (int x = 0; x < 4; ++x) put(b, x, 0, 0x123456 & (c.depth == 16 ? 0xFFFF : 0xFFFFFF));
        const uint32_t untouched = pixel(b, 1, 0);
        EXPECT_EQ(tl::op_vbtccopy(0, 3, 0, 0, 0, 0, a, b), 0);
        EXPECT_EQ(pixel(b, 0, 0), c.black);
        EXPECT_EQ(pixel(b, 1, 0), untouched);
        EXPECT_EQ(pixel(b, 2, 0), c.red);
        // At 32 bits the whole pixel is compared: green with an alpha byte is no entry's form;
        // it is written with alpha 0.
        EXPECT_EQ(pixel(b, 3, 0), c.depth == 32 ? c.green : untouched);
        tl::op_vbfree(a);
        tl::op_vbfree(b);
    }
}

TEST_P(MaskedCopies, ThirtyTwoBitFlagCopyWithoutFlagsClearsAlpha) {
    const int32_t a = make(32, 12, 1), b = make(32, 12, 1);
    for (int x = 0; x < 12; ++x) put(a, x, 0, 0xFF000000u | static_cast<uint32_t>(x));
    tl::op_vbtccopy(0, 11, 0, 0, 0, 0, a, b);
    for (int x = 0; x < 12; ++x) EXPECT_EQ(pixel(b, x, 0), static_cast<uint32_t>(x)) << x;
}

TEST_P(MaskedCopies, ZeroIsTransparentByDepth) {
    struct Case {
        int32_t depth;
        uint32_t source, expected;
    } cases[] = {
        {8, 0, 0x77},
        {8, 3, 3},
        {16, 0, 0x7777},
        {16, 0x0100, 0x0100},
        {24, 0, 0x777777},
        {24, 0x010000, 0x010000},      // any of the three bytes
        {32, 0xFF000000, 0x77777777},  // alpha only: unchanged
        {32, 0xFF123456, 0x00123456},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " bits, " << std::hex << c.source);
        const int32_t a = make(c.depth, 40, 1), b = make(c.depth, 40, 1);
        for (int x = 0; x < 40; ++x) put(a, x, 0, c.source), put(b, x, 0, 0x77777777);
        EXPECT_EQ(tl::op_vbtzcopy(0, 39, 0, 0, 0, 0, a, b), 0);
        for (int x = 0; x < 40; ++x) ASSERT_EQ(pixel(b, x, 0), c.expected) << x;
        tl::op_vbfree(a);
        tl::op_vbfree(b);
    }
}

TEST_F(BufferCopies, SlotsThatAreNotInUseCopyNothing) {
    const int32_t a = make(8, 8, 8), freed = make(8, 8, 8), c = make(8, 8, 8);
    fill_pattern(a, 1);
    fill_pattern(freed, 2);
    fill_pattern(c, 50);
    tl::op_vbfree(freed);
    const std::vector<uint8_t> own = bytes_of(c);
    EXPECT_EQ(tl::op_vbcopy(0, 7, 0, 7, 0, 7, freed, c), 0);
    EXPECT_EQ(tl::op_vbtcopy(0, 7, 0, 7, 0, 7, 0, 300, c), 0);
    EXPECT_EQ(tl::op_vbtzcopy(0, 7, 0, 7, 0, 7, 300, c), 0);
    EXPECT_EQ(tl::op_vbtccopy(0, 7, 0, 7, 0, 7, -1, c), 0);
    EXPECT_EQ(bytes_of(c), own);
    EXPECT_EQ(tl::op_vbcopy(0, 7, 0, 7, 0, 7, a, 256), 0);  // nowhere to go
}

TEST_F(BufferCopies, RectanglesPastEitherBufferTouchOnlyItsPixels) {
    const int32_t a = make(32, 8, 8), b = make(32, 8, 8);
    fill_pattern(a, 3);
    // Reaches past the left, top, right and bottom of both buffers.
    for (const auto& r : std::vector<std::array<int32_t, 6>>{
             {-5, 20, -5, 20, -3, 12}, {0, 100000, 0, 7, 4, 7}, {-100000, 7, 0, 7, 0, 7}, {0, 7, 0, 7, 0, -1}}) {
        tl::op_vbcopy(r[0], r[1], r[2], r[3], r[4], r[5], a, b);
        tl::op_vbtcopy(r[0], r[1], r[2], r[3], r[4], r[5], 1, a, b);
        tl::op_vbtccopy(r[0], r[1], r[2], r[3], r[4], r[5], a, b);
        tl::op_vbtzcopy(r[0], r[1], r[2], r[3], r[4], r[5], a, b);
    }
    // A source pixel inside both: (0, 7) of a lands at (4, 7) of b by the second rectangle.
    EXPECT_EQ(pixel(b, 4, 7), pixel(a, 0, 7) & 0xFFFFFF);
}

TEST_F(BufferCopies, AMoveWithinOneBufferCopiesTheRectangleAsItWas) {
    const int32_t a = make(8, 8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) put(a, x, y, static_cast<uint32_t>(8 * y + x + 1));
    const std::vector<uint8_t> before = bytes_of(a);
    // Rows 2..6 one row up and one column right.
    tl::op_vbcopy(0, 5, 2, 6, 1, 5, a, a);
    for (int y = 1; y <= 5; ++y)
        for (int x = 1; x <= 6; ++x) ASSERT_EQ(pixel(a, x, y), before[8 * (7 - (y + 1)) + (x - 1)]) << x << "," << y;
}
