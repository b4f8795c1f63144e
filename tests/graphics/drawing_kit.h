// A small kit for the drawing tests: buffers at the four depths, a snapshot of
// the active buffer's pixels, the assertion "exactly these pixels changed", and
// a PNG of the active buffer left behind by a failing assertion.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/graphics/library_fixture.h"

namespace drawing {

using Pixel = std::pair<int, int>;  // (x, y)
using PixelSet = std::set<Pixel>;

inline constexpr int kDepths[] = {8, 16, 24, 32};

// Every pixel of the active buffer, read from its memory by the depth's layout.
struct Picture {
    int width = 0, height = 0, depth = 0;
    std::vector<uint32_t> values;  // row by row from the top
    uint32_t at(int x, int y) const { return values[static_cast<size_t>(y) * width + x]; }
};
Picture snapshot();

// The pixels whose values differ between two pictures of one buffer.
PixelSet changed(const Picture& before, const Picture& after);

// Pixels drawn as text: '#' (or any character but '.' and ' ') marks a pixel,
// the first string is row y0, its first character column x0.
PixelSet art(std::initializer_list<const char*> rows, int x0 = 0, int y0 = 0);
// All pixels of an inclusive rectangle.
PixelSet rect(int x1, int x2, int y1, int y2);
PixelSet unite(PixelSet a, const PixelSet& b);
// The pixels moved by (dx, dy).
PixelSet shifted(const PixelSet& set, int dx, int dy);

// Writes the active buffer as an RGB PNG into the tests' picture folder; returns
// its path ("" when PNG writing is not built in).
std::string dump_png(const std::string& name);

// Passes when the active buffer shows exactly the RGB picture of a stored PNG
// file; otherwise counts the pixels that differ and leaves a PNG of the buffer.
// png_supported() is false when PNG reading is not built in.
bool png_supported();
testing::AssertionResult matches_png(const std::string& path);

// Passes when exactly the expected pixels differ from `before`; otherwise lists
// the missing and unexpected ones and leaves a PNG of the buffer named after the
// running test.
testing::AssertionResult exactly_changed(const Picture& before, const PixelSet& expected);
// Passes when every changed pixel has the given stored value.
testing::AssertionResult all_changed_are(const Picture& before, uint32_t value);

// Caller memory for a buffer with guard bytes on both sides, to show that a
// primitive never writes outside the buffer's memory.
class GuardedMemory {
public:
    GuardedMemory(int depth, int width, int height);
    int32_t slot() const { return m_slot; }
    bool guards_intact() const;

private:
    static constexpr size_t kGuard = 4096;
    static constexpr uint8_t kMark = 0xA5;
    std::vector<uint8_t> m_memory;
    size_t m_size = 0;
    int32_t m_slot = -1;
};

}  // namespace drawing

// A library test with a buffer of the chosen depth open.
class DrawingTest : public LibraryTest {
protected:
    // Opens a buffer and sets the current colour (a value for that depth).
    void open(int depth, int width, int height, int32_t colour) {
        open_buffer(depth, width, height);
        tl::op_setcolor(colour);
    }
};
