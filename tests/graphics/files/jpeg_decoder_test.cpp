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
#include "graphics/files/image_files.h"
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

namespace {

std::vector<uint8_t> bytes_of(const std::string& path) {
    const std::string s = test_support::read_bytes(path);
    return {s.begin(), s.end()};
}

// Offset of the first marker `code` among the file's segments (0xFF of it), or 0.
size_t marker_at(const std::vector<uint8_t>& b, uint8_t code) {
    size_t at = 2;
    while (at + 4 <= b.size() && b[at] == 0xFF) {
        if (b[at + 1] == code) return at;
        at += 2 + (b[at + 2] << 8 | b[at + 3]);
    }
    return 0;
}
// Offsets of the markers inside the scan's data (restarts and the end).
std::vector<size_t> scan_markers(const std::vector<uint8_t>& b) {
    std::vector<size_t> out;
    for (size_t i = marker_at(b, 0xDA) + 2; i + 1 < b.size(); ++i)
        if (b[i] == 0xFF && b[i + 1] != 0 && b[i + 1] != 0xFF) out.push_back(i);
    return out;
}

// An 8 x 8 grey picture with hand-made tables: DC codes {0: category 0}, AC codes
// {0: ZRL, 10: end of block}, and the given entropy-coded bytes.
std::vector<uint8_t> tiny_grey(const std::vector<uint8_t>& scan) {
    std::vector<uint8_t> b = {0xFF, 0xD8,
                              // quantisation table 0: all 1
                              0xFF, 0xDB, 0x00, 0x43, 0x00};
    b.insert(b.end(), 64, 1);
    const std::vector<uint8_t> rest = {
        0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x08, 0x00, 0x08, 0x01, 0x01, 0x11, 0x00,  // 8 x 8, one component
        0xFF, 0xC4, 0x00, 0x14, 0x00, 0x01, 0,    0,    0,    0,    0,    0,    0,
        0,    0,    0,    0,    0,    0,    0,    0,    0x00,  // DC: one 1-bit code
        0xFF, 0xC4, 0x00, 0x15, 0x10, 0x01, 0x01, 0,    0,    0,    0,    0,    0,
        0,    0,    0,    0,    0,    0,    0,    0,    0xF0, 0x00,  // AC
        0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00};
    b.insert(b.end(), rest.begin(), rest.end());
    b.insert(b.end(), scan.begin(), scan.end());
    b.insert(b.end(), {0xFF, 0xD9});
    return b;
}

}  // namespace

