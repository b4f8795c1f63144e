#include <cstring>
#include <vector>

#include "tests/graphics/library_fixture.h"

using tl::tl_state;

namespace {

// The header as far as the buffer's header block holds it (40 bytes at 24 bits).
win::BITMAPV4HEADER header_of(int32_t slot) {
    win::BITMAPV4HEADER h{};
    const size_t block = win::GlobalSize(tl_state.slots[slot].bmi_handle);
    std::memcpy(&h, tl_state.slots[slot].bmi, block < sizeof h ? block : sizeof h);
    return h;
}

}  // namespace

class VirtualBuffers : public LibraryTest {};

TEST_F(VirtualBuffers, LayoutByDepth) {
    struct Case {
        int32_t depth;
        uint8_t is_nt;
        int32_t rowbytes;  // of a buffer 5 wide
        win::DWORD size_field;
        win::DWORD compression;
        win::DWORD red_mask, alpha_mask;
        int32_t reserved;  // bytes ahead of the pixels
    } cases[] = {
        {8, 1, 8, 40, win::BI_RGB, 0, 0, 1064},
        {16, 1, 16, 40, win::BI_BITFIELDS, 0xF800, 0, 108},
        {16, 0, 16, 108, win::BI_BITFIELDS, 0xF800, 0, 108},
        {24, 1, 24, 40, win::BI_RGB, 0, 0, 40},
        {32, 1, 32, 40, win::BI_BITFIELDS, 0xFF0000, 0xFF000000, 108},
        {32, 0, 32, 108, win::BI_BITFIELDS, 0xFF0000, 0xFF000000, 108},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " bits, NT " << int(c.is_nt));
        tl_state.is_nt = c.is_nt;
        tl::op_vbdepth(c.depth);
        const int32_t slot = tl::op_vballoc(5, 3);
        ASSERT_GE(slot, 0);
        EXPECT_EQ(tl_state.slots[slot].width, 8);
        EXPECT_EQ(tl_state.slots[slot].height, 3);
        EXPECT_EQ(tl_state.slots[slot].rowbytes, c.rowbytes);
        EXPECT_EQ(tl_state.slots[slot].depth, c.depth);
        EXPECT_EQ(tl::op_vbsize(5, 3), c.reserved + c.rowbytes * 3);
        const win::BITMAPV4HEADER h = header_of(slot);
        EXPECT_EQ(h.bV4Size, c.size_field);
        EXPECT_EQ(h.bV4Width, 8);
        EXPECT_EQ(h.bV4Height, 3);  // bottom-up
        EXPECT_EQ(h.bV4Planes, 1);
        EXPECT_EQ(h.bV4BitCount, c.depth);
        EXPECT_EQ(h.bV4V4Compression, c.compression);
        if (c.compression == win::BI_BITFIELDS) {
            EXPECT_EQ(h.bV4RedMask, c.red_mask);
            EXPECT_EQ(h.bV4AlphaMask, c.alpha_mask);
        }
        EXPECT_EQ(h.bV4SizeImage, 0u);
        EXPECT_EQ(win::GlobalSize(tl_state.slots[slot].bmi_handle), static_cast<size_t>(c.reserved));
        // The pixels are the DIB section's, zeroed.
        win::DIBSECTION ds{};
        ASSERT_GT(win::GetObjectA(tl_state.slots[slot].bitmap, sizeof ds, &ds), 0);
        EXPECT_EQ(ds.dsBm.bmBits, tl_state.slots[slot].bits);
        EXPECT_EQ(ds.dsBm.bmWidthBytes, c.rowbytes);
        EXPECT_EQ(tl::op_vbfree(slot), 0);
    }
}

TEST_F(VirtualBuffers, EightBitColourTableFollowsTheDisplay) {
    tl_state.palette_rgbquad[7] = win::RGBQUAD{1, 2, 3, 0};
    int32_t slot = tl::op_vballoc(4, 4);
    const auto* rgb = reinterpret_cast<const win::RGBQUAD*>(tl_state.slots[slot].bmi + 40);
    EXPECT_EQ(rgb[7].rgbRed, 3);
    tl::op_vbfree(slot);

    start(8);  // a palette display: palette indices 0 to 255
    slot = tl::op_vballoc(4, 4);
    EXPECT_EQ(win::GlobalSize(tl_state.slots[slot].bmi_handle), 552u);
    uint16_t indices[256];
    std::memcpy(indices, tl_state.slots[slot].bmi + 40, sizeof indices);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(indices[i], i);
}

