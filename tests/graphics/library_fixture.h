// Starts every test from the library's state at load, on a display of the chosen
// depth, with the library initialised; cleans up the platform objects afterwards.
#pragma once

#include <gtest/gtest.h>

#include "graphics/api/operations.h"
#include "graphics/raster/tl_state.h"
#include "platform/win/winplat.h"

class LibraryTest : public testing::Test {
protected:
    void SetUp() override { start(32); }
    void TearDown() override {
        tl::op_vbclose();
        tl::op_vbfree(-1);
        tl::op_vbfin();
        win::set_display_mode(win::DisplayMode{});
        win::set_tick_source(nullptr);
        win::set_mouse_present(false);
        win::ClipCursor(nullptr);
        win::use_x_display(true);
    }

    // Restarts on a display of the given depth.
    void start(int display_bits) {
        if (tl::tl_state.memory_dc != 0) {
            tl::op_vbclose();
            tl::op_vbfree(-1);
            tl::op_vbfin();
        }
        // The tests' own input and windows, whatever X server the machine has.
        win::use_x_display(false);
        win::set_display_mode(win::DisplayMode{1024, 768, display_bits});
        tl::reset_state_to_load();
        tl::op_vbinit();
    }

    // Allocates and opens a buffer at the given depth.
    int32_t open_buffer(int32_t depth, int32_t width, int32_t height) {
        tl::op_vbdepth(depth);
        const int32_t slot = tl::op_vballoc(width, height);
        EXPECT_GE(slot, 0);
        EXPECT_EQ(tl::op_vbopen(slot), 0);
        return slot;
    }

    // A clock that moves 1 ms at every reading.
    void use_stepping_clock() {
        m_clock = 1000;
        win::set_tick_source([this] { return m_clock++; });
    }

    uint32_t m_clock = 0;
};
