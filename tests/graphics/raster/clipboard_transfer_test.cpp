#include <gtest/gtest.h>

#include "tests/graphics/clipboard_fixture.h"

using tl::tl_state;

namespace {

class ClipToBuffer : public ClipboardTest {
protected:
    // Pixels of the active buffer outside [x0, x1] x [y0, y1] that are not `fill`.
    static int changed_outside(int x0, int x1, int y0, int y1, uint8_t fill) {
        int changed = 0;
        const int bytes = tl_state.depth / 8;
        for (int y = 0; y < tl_state.height; ++y)
            for (int x = 0; x < tl_state.width; ++x) {
                if (x >= x0 && x <= x1 && y >= y0 && y <= y1) continue;
                for (int k = 0; k < bytes; ++k) changed += pixel(x, y)[k] != fill;
            }
        return changed;
    }
};

class BufferToClip : public ClipboardTest {};

std::vector<uint8_t> library_palette() {
    std::vector<uint8_t> rgb(768);
    tl::op_getdacs(0, 256, rgb.data());
    return rgb;
}

TEST_F(ClipToBuffer, PictureLandsWithItsLowerLeftCornerAtTheRectanglesAndIsCutToIt) {
    struct Case {
        int picture_w, picture_h;
        int xmin, xmax, ymin, ymax;
        int copied_w, copied_h;
    } cases[] = {
        {200, 100, 0, 99, 0, 49, 100, 50},  // a larger picture: its bottom-left 100 x 50
        {3, 2, 10, 20, 5, 30, 4, 2},        // a smaller one only its stored rows (9 bytes + 3 of padding)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture_w << "x" << c.picture_h);
        const int32_t slot = open_buffer(24, 256, 128);
        std::memset(tl_state.bits, 0xEE, tl_state.size);
        Dib dib;
        dib.width = c.picture_w, dib.height = c.picture_h;
        dib.byte = [](int r, int k) { return static_cast<uint8_t>(r * 31 + k * 7 + 1) | 1; };  // never 0xEE
        put_dib(pack(dib));

        ASSERT_EQ(tl::op_clip2vb(c.xmin, c.xmax, c.ymin, c.ymax, 0), 0);
        for (int r = 0; r < c.copied_h; ++r)
            for (int k = 0; k < 3 * c.copied_w; ++k)
                ASSERT_EQ(pixel(c.xmin, c.ymax - r)[k], dib.byte(r, k)) << "row " << r << " byte " << k;
        EXPECT_EQ(changed_outside(c.xmin, c.xmin + c.copied_w - 1, c.ymax - c.copied_h + 1, c.ymax, 0xEE), 0);
        EXPECT_TRUE(clipboard_dib().empty());  // flags 0 empty the clipboard
        EXPECT_TRUE(clipboard_is_closed());
        tl::op_vbclose();
        tl::op_vbfree(slot);
    }
}

TEST_F(ClipToBuffer, FlagsKeepTheLibraryPaletteOrTheClipboard) {
    struct Case {
        int32_t flags;
        bool palette_taken, clipboard_kept;
    } cases[] = {{0, true, false}, {1, false, false}, {2, true, true}, {3, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags);
        const int32_t slot = open_buffer(8, 8, 4);
        const std::vector<uint8_t> before = distinct_palette();
        tl::op_setdacs(0, 256, before.data());
        Dib dib;
        dib.bits = 8, dib.width = 4, dib.height = 2;
        for (int i = 0; i < 256; ++i)
            dib.table.push_back(win::RGBQUAD{100, static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 0});
        const std::vector<uint8_t> packed = pack(dib);
        put_dib(packed);

        ASSERT_EQ(tl::op_clip2vb(0, 3, 0, 1, c.flags), 0);
        EXPECT_EQ(pixel(0, 1)[0], dib.byte(0, 0));
        const std::vector<uint8_t> after = library_palette();
        EXPECT_TRUE(std::equal(after.begin(), after.begin() + 30, before.begin()));  // entries 0-9 stay
        for (int i = 10; i < 256; ++i) {
            const std::vector<uint8_t> expected =
                c.palette_taken ? std::vector<uint8_t>{uint8_t(255 - i), uint8_t(i), 100}
                                : std::vector<uint8_t>(before.begin() + 3 * i, before.begin() + 3 * i + 3);
            ASSERT_EQ(std::vector<uint8_t>(after.begin() + 3 * i, after.begin() + 3 * i + 3), expected)
                << "entry " << i;
        }
        EXPECT_EQ(clipboard_dib(), c.clipboard_kept ? packed : std::vector<uint8_t>{});
        tl::op_vbclose();
        tl::op_vbfree(slot);
    }
}

TEST_F(ClipToBuffer, FailuresLeaveBufferAndClipboardAsTheyWereAndTheClipboardClosed) {
    open_buffer(24, 8, 8);
    std::memset(tl_state.bits, 0xEE, tl_state.size);
    const std::vector<uint8_t> buffer = buffer_bytes();

    EXPECT_EQ(tl::op_clip2vb(0, 3, 0, 3, 0), -2);  // nothing on the clipboard
    EXPECT_TRUE(clipboard_is_closed());

    Dib deeper;
    deeper.bits = 32, deeper.width = 4, deeper.height = 4;
    const std::vector<uint8_t> packed = pack(deeper);
    put_dib(packed);
    EXPECT_EQ(tl::op_clip2vb(0, 3, 0, 3, 0), -3);
    EXPECT_EQ(clipboard_dib(), packed);
    EXPECT_TRUE(clipboard_is_closed());

    const win::HWND other = win::register_window(win::WindowInfo{});
    ASSERT_TRUE(win::OpenClipboard(other));
    EXPECT_EQ(tl::op_clip2vb(0, 3, 0, 3, 0), -1);
    win::CloseClipboard();
    EXPECT_EQ(clipboard_dib(), packed);
    EXPECT_EQ(buffer_bytes(), buffer);

    // Without an active buffer nothing is done at all.
    tl::op_vbclose();
    EXPECT_EQ(tl::op_clip2vb(0, 3, 0, 3, 0), 0);
    EXPECT_EQ(clipboard_dib(), packed);
}

TEST_F(ClipToBuffer, ABrokenPictureIsRefusedInsteadOfRead) {
    open_buffer(24, 8, 8);
    std::memset(tl_state.bits, 0xEE, tl_state.size);
    const std::vector<uint8_t> buffer = buffer_bytes();
    const std::vector<uint8_t> palette = library_palette();
    Dib good;
    good.width = 4, good.height = 4;
    struct Case {
        const char* what;
        std::function<std::vector<uint8_t>()> bytes;
    } cases[] = {
        {"shorter than a header", [&] { return std::vector<uint8_t>(20, 0); }},
        {"12-byte header",
         [&] {
             Dib d = good;
             d.header_size = 12;
             return pack(d);
         }},
        {"header size past the block",
         [&] {
             Dib d = good;
             d.header_size = 40;
             auto b = pack(d);
             b[1] = 0x10;
             return b;
         }},
        {"height 0",
         [&] {
             Dib d = good;
             d.height = 0;
             return pack(d);
         }},
        {"negative width",
         [&] {
             Dib d = good;
             d.width = -4;
             return pack(d);
         }},
        {"last row cut short",
         [&] {
             auto b = pack(good);
             b.pop_back();
             return b;
         }},
        {"masks missing",
         [&] {
             Dib d = good;
             d.bits = 24;
             d.compression = win::BI_BITFIELDS;
             auto b = pack(d);
             b.resize(b.size() - 8);
             return b;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> bytes = c.bytes();
        put_dib(bytes);
        EXPECT_EQ(tl::op_clip2vb(0, 3, 0, 3, 0), -2);
        EXPECT_EQ(buffer_bytes(), buffer);
        EXPECT_EQ(clipboard_dib(), bytes);
        EXPECT_TRUE(clipboard_is_closed());
    }

    // At 8 bits the colour table must be there in full, and name no more than 256 colours.
    tl::op_vbclose();
    open_buffer(8, 8, 8);
    Dib indexed;
    indexed.bits = 8, indexed.width = 4, indexed.height = 1;
    indexed.table.assign(100, win::RGBQUAD{1, 2, 3, 0});  // 256 expected
    put_dib(pack(indexed));
    EXPECT_EQ(tl::op_clip2vb(0, 3, 0, 0, 0), -2);
    indexed.table.assign(256, win::RGBQUAD{1, 2, 3, 0});
    indexed.colours_used = 300;
    put_dib(pack(indexed));
    EXPECT_EQ(tl::op_clip2vb(0, 3, 0, 0, 0), -2);
    EXPECT_EQ(library_palette(), palette);
}

TEST_F(ClipToBuffer, ReadsPixelsAfterBitFieldMasksAndAfterAShortColourTable) {
    open_buffer(32, 4, 2);
    Dib masked;
    masked.bits = 32, masked.width = 4, masked.height = 2;
    masked.compression = win::BI_BITFIELDS;
    masked.masks = {0xFF0000, 0xFF00, 0xFF};
    put_dib(pack(masked));
    ASSERT_EQ(tl::op_clip2vb(0, 3, 0, 1, 0), 0);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(pixel(0, 1)[k], masked.byte(0, k)) << k;

    Dib v4;  // masks inside a 108-byte header
    v4.header_size = 108, v4.bits = 32, v4.width = 4, v4.height = 2, v4.compression = win::BI_BITFIELDS;
    v4.byte = [](int r, int k) { return static_cast<uint8_t>(200 - r * 16 - k); };
    put_dib(pack(v4));
    ASSERT_EQ(tl::op_clip2vb(0, 3, 0, 1, 0), 0);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(pixel(0, 0)[k], v4.byte(1, k)) << k;

    tl::op_vbclose();
    open_buffer(8, 4, 1);
    const std::vector<uint8_t> before = distinct_palette();
    tl::op_setdacs(0, 256, before.data());
    Dib sixteen;
    sixteen.bits = 8, sixteen.width = 4, sixteen.height = 1, sixteen.colours_used = 16;
    for (int i = 0; i < 16; ++i) sixteen.table.push_back(win::RGBQUAD{0, 0, static_cast<uint8_t>(i * 10), 0});
    put_dib(pack(sixteen));
    ASSERT_EQ(tl::op_clip2vb(0, 3, 0, 0, 0), 0);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(pixel(0, 0)[k], sixteen.byte(0, k));
    const std::vector<uint8_t> after = library_palette();
    for (int i = 10; i < 16; ++i) EXPECT_EQ(after[3 * i], i * 10) << "entry " << i;
    EXPECT_TRUE(std::equal(after.begin() + 48, after.end(), before.begin() + 48));  // 16 and up stay
}

TEST_F(BufferToClip, EightBitRowsArePaddedWithFFAndTheHeaderHasTheAskedWidth) {
    open_buffer(8, 8, 4);
    tl::op_setdacs(0, 256, distinct_palette().data());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) *pixel(x, y) = static_cast<uint8_t>(y * 16 + x);
    ASSERT_EQ(tl::op_vb2clip(2, 4, 1, 2), 0);
    EXPECT_TRUE(clipboard_is_closed());

    const std::vector<uint8_t> dib = clipboard_dib();
    ASSERT_EQ(dib.size(), 40u + 1024 + 2 * 4);
    win::BITMAPINFOHEADER h;
    std::memcpy(&h, dib.data(), sizeof h);
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, 3);
    EXPECT_EQ(h.biHeight, 2);
    EXPECT_EQ(h.biBitCount, 8);
    EXPECT_EQ(h.biCompression, win::BI_RGB);
    EXPECT_EQ(std::memcmp(dib.data() + 40, tl_state.palette_rgbquad, 1024), 0);
    const std::vector<uint8_t> rows(dib.begin() + 1064, dib.begin() + 1072);
    EXPECT_EQ(rows, (std::vector<uint8_t>{0x22, 0x23, 0x24, 0xFF, 0x12, 0x13, 0x14, 0xFF}));

    ASSERT_TRUE(win::OpenClipboard(0));
    const win::HPALETTE palette = win::GetClipboardData(win::CF_PALETTE);
    ASSERT_NE(palette, 0u);
    win::PALETTEENTRY e{};
    ASSERT_EQ(win::GetPaletteEntries(palette, 77, 1, &e), 1u);
    EXPECT_EQ(e.peRed, tl_state.logpalette.palPalEntry[77].peRed);
    EXPECT_EQ(e.peGreen, tl_state.logpalette.palPalEntry[77].peGreen);
    win::CloseClipboard();
}

TEST_F(BufferToClip, HeaderByDepthAndPlatformFamily) {
    struct Case {
        int depth;
        bool nt;
        size_t pixels_at;
        uint32_t size_field, compression;
        std::vector<uint32_t> masks;  // as they lie from byte 40
    } cases[] = {
        {8, true, 1064, 40, win::BI_RGB, {}},
        {24, true, 40, 40, win::BI_RGB, {}},
        {16, true, 52, 40, win::BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}},
        {32, true, 52, 40, win::BI_BITFIELDS, {0xFF0000, 0xFF00, 0xFF}},
        {16, false, 108, 108, win::BI_BITFIELDS, {0xF800, 0x07E0, 0x001F, 0}},
        {32, false, 108, 108, win::BI_BITFIELDS, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " bits, " << (c.nt ? "NT" : "not NT"));
        tl_state.is_nt = c.nt ? 1 : 0;
        const int32_t slot = open_buffer(c.depth, 4, 2);
        for (int k = 0; k < c.depth / 8; ++k) pixel(1, 1)[k] = static_cast<uint8_t>(0xA0 + k);
        ASSERT_EQ(tl::op_vb2clip(1, 2, 0, 1), 0);
        const std::vector<uint8_t> dib = clipboard_dib();
        ASSERT_GE(dib.size(), c.pixels_at + 4);
        win::BITMAPINFOHEADER h;
        std::memcpy(&h, dib.data(), sizeof h);
        EXPECT_EQ(h.biSize, c.size_field);
        EXPECT_EQ(h.biWidth, 2);
        EXPECT_EQ(h.biCompression, c.compression);
        for (size_t i = 0; i < c.masks.size(); ++i) {
            uint32_t m;
            std::memcpy(&m, dib.data() + 40 + 4 * i, 4);
            EXPECT_EQ(m, c.masks[i]) << "mask " << i;
        }
        for (int k = 0; k < c.depth / 8; ++k) EXPECT_EQ(dib[c.pixels_at + k], 0xA0 + k);  // row 1 stored first
        tl::op_vbclose();
        tl::op_vbfree(slot);
    }
}