// What the decoder does not take gives 3 before anything is drawn: other
// processes, other precisions, tables and components out of range, and damage.
TEST_F(JpegFiles, UnsupportedAndDamagedFilesGiveThree) {
    const std::vector<uint8_t> s420 = bytes_of(kFixtures + "s420.jpg"), s444 = bytes_of(kFixtures + "s444.jpg");
    const size_t sof = marker_at(s420, 0xC0), dht = marker_at(s420, 0xC4), dqt = marker_at(s420, 0xDB);
    ASSERT_TRUE(sof && dht && dqt);
    struct Case {
        std::string what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    auto changed = [](std::vector<uint8_t> b, size_t at, uint8_t v) { return b[at] = v, b; };
    cases.push_back({"progressive", bytes_of(kFixtures + "progressive.jpg")});
    cases.push_back({"arithmetic", bytes_of(kFixtures + "arithmetic.jpg")});
    for (uint8_t sofn : {0xC1, 0xC2, 0xC3, 0xC5, 0xC6, 0xC7, 0xC9, 0xCA, 0xCB, 0xCD, 0xCE, 0xCF})
        cases.push_back({"SOF marker " + std::to_string(sofn), changed(s420, sof + 1, sofn)});
    cases.push_back({"12-bit samples", changed(s420, sof + 4, 12)});
    cases.push_back({"component id 4", changed(s420, sof + 10, 4)});
    cases.push_back({"two components", changed(s420, sof + 9, 2)});
    cases.push_back({"horizontal sampling 0", changed(s420, sof + 11, 0x02)});
    cases.push_back({"vertical sampling 0", changed(s420, sof + 11, 0x20)});
    cases.push_back({"chroma above luma", changed(s444, marker_at(s444, 0xC0) + 14, 0x22)});
    cases.push_back({"quantisation table 16", changed(s420, sof + 12, 16)});
    cases.push_back({"16-bit quantisation table", changed(s420, dqt + 4, 0x10)});
    cases.push_back({"Huffman table id 2", changed(s420, dht + 4, 0x02)});
    cases.push_back({"Huffman table class 2", changed(s420, dht + 4, 0x20)});
    std::vector<uint8_t> counts = s420;
    for (int i = 0; i < 16; ++i) counts[dht + 5 + i] = 17;  // 272 values
    cases.push_back({"Huffman counts past 256", counts});
    cases.push_back({"codes that do not fit their lengths", changed(s420, dht + 5, 3)});
    cases.push_back({"a scan before the frame", changed(s420, sof + 1, 0xE1)});
    cases.push_back({"a marker without 0xFF", changed(s420, dqt, 0x00)});
    cases.push_back({"a segment cut short", std::vector<uint8_t>(s420.begin(), s420.begin() + long(dht) + 10)});
    cases.push_back({"no code matches 16 bits", tiny_grey({0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00})});
    cases.push_back({"an AC run past coefficient 63", tiny_grey({0x07})});  // DC 0, four ZRL
    open_buffer(24, kWidth, kHeight);
    for (const Case& c : cases) {
        const std::string path = m_dir.file("damaged.jpg");
        test_support::write_bytes(path, std::string(c.bytes.begin(), c.bytes.end()));
        EXPECT_EQ(tl::op_showjpeg(path.c_str(), 0), 3) << c.what;
    }
    // Three zero runs and an end of block are a whole block: mid-grey.
    const std::string path = m_dir.file("runs.jpg");
    const std::vector<uint8_t> ok = tiny_grey({0x0B});  // 0 000 10, then padding
    test_support::write_bytes(path, std::string(ok.begin(), ok.end()));
    EXPECT_EQ(tl::op_showjpeg(path.c_str(), 0), 0);
    EXPECT_EQ(rgb_pictures::buffer_rgb(7, 7), (std::array<int, 3>{128, 128, 128}));
}

// Restart markers reset the predictors whatever their number; any other marker,
// or the end of the input, ends the data and the blocks after it stay empty.
TEST_F(JpegFiles, TheDataEndsAtAMarkerOtherThanARestart) {
    const std::vector<uint8_t> file = bytes_of(kFixtures + "restarts.jpg");
    const auto ref = read_pnm(kFixtures + "restarts.ppm");
    const std::vector<size_t> markers = scan_markers(file);
    ASSERT_EQ(markers.size(), 3u);  // RST0 after two MCUs, RST1 after four, EOI
    std::vector<uint8_t> renumbered = file, ended = file;
    renumbered[markers[1] + 1] = 0xD5;
    ended[markers[1] + 1] = 0xD9;
    const std::vector<uint8_t> cut(file.begin(), file.begin() + long(markers[1]) + 2);
    struct Case {
        const char* what;
        const std::vector<uint8_t>& bytes;
        bool whole;
    };
    for (const Case& c : {Case{"RST5 for RST1", renumbered, true}, Case{"EOI for RST1", ended, false},
                          Case{"cut after RST1", cut, false}}) {
        SCOPED_TRACE(c.what);
        // From memory, in a block of exactly the file's size: nothing is read past it.
        std::vector<uint8_t> copy = c.bytes;
        tl::op_imagebuf(copy.data(), static_cast<int32_t>(copy.size()));
        open_buffer(24, kWidth, kHeight);
        ASSERT_EQ(tl::op_showjpeg(nullptr, tl::kImageInMemory), 0);
        tl::op_imagebuf(nullptr, 0);
        // MCUs 0 to 3: the first row and the second row's first MCU.
        Picture decoded = *ref;
        for (int y = 16; y < kHeight && !c.whole; ++y)
            for (int x = 16; x < kWidth; ++x) std::memset(decoded.pixels.data() + (size_t(y) * kWidth + x) * 3, 128, 3);
        EXPECT_LE(rgb_pictures::largest_difference(decoded), kColourTolerance);
        tl::op_vbclose();
    }
}

// The top-left corner at the graphics cursor (flag 2) or at (0, 0); the picture
// cut at every edge of the buffer and nothing drawn outside it; the fourth byte
// of 32-bit pixels kept; from the work buffer (flag 4) as from the file.
TEST_F(JpegFiles, PlacementAndClipping) {
    const auto ref = read_pnm(kFixtures + "s420.ppm");
    const std::string path = kFixtures + "s420.jpg";
    struct Case {
        int x, y;
        int32_t flags;
    };
    for (const Case c : {Case{30, 20, 2}, Case{-10, -5, 2}, Case{7, 3, 0}, Case{64, 0, 2}, Case{0, 40, 2}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " flags " + std::to_string(c.flags));
        open_buffer(32, 64, 40);
        tl::op_setcolor(static_cast<int32_t>(0xAA123456));
        tl::op_fillpage();
        tl::op_move(c.x, c.y);
        ASSERT_EQ(tl::op_showjpeg(path.c_str(), c.flags), 0);
        const int x0 = c.flags & 2 ? c.x : 0, y0 = c.flags & 2 ? c.y : 0;
        int worst = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 64; ++x) {
                const uint8_t* p = tl_state.bits + tl_state.rowbytes * (tl_state.maxy - y) + x * 4;
                ASSERT_EQ(p[3], 0xAA) << x << "," << y;
                const int px = x - x0, py = y - y0;
                const auto got = rgb_pictures::buffer_rgb(x, y);
                if (px < 0 || py < 0 || px >= kWidth || py >= kHeight) {
                    ASSERT_EQ(got, (std::array<int, 3>{0x12, 0x34, 0x56})) << x << "," << y;
                    continue;
                }
                for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(got[k] - ref->at(px, py)[k]));
            }
        EXPECT_LE(worst, kColourTolerance);
        tl::op_vbclose();
    }
    // The same picture from the work buffer.
    std::vector<uint8_t> bytes = bytes_of(path);
    tl::op_imagebuf(bytes.data(), static_cast<int32_t>(bytes.size()));
    open_buffer(24, kWidth, kHeight);
    EXPECT_EQ(tl::op_showjpeg("not read", tl::kImageInMemory), 0);
    EXPECT_LE(rgb_pictures::largest_difference(*ref), kColourTolerance);
    tl::op_imagebuf(nullptr, 0);
}

