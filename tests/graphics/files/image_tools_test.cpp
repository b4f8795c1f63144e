// Bitmap and PCX files compared with two independent implementations, ImageMagick
// and netpbm: files they write are decoded by the library at 24 bits and compared
// pixel for pixel with their own decoding, and files the library writes are read
// by them. The tool-made files are committed with the tools' decodings so that
// the comparison also runs where the tools are not installed; with the tools the
// files are made afresh (SEDTRACE_WRITE_IMAGE_FIXTURES=<folder> keeps them there).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/api/operations.h"
#include "graphics/raster/tl_state.h"
#include "tests/graphics/files/image_kit.h"
#include "tests/graphics/library_fixture.h"
#include "tests/support/external_program.h"

using image_kit::Bytes;
using image_kit::Rgb;
using test_support::quoted;
using test_support::run_capture;

namespace {

constexpr int kWidth = 19, kHeight = 7;
const std::string kFixtures = SEDTRACE_TEST_DATA_DIR "/graphics/images/";

// A file one of the tools makes from a test picture of `colours` colours (0: many).
struct MadeFile {
    const char* name;
    int colours;
    const char* make;    // {in} and {out} stand for the files
    const char* decode;  // the maker's own decoder, writing a netpbm picture
    int32_t code;        // what the library's drawing returns
};

const MadeFile kMadeFiles[] = {
    {"magick_24.bmp", 0, "convert {in} BMP:{out}", "convert {out} -depth 8 ppm:-", 0},  // 124-byte header
    {"netpbm_24.bmp", 0, "ppmtobmp -bpp 24 {in} > {out}", "bmptopnm {out}", 0},
    {"magick_8.bmp", 40, "convert {in} -type Palette -compress None BMP3:{out}", "convert {out} -depth 8 ppm:-", 0},
    {"netpbm_8.bmp", 40, "ppmtobmp -bpp 8 {in} > {out}", "bmptopnm {out}", 0},
    {"magick_4.bmp", 16, "convert {in} -type Palette -compress None BMP3:{out}", "convert {out} -depth 8 ppm:-", 0},
    {"netpbm_4.bmp", 16, "ppmtobmp -bpp 4 {in} > {out}", "bmptopnm {out}", 0},
    {"netpbm_1.bmp", 2, "ppmtobmp -bpp 1 {in} > {out}", "bmptopnm {out}", 0},
    {"netpbm_core.bmp", 40, "ppmtobmp -os2 -bpp 8 {in} > {out}", "bmptopnm {out}", 0},
    {"magick_rle8.bmp", 40, "convert {in} -type Palette -compress RLE BMP3:{out}", "", 4},
    {"magick_24.pcx", 0, "convert {in} PCX:{out}", "convert {out} -depth 8 ppm:-", 0},
    {"netpbm_24.pcx", 0, "ppmtopcx -24bit {in} > {out}", "pcxtoppm {out}", 0},
    {"magick_8.pcx", 40, "convert {in} -type Palette PCX:{out}", "convert {out} -depth 8 ppm:-", 0},
    {"netpbm_8.pcx", 40, "ppmtopcx {in} > {out}", "pcxtoppm {out}", 0},
    {"netpbm_16.pcx", 16, "ppmtopcx {in} > {out}", "pcxtoppm {out}", 0},  // four 1-bit planes
    {"netpbm_2.pcx", 2, "ppmtopcx {in} > {out}", "pcxtoppm {out}", 0},
    {"netpbm_16_packed.pcx", 16, "ppmtopcx -packed {in} > {out}", "", 3},  // one 4-bit plane
};

bool is_pcx(const std::string& name) { return name.size() > 4 && name.substr(name.size() - 4) == ".pcx"; }

// ImageMagick 6 under its own name first (a plain "convert" may be something else).
std::string program(const std::string& name) {
    if (name == "convert" || name == "compare") {
        const std::string own = test_support::find_program(name + "-im6.q16");
        if (!own.empty()) return own;
    }
    return test_support::find_program(name);
}

// The command with its first word found on PATH and the files put in; empty when
// the program is missing. Its messages go nowhere unless the pattern sends them.
std::string command(const std::string& pattern, const std::string& in, const std::string& out) {
    const size_t blank = pattern.find(' ');
    const std::string found = program(pattern.substr(0, blank));
    if (found.empty()) return {};
    std::string c = found + pattern.substr(blank);
    for (const auto& [key, value] : {std::pair{std::string("{in}"), in}, std::pair{std::string("{out}"), out}})
        for (size_t at; (at = c.find(key)) != std::string::npos;) c.replace(at, key.size(), quoted(value));
    return c.find("2>") == std::string::npos ? c + " 2>/dev/null" : c;
}

class ImageTools : public LibraryTest {
protected:
    // The library's decoding of a file at a depth, or the drawing's code.
    int32_t decode(const std::string& path, Rgb& picture, int depth = 24) {
        open_buffer(depth, kWidth + 1, kHeight + 1);
        const int32_t code = is_pcx(path) ? tl::op_showpcx(path.c_str(), 0) : tl::op_showbmp(path.c_str(), 0);
        picture = image_kit::buffer_picture(0, 0, kWidth, kHeight);
        tl::op_vbclose();
        return code;
    }

