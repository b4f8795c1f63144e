// JPEG pictures drawn into buffers: files made by cjpeg compared with djpeg's
// integer decoding (committed with their decodings, and made afresh where the
// tools are installed), placement and clipping, the header operations, and
// damaged or unsupported files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/api/operations.h"
#include "graphics/files/jpeg_colour.h"
#include "tests/graphics/files/jpeg_files.h"
#include "tests/graphics/library_fixture.h"
#include "tests/support/temp_dir.h"

using tl::tl_state;
using namespace jpeg_files;

namespace {

const std::string kFixtures = SEDTRACE_TEST_DATA_DIR "/graphics/jpeg/";
constexpr int kWidth = 45, kHeight = 29;  // partial MCUs at the right and the bottom

// Colour differs from djpeg's by the tables' rounding: the two green terms are
// rounded one by one (djpeg rounds their sum), and the tables end at -178, -43,
// -90 and -226 where djpeg's reach -179, -44, -91 and -227 (chroma 0). Together
// at most 2, for green with chroma 0; grey is exact.
constexpr int kColourTolerance = 2;

// The committed files: name, cjpeg options, reference decoding.
struct Fixture {
    const char* name;
    const char* options;
};
const Fixture kFixtureFiles[] = {
    {"grey", "-quality 85 -grayscale"},
    {"s420", "-quality 85 -sample 2x2"},
    {"s422", "-quality 85 -sample 2x1"},
    {"s440", "-quality 85 -sample 1x2"},
    {"s444", "-quality 85 -sample 1x1"},
    {"restarts", "-quality 85 -sample 2x2 -restart 2B"},
    {"grey_restarts", "-quality 85 -grayscale -restart 1"},
    {"optimised", "-quality 85 -sample 2x2 -optimize"},
};

class JpegFiles : public LibraryTest {
protected:
    // Draws `path` into a fresh buffer of the reference's size at the given depth.
    int32_t draw(const std::string& path, int depth, int width, int height, int32_t flags = 0) {
        if (tl_state.active >= 0) {
            const int32_t slot = tl_state.active;
            tl::op_vbclose();
            tl::op_vbfree(slot);
        }
        open_buffer(depth, width, height);
        return tl::op_showjpeg(path.c_str(), flags);
    }

    test_support::TempDir m_dir;
};

}  // namespace

// Each committed file against its committed djpeg decoding, at every depth the
// decoder draws into: grey exactly, colour within the colour tables' rounding.
TEST_F(JpegFiles, CommittedFilesMatchTheirReferenceDecodings) {
    for (const Fixture& f : kFixtureFiles) {
        const bool grey = std::string(f.name).rfind("grey", 0) == 0;
        const auto ref = read_pnm(kFixtures + f.name + (grey ? ".pgm" : ".ppm"));
        ASSERT_TRUE(ref) << f.name;
        for (int depth : {16, 24, 32}) {
            SCOPED_TRACE(std::string(f.name) + " at " + std::to_string(depth) + " bits");
            ASSERT_EQ(draw(kFixtures + f.name + ".jpg", depth, ref->width, ref->height), 0);
            EXPECT_LE(rgb_pictures::largest_difference(*ref), grey ? 0 : kColourTolerance);
        }
    }
}

// Made afresh by cjpeg and decoded by djpeg: the committed references are still
// djpeg's, and a larger picture with more colours stays within the tolerance.
TEST_F(JpegFiles, CjpegFilesMatchDjpeg) {
    const Tools tools;
    if (!tools.present())
        GTEST_SKIP() << "cjpeg/djpeg (libjpeg-turbo-progs) are not installed: the comparison is skipped";
    for (const Fixture& f : kFixtureFiles) {
        const bool grey = std::string(f.name).rfind("grey", 0) == 0;
        const auto committed = tools.decode(kFixtures + f.name + ".jpg");
        const auto ref = read_pnm(kFixtures + f.name + (grey ? ".pgm" : ".ppm"));
        ASSERT_TRUE(committed && ref) << f.name;
        EXPECT_EQ(committed->pixels, ref->pixels) << f.name << ": the committed decoding is not djpeg's";
    }
    int worst = 0;
    const Picture big = test_picture(301, 203, 7);
    for (const Fixture& f : kFixtureFiles) {
        SCOPED_TRACE(f.name);
        const std::string jpeg = m_dir.file(std::string(f.name) + ".jpg");
        ASSERT_TRUE(tools.encode(big, f.options, jpeg, m_dir.path().string()));
        const auto ref = tools.decode(jpeg);
        ASSERT_TRUE(ref);
        ASSERT_EQ(draw(jpeg, 24, ref->width, ref->height), 0);
        const int difference = rgb_pictures::largest_difference(*ref);
        EXPECT_LE(difference, ref->channels == 1 ? 0 : kColourTolerance);
        worst = std::max(worst, difference);
    }
    std::printf("largest colour difference from djpeg: %d\n", worst);
}