TEST_F(JpegFiles, WhatIsNotDrawnAndWhy) {
    const std::string path = kFixtures + "s420.jpg";
    EXPECT_EQ(tl::op_showjpeg(path.c_str(), 0), 0) << "no active buffer";
    open_buffer(8, 16, 16);
    tl::op_setcolor(9);
    tl::op_fillpage();
    EXPECT_EQ(tl::op_showjpeg(path.c_str(), 0), 0);
    for (int i = 0; i < tl_state.size; ++i) ASSERT_EQ(tl_state.bits[i], 9) << "an 8-bit buffer gets nothing";
    tl::op_vbclose();
    open_buffer(24, 16, 16);
    EXPECT_EQ(tl::op_showjpeg(m_dir.file("missing.jpg").c_str(), 0), 1);
    EXPECT_EQ(tl::op_showjpeg((kFixtures + "s420.ppm").c_str(), 0), 2);
}

TEST_F(JpegFiles, HeaderRecords) {
    uint8_t record[10];
    ASSERT_EQ(tl::op_jpeghead((kFixtures + "s420.jpg").c_str(), record), 0);
    EXPECT_EQ(std::vector<uint8_t>(record, record + 10),
              (std::vector<uint8_t>{0xD8, 0xFF, kWidth, 0, kHeight, 0, 3, 0x22, 0x11, 0x11}));
    int32_t w = 0, h = 0;
    EXPECT_EQ(tl::op_jpegsize(record, &w, &h), 0);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    EXPECT_EQ(tl::op_jpegmem(record), 256);
    ASSERT_EQ(tl::op_jpeghead((kFixtures + "grey.jpg").c_str(), record), 0);
    EXPECT_EQ(std::vector<uint8_t>(record + 6, record + 10), (std::vector<uint8_t>{1, 0x11, 0, 0}));

    EXPECT_EQ(tl::op_jpeghead(m_dir.file("missing.jpg").c_str(), record), -1);
    EXPECT_EQ(tl::op_jpeghead((kFixtures + "s420.ppm").c_str(), record), -2);
    EXPECT_EQ(tl::op_jpeghead((kFixtures + "progressive.jpg").c_str(), record), -2) << "no SOF0";
    record[0] = 0;
    EXPECT_EQ(tl::op_jpegsize(record, &w, &h), 0);
    EXPECT_EQ(w, -1);
    EXPECT_EQ(h, -1);
    EXPECT_EQ(tl::op_jpegmem(record), 0);
    EXPECT_EQ(tl::op_jpegbuf(1, 2), 0);

    // The colour tables' ends are the ones given for them.
    const tl::JpegColourTables& t = tl::kJpegColour;
    auto ends = [](const int16_t* v) {
        return std::pair<int, int>{*std::min_element(v, v + 256), *std::max_element(v, v + 256)};
    };
    EXPECT_EQ(ends(t.red_cr), (std::pair<int, int>{-178, 178}));
    EXPECT_EQ(ends(t.green_cb), (std::pair<int, int>{-43, 44}));
    EXPECT_EQ(ends(t.green_cr), (std::pair<int, int>{-90, 91}));
    EXPECT_EQ(ends(t.blue_cb), (std::pair<int, int>{-226, 225}));
}