TEST_F(BufferToClip, ThePictureComesBackThroughTheClipboardAtEveryDepth) {
    for (int depth : {8, 16, 24, 32}) {
        SCOPED_TRACE(testing::Message() << depth << " bits");
        const int32_t slot = open_buffer(depth, 16, 8);
        for (int32_t i = 0; i < tl_state.size; ++i) tl_state.bits[i] = static_cast<uint8_t>(i * 13 + 5);
        std::vector<uint8_t> picture;
        for (int y = 1; y <= 3; ++y) picture.insert(picture.end(), pixel(2, y), pixel(2, y) + 5 * depth / 8);
        ASSERT_EQ(tl::op_vb2clip(2, 6, 1, 3), 0);
        ASSERT_EQ(tl::op_clip2vb(9, 13, 4, 6, 1), 0);
        std::vector<uint8_t> copy;
        for (int y = 4; y <= 6; ++y) copy.insert(copy.end(), pixel(9, y), pixel(9, y) + 5 * depth / 8);
        EXPECT_EQ(copy, picture);
        tl::op_vbclose();
        tl::op_vbfree(slot);
    }
}

TEST_F(BufferToClip, ARectangleNoBlockCanHoldFailsWithNoMemory) {
    struct Case {
        int depth;
        int32_t xmin, xmax, ymin, ymax;
    } cases[] = {
        {32, 0, INT32_MAX, 0, INT32_MAX},                 // 2^33 bytes a row times 2^31 rows: 2^64
        {8, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX},  // 2^32 times 2^32
        {24, 0, 65535, 0, 65535},                         // plainly above 2 GiB
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " bits");
        const int32_t slot = open_buffer(c.depth, 8, 4);
        Dib old;
        old.width = 2, old.height = 2, old.bits = c.depth;
        const std::vector<uint8_t> packed = pack(old);
        put_dib(packed);
        const size_t blocks = win::handles().count(win::HandleType::GlobalMemory);
        EXPECT_EQ(tl::op_vb2clip(c.xmin, c.xmax, c.ymin, c.ymax), -2);
        EXPECT_EQ(win::handles().count(win::HandleType::GlobalMemory), blocks);
        EXPECT_EQ(clipboard_dib(), packed);
        EXPECT_TRUE(clipboard_is_closed());
        tl::op_vbclose();
        tl::op_vbfree(slot);
    }
}

