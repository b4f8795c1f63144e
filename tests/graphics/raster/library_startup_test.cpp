#include <cstring>

#include "tests/graphics/library_fixture.h"

using tl::tl_state;

TEST(LibraryState, ValuesAtLoad) {
    tl::reset_state_to_load();
    const tl::TlState& s = tl_state;
    EXPECT_EQ(s.active, -1);
    EXPECT_EQ(s.default_depth, 8);
    EXPECT_EQ(s.depth, 0);
    EXPECT_EQ(s.logpalette.palVersion, 0x300);
    EXPECT_EQ(s.logpalette.palNumEntries, 256);
    EXPECT_EQ(s.io_buffer, s.io_buffer_builtin);
    EXPECT_EQ(s.io_buffer_size, 4096);
    EXPECT_EQ(s.zclip_far, 1000.0);
    EXPECT_EQ(s.zclip_near, 1.0);
    EXPECT_EQ(s.matrix_view[0], 1.0);
    EXPECT_EQ(s.matrix_view[5], 1.0);
    EXPECT_EQ(s.matrix_view[10], 1.0);
    EXPECT_EQ(s.matrix_view[3], 0.0);
    EXPECT_EQ(s.up_vector[1], 1.0);
    EXPECT_STREQ(s.avi_entries[0].name, "AVIFileCreateStreamA");
    EXPECT_STREQ(s.avi_entries[static_cast<int>(tl::AviEntry::AVIStreamWrite)].name, "AVIStreamWrite");
    EXPECT_STREQ(s.fonts_state.banner, "Tessaline/Fonts V6.02 for Windows");
    EXPECT_STREQ(tl::tl_data.banner, "Tessaline V6.02 for Windows");
    EXPECT_EQ(reinterpret_cast<const char*>(&s) - tl::tl_data.banner, static_cast<long>(sizeof tl::tl_data.banner));
    // An operation before start-up runs against this state: no buffer, nothing drawn.
    EXPECT_EQ(tl::op_fillpage(), 0);
    EXPECT_EQ(tl::op_vbhandle(), -1);
}

class Startup : public LibraryTest {};

TEST_F(Startup, SetsTheWorkingState) {
    // The caller's usual order gives the text DC the start-up font.
    tl::op_vbfin();
    tl::reset_state_to_load();
    win::HDC window_dc = win::GetDC(0);
    tl::op_setdc(window_dc);
    win::set_key_down(0x1B, true);
    tl_state.slots[7].bits = tl_state.io_buffer_builtin;  // left over from an earlier use
    ASSERT_EQ(tl::op_vbinit(), 0);

    const tl::TlState& s = tl_state;
    EXPECT_EQ(s.active, -1);
    EXPECT_EQ(s.hidden_page, -1);
    EXPECT_EQ(s.visual_page, -1);
    EXPECT_EQ(s.justify_x, -1);
    EXPECT_EQ(s.justify_y, -1);
    EXPECT_EQ(s.box_x, 1);
    EXPECT_EQ(s.box_y, 1);
    EXPECT_EQ(s.poly_edge, 1);
    EXPECT_EQ(s.default_depth, 8);
    EXPECT_EQ(s.bmi_header_size, 40);
    EXPECT_EQ(s.bmi_size, 1064);  // 32-bit display
    EXPECT_EQ(s.use_pal_colors, 0);
    EXPECT_EQ(s.is_nt, 1);
    EXPECT_EQ(s.slots[7].bits, nullptr);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(s.index_map[i], i);
    EXPECT_EQ(win::GetHandleType(s.memory_dc), win::HandleType::DeviceContext);
    EXPECT_EQ(win::GetAsyncKeyState(0x1B), 0);  // all keys up
    // The OEM fixed font, with the metrics of its face.
    EXPECT_EQ(s.font, win::GetStockObject(win::OEM_FIXED_FONT));
    win::TEXTMETRICA metrics{};
    ASSERT_TRUE(win::font_metrics(s.font, &metrics));
    EXPECT_EQ(s.char_height, metrics.tmHeight + metrics.tmExternalLeading);
    EXPECT_EQ(s.char_width, metrics.tmAveCharWidth);
    EXPECT_EQ(s.char_leading, metrics.tmExternalLeading);
    EXPECT_EQ(win::GetCurrentObject(window_dc, win::OBJ_FONT), s.font);
    tl::op_vbfin();
    win::ReleaseDC(0, window_dc);
}

TEST_F(Startup, PaletteDisplayUsesPaletteIndices) {
    start(8);
    EXPECT_EQ(tl_state.use_pal_colors, 1);
    EXPECT_EQ(tl_state.bmi_size, 552);
}

TEST_F(Startup, EndReleasesWhatStartupAcquiredWhateverIsAllocated) {
    win::HDC window_dc = win::GetDC(0);
    tl::op_setdc(window_dc);
    const win::HPALETTE original = win::GetCurrentObject(window_dc, win::OBJ_PAL);
    const uint32_t palette = tl::op_defpal();
    tl::op_realize(palette);
    EXPECT_EQ(tl_state.displaced_palette, original);
    EXPECT_EQ(win::GetCurrentObject(window_dc, win::OBJ_PAL), palette);
    tl::op_vbdepth(8);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(tl::op_vballoc(4, 1), i);
    ASSERT_EQ(tl::op_vbopen(3), 0);
    const win::HDC memory_dc = tl_state.memory_dc;

    EXPECT_EQ(tl::op_vbfin(), 0);
    EXPECT_EQ(tl_state.active, -1);
    EXPECT_EQ(tl_state.memory_dc, 0u);
    EXPECT_EQ(win::GetHandleType(memory_dc), win::HandleType::None);
    EXPECT_EQ(win::GetCurrentObject(window_dc, win::OBJ_PAL), original);
    EXPECT_EQ(tl_state.avi_module, 0u);
    for (const auto& entry : tl_state.avi_entries) EXPECT_EQ(entry.entry, nullptr) << entry.name;
    // The buffers keep their memory until freed, which needs no memory DC.
    EXPECT_NE(tl::op_vbaddr(255), nullptr);
    EXPECT_EQ(tl::op_vbfree(-1), 0);
    EXPECT_EQ(tl::op_vbaddr(255), nullptr);
    EXPECT_EQ(win::DeleteObject(palette), win::TRUE);
    win::ReleaseDC(0, window_dc);
}

TEST_F(Startup, EndWithoutRealizeSelectsNoPalette) {
    win::HDC window_dc = win::GetDC(0);
    tl::op_setdc(window_dc);
    win::LOGPALETTE lp{0x300, 1, {}};
    const win::HPALETTE own = win::CreatePalette(&lp);
    win::SelectPalette(window_dc, own, win::FALSE);
    tl::op_vbfin();
    EXPECT_EQ(win::GetCurrentObject(window_dc, win::OBJ_PAL), own);
    win::SelectPalette(window_dc, win::GetStockObject(win::DEFAULT_PALETTE), win::FALSE);
    win::DeleteObject(own);
    win::ReleaseDC(0, window_dc);
}

TEST_F(Startup, VersionAndMemory) {
    int32_t major = 0, minor = 0;
    EXPECT_EQ(tl::op_version(&major, &minor), 0);
    EXPECT_EQ(major, 6);
    EXPECT_EQ(minor, 2);
    EXPECT_GT(tl::op_memavail(), 0);
}