TEST_F(VirtualBuffers, SlotsAreHandedOutLowestFirst) {
    tl::op_vbdepth(8);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(tl::op_vballoc(4, 1), i);
    EXPECT_EQ(tl::op_vballoc(4, 1), -1);
    uint8_t memory[1200];
    EXPECT_EQ(tl::op_vbdefine(memory, 4, 1), -1);
    EXPECT_EQ(tl::op_vbfree(17), 0);
    EXPECT_EQ(tl::op_vbaddr(17), nullptr);
    EXPECT_EQ(tl::op_vballoc(4, 1), 17);
}

TEST_F(VirtualBuffers, OpeningChecksTheSlotAndKeepsTheActiveBuffer) {
    const int32_t a = open_buffer(24, 5, 3);
    EXPECT_EQ(tl::op_vbopen(256), -1);
    EXPECT_EQ(tl::op_vbopen(-1), -1);
    EXPECT_EQ(tl::op_vbopen(a + 1), -2);
    EXPECT_EQ(tl::op_vbhandle(), a);
    EXPECT_EQ(tl_state.width, 8);
    EXPECT_EQ(tl_state.maxy, 2);
    EXPECT_EQ(tl_state.size, 72);
    EXPECT_EQ(tl_state.pixel_step, 8);
    EXPECT_EQ(tl_state.bits, tl::op_vbaddr(a));
    EXPECT_EQ(tl::op_vbaddr(300), nullptr);
}

TEST_F(VirtualBuffers, MemoryDcHoldsTheOpenedBitmapUntilClosed) {
    const win::HBITMAP original = win::GetCurrentObject(tl_state.memory_dc, win::OBJ_BITMAP);
    const int32_t a = open_buffer(32, 4, 4);
    EXPECT_EQ(tl::op_getdc(), tl_state.memory_dc);
    EXPECT_EQ(win::GetCurrentObject(tl_state.memory_dc, win::OBJ_BITMAP), tl_state.slots[a].bitmap);
    const int32_t b = open_buffer(32, 4, 4);  // switching
    EXPECT_EQ(win::GetCurrentObject(tl_state.memory_dc, win::OBJ_BITMAP), tl_state.slots[b].bitmap);
    EXPECT_EQ(tl_state.memory_dc_bitmap, original);
    // A buffer over caller memory leaves the DC as it is.
    std::vector<uint8_t> memory(static_cast<size_t>(tl::op_vbsize(4, 4)));
    const int32_t c = tl::op_vbdefine(memory.data(), 4, 4);
    ASSERT_EQ(tl::op_vbopen(c), 0);
    EXPECT_EQ(win::GetCurrentObject(tl_state.memory_dc, win::OBJ_BITMAP), tl_state.slots[b].bitmap);
    EXPECT_EQ(tl::op_vbclose(), 0);
    EXPECT_EQ(tl::op_vbhandle(), -1);
    EXPECT_EQ(win::GetCurrentObject(tl_state.memory_dc, win::OBJ_BITMAP), original);
    EXPECT_EQ(tl_state.memory_dc_bitmap, 0u);
}

TEST_F(VirtualBuffers, FreeingSparesTheActiveBuffer) {
    const int32_t a = open_buffer(8, 4, 4);
    const int32_t b = tl::op_vballoc(4, 4);
    EXPECT_EQ(tl::op_vbfree(a), 0);
    EXPECT_NE(tl::op_vbaddr(a), nullptr);
    EXPECT_EQ(tl::op_vbfree(-1), 0);
    EXPECT_NE(tl::op_vbaddr(b), nullptr);
    EXPECT_EQ(tl::op_vbfree(256), 0);
    EXPECT_EQ(tl::op_vbundef(a), 0);
    EXPECT_NE(tl::op_vbaddr(a), nullptr);
    const win::HBITMAP bitmap = tl_state.slots[b].bitmap;
    const win::HGLOBAL block = tl_state.slots[b].bmi_handle;
    EXPECT_EQ(tl::op_vbfree(b), 0);
    EXPECT_EQ(win::GetHandleType(bitmap), win::HandleType::None);
    EXPECT_EQ(win::GetHandleType(block), win::HandleType::None);
    tl::op_vbclose();
    EXPECT_EQ(tl::op_vbfree(-1), 0);
    EXPECT_EQ(tl::op_vbaddr(a), nullptr);
}

TEST_F(VirtualBuffers, UndefineOnlyMarksFreeAndNeverWritesOutsideTheTable) {
    const int32_t a = tl::op_vballoc(4, 4);
    const win::HBITMAP bitmap = tl_state.slots[a].bitmap;
    EXPECT_EQ(tl::op_vbundef(a), 0);
    EXPECT_EQ(tl::op_vbaddr(a), nullptr);
    EXPECT_EQ(win::GetHandleType(bitmap), win::HandleType::Bitmap);  // nothing released
    // A negative slot must not reach the array ahead of the pixel pointers.
    uint8_t sentinel = 0;
    tl_state.slots[255].bmi = &sentinel;
    EXPECT_EQ(tl::op_vbundef(-1), 0);
    EXPECT_EQ(tl_state.slots[255].bmi, &sentinel);
    tl_state.slots[255].bmi = nullptr;
    win::DeleteObject(bitmap);
}