TEST_F(BufferToClip, AClipboardHeldElsewhereGetsNothingAndNothingIsLeftOver) {
    open_buffer(8, 8, 4);
    Dib old;
    old.width = 2, old.height = 2;
    const std::vector<uint8_t> packed = pack(old);
    put_dib(packed);
    const size_t blocks = win::handles().count(win::HandleType::GlobalMemory);
    const size_t palettes = win::handles().count(win::HandleType::Palette);
    const win::HWND other = win::register_window(win::WindowInfo{});
    ASSERT_TRUE(win::OpenClipboard(other));
    EXPECT_EQ(tl::op_vb2clip(0, 3, 0, 1), -1);
    win::CloseClipboard();
    EXPECT_EQ(win::handles().count(win::HandleType::GlobalMemory), blocks);
    EXPECT_EQ(win::handles().count(win::HandleType::Palette), palettes);
    EXPECT_EQ(clipboard_dib(), packed);

    tl::op_vbclose();
    EXPECT_EQ(tl::op_vb2clip(0, 3, 0, 1), 0);
    EXPECT_EQ(clipboard_dib(), packed);
}

}  // namespace

namespace {

// Rectangles are the caller's to keep inside the buffer; one that reaches past
// an edge still touches no memory but the buffer's own pixels.
TEST_F(ClipToBuffer, ARectangleReachingPastTheBufferCopiesOnlyWhatFallsInsideIt) {
    open_buffer(24, 8, 4);
    std::memset(tl_state.bits, 0xEE, tl_state.size);
    Dib dib;
    dib.width = 12, dib.height = 6;
    dib.byte = [](int, int) { return uint8_t{0x11}; };
    put_dib(pack(dib));
    ASSERT_EQ(tl::op_clip2vb(-2, 9, -1, 4, 0), 0);  // lower-left corner below the bottom row
    EXPECT_EQ(changed_outside(0, 7, 0, 3, 0xEE), 0);
    EXPECT_EQ(*pixel(0, 3), 0x11);
    EXPECT_EQ(*pixel(7, 0), 0x11);

    ASSERT_EQ(tl::op_vb2clip(6, 9, 2, 5), 0);  // two columns and two rows outside: zeros in the picture
    const std::vector<uint8_t> picture = clipboard_dib();
    ASSERT_EQ(picture.size(), 40u + 1024 + 12 * 4);
    EXPECT_EQ(std::count(picture.begin() + 40, picture.begin() + 40 + 48, 0x11), 2 * 2 * 3);
    EXPECT_EQ(std::count(picture.begin() + 40, picture.begin() + 40 + 48, 0x00), 48 - 12);
}

}  // namespace
