// Runs beside a stand-in movie library that has only three of the seventeen entries.
#include <gtest/gtest.h>

#include "graphics/api/operations.h"
#include "graphics/raster/tl_state.h"
#include "platform/win/winplat.h"

using tl::AviEntry;
using tl::tl_state;

TEST(MovieLibraryBinding, PresentEntriesAreBoundAndMissingOnesStayNull) {
    tl::reset_state_to_load();
    ASSERT_EQ(tl::op_vbinit(), 0);
    ASSERT_NE(tl_state.avi_module, 0u);
    int bound = 0;
    for (const auto& slot : tl_state.avi_entries) bound += slot.entry != nullptr;
    EXPECT_EQ(bound, 3);
    ASSERT_NE(tl::avi_entry(AviEntry::AVIFileInit), nullptr);
    ASSERT_NE(tl::avi_entry(AviEntry::AVIStreamWrite), nullptr);
    EXPECT_EQ(tl::avi_entry(AviEntry::AVIFileOpenA), nullptr);
    EXPECT_EQ(tl::avi_entry(AviEntry::AVIStreamRelease), nullptr);

    // The bound entries are the stand-in's code.
    reinterpret_cast<void (*)()>(tl::avi_entry(AviEntry::AVIFileInit))();
    EXPECT_EQ(reinterpret_cast<int (*)()>(tl::avi_entry(AviEntry::AVIStreamWrite))(), 1);
    reinterpret_cast<void (*)()>(tl::avi_entry(AviEntry::AVIFileExit))();

    // Movies cannot be read without the reader's entries; nothing missing is called.
    int32_t context[12]{};
    EXPECT_EQ(tl::op_aviopen("movie.avi", context), -1);
    EXPECT_EQ(tl::op_showavi("movie.avi", 1, 0), -1);

    const win::HMODULE module = tl_state.avi_module;
    EXPECT_EQ(tl::op_vbfin(), 0);
    EXPECT_EQ(win::GetHandleType(module), win::HandleType::None);
    EXPECT_EQ(tl::avi_entry(AviEntry::AVIFileInit), nullptr);

    // A second start binds afresh.
    ASSERT_EQ(tl::op_vbinit(), 0);
    EXPECT_NE(tl::avi_entry(AviEntry::AVIFileInit), nullptr);
    tl::op_vbfin();
}