TEST_F(VirtualBuffers, BufferOverCallerMemory) {
    tl::op_vbdepth(8);
    const int32_t size = tl::op_vbsize(5, 2);
    ASSERT_EQ(size, 1064 + 16);
    std::vector<uint8_t> memory(static_cast<size_t>(size), 0xCC);
    const int32_t slot = tl::op_vbdefine(memory.data(), 5, 2);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(tl::op_vbaddr(slot), memory.data() + 1064);
    EXPECT_EQ(tl_state.slots[slot].bitmap, 0u);
    win::BITMAPINFOHEADER h{};
    std::memcpy(&h, memory.data(), sizeof h);
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, 8);
    EXPECT_EQ(h.biHeight, 2);
    EXPECT_EQ(h.biClrUsed, 0u);
    EXPECT_EQ(memory[40], 0xCC);  // colour table left as the caller's memory holds it
    tl_state.palette_rgbquad[0] = win::RGBQUAD{9, 8, 7, 0};
    ASSERT_EQ(tl::op_vbopen(slot), 0);  // no palette indices: the table is filled
    EXPECT_EQ(memory[40], 9);
    EXPECT_EQ(memory[43], 0);
    EXPECT_EQ(memory[1064], 0xCC);  // pixels untouched
    tl::op_vbclose();
    EXPECT_EQ(tl::op_vbfree(slot), 0);  // only marked free
    EXPECT_EQ(tl::op_vbaddr(slot), nullptr);
}

TEST_F(VirtualBuffers, ImpossibleSizesFailWithNoMemory) {
    struct Case {
        int32_t depth, width, height;
    } cases[] = {
        {8, 0, 4}, {8, 4, 0}, {24, -8, 4}, {24, 8, -3}, {32, 40000, 40000}, {32, INT32_MAX, 1}, {16, 65536, 32768},
    };
    uint8_t memory[2048];
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << ": " << c.width << " x " << c.height);
        tl::op_vbdepth(c.depth);
        EXPECT_EQ(tl::op_vballoc(c.width, c.height), -2);
        EXPECT_EQ(tl::op_vbdefine(memory, c.width, c.height), -2);
        EXPECT_EQ(tl::op_vbaddr(0), nullptr);  // the slot stays free
    }
    tl::op_vbdepth(32);
    EXPECT_EQ(tl::op_vbsize(40000, 40000), -2);
    EXPECT_EQ(tl::op_vbdefine(nullptr, 4, 4), -2);
}

TEST_F(VirtualBuffers, OpeningDerivesThePaletteInPixelForm) {
    win::PALETTEENTRY& e = tl_state.logpalette.palPalEntry[5];
    e = win::PALETTEENTRY{0x12, 0x34, 0x56, 1};
    open_buffer(16, 4, 1);
    EXPECT_EQ(tl::palette_direct16(5), ((0x12 & 0xF8) << 8) | ((0x34 >> 2) << 5) | (0x56 >> 3));
    open_buffer(32, 4, 1);
    const uint8_t expected[4] = {0, 0x12, 0x34, 0x56};  // alpha, red, green, blue
    EXPECT_EQ(std::memcmp(&tl_state.palette_direct[5], expected, 4), 0);
}

TEST_F(VirtualBuffers, ColourTableOfTheActiveBuffer) {
    open_buffer(8, 4, 1);
    tl_state.palette_rgbquad[200] = win::RGBQUAD{1, 2, 3, 0};
    EXPECT_EQ(tl::op_vbcolors(), 0);
    EXPECT_EQ(tl_state.bmi[40 + 4 * 200 + 2], 3);

    // A buffer made later at another depth does not move the active buffer's table.
    tl::op_vbdepth(32);
    const int32_t other = tl::op_vballoc(4, 1);
    ASSERT_GE(other, 0);
    tl_state.palette_rgbquad[255] = win::RGBQUAD{4, 5, 6, 0};
    EXPECT_EQ(tl::op_vbcolors(), 0);
    EXPECT_EQ(tl_state.bmi[40 + 4 * 255], 4);

    start(8);
    open_buffer(8, 4, 1);
    std::memset(tl_state.bmi + 40, 0, 512);
    EXPECT_EQ(tl::op_vbcolors(), 0);
    uint16_t index = 0;
    std::memcpy(&index, tl_state.bmi + 40 + 2 * 77, 2);
    EXPECT_EQ(index, 77);
}
