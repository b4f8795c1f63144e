// The fixture of the image-file tests: files written into a fresh folder, the
// active 8-bit buffer's indexes, and drawing into a buffer in guarded memory.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "graphics/api/operations.h"
#include "graphics/raster/tl_state.h"
#include "tests/graphics/drawing_kit.h"
#include "tests/graphics/files/image_kit.h"
#include "tests/graphics/library_fixture.h"

class ImageFileTest : public DrawingTest {
protected:
    std::string file(const image_kit::Bytes& b, const std::string& name = "picture") {
        const std::string path = m_dir.file(name);
        image_kit::write_file(path, b);
        return path;
    }

    uint8_t index_at(int x, int y) const {
        return tl::tl_state.bits[size_t(tl::tl_state.rowbytes) * (tl::tl_state.maxy - y) + x];
    }

    // Runs draw() with a buffer of the depth and size in guarded memory active:
    // exactly the pixels `drawn` change, and nothing outside the buffer's memory.
    // Returns what draw() returned.
    int32_t in_guarded_buffer(int depth, int width, int height, const drawing::PixelSet& drawn,
                              const std::function<int32_t()>& draw) {
        drawing::GuardedMemory memory(depth, width, height);
        EXPECT_EQ(tl::op_vbopen(memory.slot()), 0);
        const auto before = drawing::snapshot();
        const int32_t result = draw();
        EXPECT_TRUE(drawing::exactly_changed(before, drawn));
        EXPECT_TRUE(memory.guards_intact());
        tl::op_vbclose();
        return result;
    }

    // Where a picture whose pixel (x, y) is index x + 10 y lands with the cursor at
    // (x, y) and the flags: the pixels drawn, and the picture's top-left corner.
    struct Placement {
        const char* what;
        int32_t flags, x, y;
        drawing::PixelSet drawn;
        int left, top;
    };
    // Each placement into a 12 x 8 8-bit buffer, drawn by draw(flags).
    void check_placements(const std::vector<Placement>& cases, const std::function<int32_t(int32_t)>& draw) {
        for (const Placement& c : cases) {
            SCOPED_TRACE(c.what);
            const int32_t result = in_guarded_buffer(8, 12, 8, c.drawn, [&] {
                tl::op_move(c.x, c.y);
                const int32_t r = draw(c.flags);
                for (const auto& [x, y] : c.drawn)
                    EXPECT_EQ(index_at(x, y), (x - c.left) + 10 * (y - c.top)) << x << "," << y;
                return r;
            });
            EXPECT_EQ(result, 0);
        }
    }

    test_support::TempDir m_dir;
};