    test_support::TempDir m_dir;
};

TEST_F(ImageTools, CommittedToolFilesDecodeAsTheToolsDecodeThem) {
    for (const MadeFile& f : kMadeFiles) {
        // 8-bit buffers take the indexed files, 256-colour ones with their colours reduced.
        for (int depth : {8, 24, 32}) {
            SCOPED_TRACE(testing::Message() << f.name << " at " << depth << " bits");
            Rgb ours;
            const int32_t code = depth == 8 && f.colours == 0 && f.code == 0 ? 3 : f.code;
            ASSERT_EQ(decode(kFixtures + f.name, ours, depth), code);
            if (code != 0) continue;
            const auto theirs = image_kit::read_pnm(image_kit::read_file(kFixtures + f.name + ".ppm"));
            ASSERT_TRUE(theirs);
            EXPECT_TRUE(ours == *theirs);
        }
    }
}

TEST_F(ImageTools, FreshToolFilesDecodeAsTheToolsDecodeThem) {
    if (program("convert").empty() || program("ppmtobmp").empty())
        GTEST_SKIP() << "ImageMagick or netpbm is not installed: the files they write are not made afresh";
    const char* keep = std::getenv("SEDTRACE_WRITE_IMAGE_FIXTURES");
    for (const MadeFile& f : kMadeFiles) {
        SCOPED_TRACE(f.name);
        const Rgb picture = image_kit::test_picture(kWidth, kHeight, f.colours ? f.colours : 1000);
        const std::string in = m_dir.file("picture.ppm"), out = m_dir.file(f.name);
        image_kit::write_file(in, image_kit::ppm(picture));
        const std::string make = command(f.make, in, out);
        ASSERT_FALSE(make.empty()) << f.make;
        ASSERT_TRUE(run_capture(make)) << make;
        Rgb ours;
        ASSERT_EQ(decode(out, ours), f.code);
        if (keep)
            std::filesystem::copy_file(out, std::string(keep) + "/" + f.name,
                                       std::filesystem::copy_options::overwrite_existing);
        if (f.code != 0) continue;
        const auto decoded = run_capture(command(f.decode, in, out));
        ASSERT_TRUE(decoded) << f.decode;
        const auto theirs = image_kit::read_pnm(*decoded);
        ASSERT_TRUE(theirs);
        EXPECT_TRUE(*theirs == picture) << "the tool's own round trip";
        EXPECT_TRUE(ours == *theirs);
        if (keep) image_kit::write_file(std::string(keep) + "/" + f.name + ".ppm", image_kit::ppm(*theirs));
    }
}

TEST_F(ImageTools, FilesTheLibraryWritesAreReadByTheTools) {
    if (program("convert").empty() || program("compare").empty() || program("bmptopnm").empty())
        GTEST_SKIP() << "ImageMagick or netpbm is not installed: the library's files are not read by them";
    struct Case {
        int depth;
        bool pcx;
        int bits;  // of a bitmap file
    };
    const Case cases[] = {{8, false, 1},   {8, false, 4}, {8, false, 8}, {16, false, 24}, {24, false, 24},
                          {32, false, 24}, {8, true, 0},  {16, true, 0}, {24, true, 0},   {32, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.pcx ? "PCX" : "BMP") << " " << c.bits << " from a " << c.depth
                                        << "-bit buffer");
        open_buffer(c.depth, kWidth + 1, kHeight + 1);
        // 1- and 4-bit files hold two and sixteen colours from entry 10.
        const int colours = c.depth > 8 ? 0 : c.bits == 1 ? 2 : c.bits == 4 ? 16 : 200;
        const Rgb source = image_kit::test_picture(kWidth, kHeight, colours ? colours : 1000);
        // At 8 bits the test picture's colour i is palette entry 10 + i.
        uint8_t palette[3 * 256]{};
        for (int i = 0; i < colours; ++i) image_kit::test_colour(i, &palette[3 * i]);
        if (c.depth == 8) tl::op_setdacs(10, colours, palette);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const uint8_t* p = &source.pixels[(size_t(y) * kWidth + x) * 3];
                if (c.depth == 8)
                    tl::op_setcolor(10 + image_kit::test_index(x, y, colours));
                else
                    tl::op_setcolorrgb(p[0], p[1], p[2]);
                tl::op_putpixel(x, y);
            }
        }
        const Rgb expected = image_kit::buffer_picture(0, 0, kWidth, kHeight);
        const std::string ours = m_dir.file(c.pcx ? "ours.pcx" : "ours.bmp"), reference = m_dir.file("expected.ppm");
        ASSERT_EQ(c.pcx ? tl::op_makepcx(0, kWidth - 1, 0, kHeight - 1, ours.c_str())
                        : tl::op_makebmp(0, kWidth - 1, 0, kHeight - 1, c.bits, ours.c_str()),
                  0);
        image_kit::write_file(reference, image_kit::ppm(expected));

        const auto differing = run_capture(command("compare -metric AE {in} {out} null: 2>&1", ours, reference));
        ASSERT_TRUE(differing) << "ImageMagick finds the pictures different or cannot read ours";
        EXPECT_EQ(std::string(differing->begin(), differing->end()), "0");
        for (const char* reader : {c.pcx ? "pcxtoppm {in}" : "bmptopnm {in}", "convert {in} -depth 8 ppm:-"}) {
            SCOPED_TRACE(reader);
            const auto read = run_capture(command(reader, ours, ""));
            ASSERT_TRUE(read);
            const auto theirs = image_kit::read_pnm(*read);
            ASSERT_TRUE(theirs);
            EXPECT_TRUE(*theirs == expected);
        }
        tl::op_vbclose();
    }
}

}  // namespace
