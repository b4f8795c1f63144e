// Image library files made by the tests' own helper: entries drawn exactly as the
// same standalone files, the look-up through chained blocks with its one cached
// block, reads, heads and palettes, movie and animation entries, and libraries
// that are malformed.
#include <dirent.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/graphics/drawing_kit.h"
#include "tests/support/image_library.h"
#include "tests/support/temp_dir.h"

using drawing::Picture;
using drawing::snapshot;
using test_support::LibraryItem;
using tl::tl_state;

namespace {

const std::string kImages = SEDTRACE_TEST_DATA_DIR "/graphics/";

// The buffer's pixels and the library palette: what a drawing left behind.
struct Drawn {
    Picture picture;
    std::vector<uint8_t> palette;
    bool operator==(const Drawn& o) const {
        return picture.values == o.picture.values && picture.width == o.picture.width && palette == o.palette;
    }
};

Drawn drawn() {
    Drawn d{snapshot(), {}};
    for (const win::PALETTEENTRY& e : tl_state.logpalette.palPalEntry)
        d.palette.insert(d.palette.end(), {e.peRed, e.peGreen, e.peBlue});
    return d;
}

int open_descriptors() {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) (void)entry, ++n;
    return n;
}

// Standard and packed pixel runs of a 4-pixel-wide picture.
const std::string kSpr = std::string("\x0B\x05\x0C\x03\x0D\x09", 6);
const std::string kPpr = std::string("\x12\x05\x03\x30\x08", 5);

}  // namespace

class ImageLibrary : public DrawingTest {
protected:
    void TearDown() override {
        for (int32_t h : m_open) tl::op_Iclose(h);
        DrawingTest::TearDown();
    }
    // Writes a library of the items and opens it.
    int32_t open_library(const std::vector<LibraryItem>& items, size_t per_block = 32,
                         const std::string& name = "lib") {
        return open_bytes(test_support::make_image_library(items, per_block), name);
    }
    int32_t open_bytes(const std::string& bytes, const std::string& name = "lib") {
        const std::string path = m_dir.file(name);
        test_support::write_bytes(path, bytes);
        const int32_t handle = tl::op_Iopen(path.c_str());
        if (handle > 0) m_open.push_back(handle);
        return handle;
    }
    // What a drawing does to a fresh buffer of the depth.
    Drawn draw_fresh(int depth, const std::function<int32_t()>& draw, int32_t expected = 0) {
        start(32);
        win::DeleteObject(tl::op_defpal());
        open(depth, 96, 64, 0);
        tl::op_move(3, 2);
        EXPECT_EQ(draw(), expected);
        return drawn();
    }

    test_support::TempDir m_dir;
    std::vector<int32_t> m_open;
    int32_t m_context[12]{};
};

TEST_F(ImageLibrary, EntriesDrawExactlyAsTheirFiles) {
    const struct Case {
        const char* file;
        int depth;
        int32_t flags;
        std::function<int32_t(const char*, int32_t)> standalone;
        std::function<int32_t(const char*, int32_t, int32_t)> entry;
    } cases[] = {
        {"images/magick_8.bmp", 8, 0, tl::op_showbmp, tl::op_Ishowbmp},
        {"images/netpbm_24.bmp", 24, 2, tl::op_showbmp, tl::op_Ishowbmp},
        {"images/magick_8.pcx", 8, 0, tl::op_showpcx, tl::op_Ishowpcx},  // colours after the picture
        {"images/netpbm_16.pcx", 32, 2, tl::op_loadpcx, tl::op_Iloadpcx},
        {"jpeg/s420.jpg", 24, 2, tl::op_showjpeg, tl::op_Ishowjpeg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = kImages + c.file;
        const Drawn alone = draw_fresh(c.depth, [&] { return c.standalone(path.c_str(), c.flags); });
        // The library lies in another folder: nothing may open the file by name.
        LibraryItem item = test_support::library_item(path);
        const std::vector<LibraryItem> items = {{"FIRST.BMP", 8, "BM", 0}, item};
        const int32_t handle = open_library(items, 1);
        ASSERT_GT(handle, 0);
        const Drawn from_library = draw_fresh(c.depth, [&] { return c.entry(item.name.c_str(), c.flags, handle); });
        EXPECT_TRUE(from_library == alone);
        EXPECT_NE(alone.picture.values, draw_fresh(c.depth, [] { return 0; }).picture.values);
        // Any type through the one display call; in-memory flags do not apply.
        EXPECT_TRUE(draw_fresh(c.depth, [&] { return tl::op_Idisplay(item.name.c_str(), c.flags | 4, handle); }) ==
                    alone);
    }

    // Pixel runs take the width the entry keeps.
    const std::string spr = m_dir.file("runs.spr"), ppr = m_dir.file("runs.ppr");
    test_support::write_bytes(spr, kSpr);
    test_support::write_bytes(ppr, kPpr);
    const int32_t runs = open_library({test_support::library_item(spr, 4), test_support::library_item(ppr, 4)});
    for (int depth : {8, 24}) {
        EXPECT_TRUE(draw_fresh(depth, [&] { return tl::op_Ishowspr("runs.spr", runs); }) ==
                    draw_fresh(depth, [&] { return tl::op_showspr(spr.c_str(), 4); }));
        EXPECT_TRUE(draw_fresh(depth, [&] { return tl::op_Idisplay("runs.ppr", 0, runs); }) ==
                    draw_fresh(depth, [&] { return tl::op_showppr(ppr.c_str(), 4); }));
    }
    EXPECT_EQ(tl::op_Ishowspr("runs.ppr", runs), -3);
    EXPECT_EQ(tl::op_Ishowppr("runs.spr", runs), -3);
}

TEST_F(ImageLibrary, DecoderCodesAndWrongTypes) {
    const int32_t handle = open_library({test_support::library_item(kImages + "images/magick_rle8.bmp"),
                                         test_support::library_item(kImages + "images/magick_8.pcx"),
                                         test_support::library_item(kImages + "jpeg/progressive.jpg")});
    open(8, 32, 32, 0);
    EXPECT_EQ(tl::op_Ishowbmp("MAGICK_RLE8.BMP", 0, handle), -5);  // compressed: the decoder's 4
    EXPECT_EQ(tl::op_Ishowbmp("MAGICK_8.PCX", 0, handle), -3);
    EXPECT_EQ(tl::op_Ishowpcx("MAGICK_RLE8.BMP", 0, handle), -3);
    EXPECT_EQ(tl::op_Ishowjpeg("magick_8.pcx", 0, handle), -3);
    start(32);
    open(24, 32, 32, 0);
    EXPECT_EQ(tl::op_Ishowjpeg("progressive.jpg", 0, handle), -4);  // not baseline: the decoder's 3
    EXPECT_EQ(tl::op_Idisplay("progressive.jpg", 0, handle), -3);
    EXPECT_EQ(tl::op_Ishowbmp("NONE.BMP", 0, handle), -2);
    EXPECT_EQ(tl::op_Idisplay("NONE.BMP", 0, handle), -2);
    EXPECT_EQ(tl::op_Ishowbmp("MAGICK_8.PCX", 0, handle + 100), -1);
}

TEST_F(ImageLibrary, LooksUpThroughChainedBlocksWithOneCachedBlock) {
    std::vector<LibraryItem> items;
    for (int i = 0; i < 70; ++i)
        items.push_back({"E" + std::to_string(i) + ".BIN", 8, std::string(i + 1, char('a' + i % 26)), 0});
    const int32_t a = open_library(items, 32, "a");
    const int32_t b = open_library({{"ONLY.BIN", 8, "bbbb", 0}}, 32, "b");
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    // The third block, through two end entries; a lower-case name finds it.
    EXPECT_EQ(tl::op_Ifilesize("e69.bin", a), 70);
    EXPECT_EQ(tl_state.imagelib_state.first_block, 0);
    EXPECT_EQ(tl::op_Ifilesize("E0.BIN", a), 1);
    EXPECT_EQ(tl_state.imagelib_state.first_block, 1);
    // Look-ups on two libraries take turns on the one cached block.
    EXPECT_EQ(tl::op_Ifilesize("ONLY.BIN", b), 4);
    EXPECT_EQ(tl_state.imagelib_state.cached_handle, b);
    EXPECT_EQ(tl::op_Ifilesize("E40.BIN", a), 41);
    EXPECT_EQ(tl::op_Ifilesize("ONLY.BIN", a), -2);
    EXPECT_EQ(tl::op_Ifilesize("E40.BIN", b), -2);
    // Names are compared on their first 12 bytes.
    EXPECT_EQ(tl::op_Ifilesize("E12.BIN_AND_MORE", a), -2);
    std::vector<LibraryItem> long_names = {{"ABCDEFGH.IJK", 8, "x", 0}};
    const int32_t c = open_library(long_names, 32, "c");
    EXPECT_EQ(tl::op_Ifilesize("abcdefgh.ijklmn", c), 1);

    // Reads: a whole entry, then on from where it ended.
    std::string buffer(80, '\0');
    EXPECT_EQ(tl::op_Iread("E69.BIN", buffer.data(), a), 0);
    EXPECT_EQ(buffer.substr(0, 70), std::string(70, 'r'));
    EXPECT_EQ(tl::op_Iseek("E2.BIN", a), 0);
    EXPECT_EQ(tl::op_Ireadnext(buffer.data(), 5, a), 0);
    EXPECT_EQ(buffer.substr(0, 5), "cccdd");  // into the next entry's data
    EXPECT_EQ(tl::op_Iseek("E69.BIN", a), 0);
    EXPECT_EQ(tl::op_Ireadnext(buffer.data(), 71, a), -2);
    EXPECT_EQ(tl::op_Iseek("NONE", a), -2);
    EXPECT_EQ(tl::op_Iread("NONE", buffer.data(), a), -2);

    // Closing forgets the cache of that library only.
    EXPECT_EQ(tl::op_Iclose(a), 0);
    EXPECT_EQ(tl_state.imagelib_state.cached_handle, 0);
    EXPECT_EQ(tl::op_Ifilesize("E0.BIN", a), -1);
    EXPECT_EQ(tl::op_Ifilesize("ONLY.BIN", b), 4);
    int32_t major = 0, minor = 0;
    tl::op_Iversion(&major, &minor);
    EXPECT_EQ(major * 100 + minor, 602);
}

TEST_F(ImageLibrary, HeadsAndPalettesAsTheirFiles) {
    const std::string bmp = kImages + "images/magick_8.bmp", pcx16 = kImages + "images/netpbm_16.pcx",
                      pcx256 = kImages + "images/magick_8.pcx", jpeg = kImages + "jpeg/s420.jpg",
                      fli = kImages + "flic/anim.fli";
    const int32_t h = open_library({test_support::library_item(bmp), test_support::library_item(pcx16),
                                    test_support::library_item(pcx256), test_support::library_item(jpeg),
                                    test_support::library_item(fli)});
    uint8_t ours[128], theirs[128];
    EXPECT_EQ(tl::op_Ibmphead("magick_8.bmp", ours, h), 0);
    EXPECT_EQ(tl::op_bmphead(bmp.c_str(), theirs), 0);
    EXPECT_EQ(std::memcmp(ours, theirs, 54), 0);
    EXPECT_EQ(tl::op_Ibmphead("netpbm_16.pcx", ours, h), -3);
    EXPECT_EQ(tl::op_Ipcxhead("netpbm_16.pcx", ours, h), 0);
    EXPECT_EQ(tl::op_pcxhead(pcx16.c_str(), theirs), 0);
    EXPECT_EQ(std::memcmp(ours, theirs, 128), 0);
    EXPECT_EQ(tl::op_Ipcxhead("magick_8.bmp", ours, h), -3);
    EXPECT_EQ(tl::op_Iflichead("anim.fli", ours, h), 0);
    EXPECT_EQ(tl::op_flichead(fli.c_str(), theirs), 0);
    EXPECT_EQ(std::memcmp(ours, theirs, 128), 0);
    EXPECT_EQ(tl::op_Iflichead("s420.jpg", ours, h), -3);
    EXPECT_EQ(tl::op_Ijpeghead("s420.jpg", ours, h), 0);
    EXPECT_EQ(tl::op_jpeghead(jpeg.c_str(), theirs), 0);
    EXPECT_EQ(std::memcmp(ours, theirs, 10), 0);
    EXPECT_EQ(tl::op_Ijpeghead("anim.fli", ours, h), -3);

    uint8_t table[768], file_table[768];
    EXPECT_EQ(tl::op_Ibmppal("magick_8.bmp", table, h), tl::op_bmppal(bmp.c_str(), file_table));
    EXPECT_EQ(std::memcmp(table, file_table, 3 * tl::op_bmppal(bmp.c_str(), nullptr)), 0);
    EXPECT_EQ(tl::op_Ibmppal("magick_8.bmp", nullptr, h), tl::op_bmppal(bmp.c_str(), nullptr));
    EXPECT_EQ(tl::op_Ibmppal("netpbm_16.pcx", table, h), -3);
    // 16 colours from the header of a 4-plane file; 256 after the picture otherwise.
    EXPECT_EQ(tl::op_Ipcxpal("netpbm_16.pcx", table, h), 16);
    EXPECT_EQ(tl::op_pcxhead(pcx16.c_str(), theirs), 0);
    EXPECT_EQ(std::memcmp(table, theirs + 16, 48), 0);
    EXPECT_EQ(tl::op_Ipcxpal("magick_8.pcx", table, h), 256);
    EXPECT_EQ(tl::op_pcxpal(pcx256.c_str(), file_table), 256);
    EXPECT_EQ(std::memcmp(table, file_table, 768), 0);
    EXPECT_EQ(tl::op_Ipcxpal("s420.jpg", nullptr, h), -3);
}

TEST_F(ImageLibrary, AnimationEntriesPlayAsTheirFiles) {
    const std::string flc = kImages + "flic/anim.flc";
    const int32_t h = open_library({{"PAD.BIN", 8, std::string(33, 'p'), 0}, test_support::library_item(flc)});
    // Three frames, back to the first and one more: the same from the file and the entry.
    int32_t context[5];
    const Drawn from_file = draw_fresh(
        8,
        [&] {
            EXPECT_EQ(tl::op_flicopen(flc.c_str(), context), 0);
            const int32_t played = tl::op_flicplay(context, 3, 1);
            EXPECT_EQ(tl::op_flicskip(context, -1), 0);
            return played + tl::op_flicplay(context, 1, 1) + tl::op_flicdone(context);
        },
        4);
    const Drawn from_entry = draw_fresh(
        8,
        [&] {
            EXPECT_EQ(tl::op_Iflicopen("ANIM.FLC", context, h), 0);
            const int32_t played = tl::op_flicplay(context, 3, 1);
            EXPECT_EQ(tl::op_Iflicskip(context, -1), 0);
            return played + tl::op_flicplay(context, 1, 1) + tl::op_flicdone(context);
        },
        4);
    EXPECT_TRUE(from_entry == from_file);
    EXPECT_EQ(tl::op_Iflicopen("PAD.BIN", context, h), -3);
    EXPECT_EQ(tl::op_Iflicopen("NONE", context, h), -2);
    // Whole plays into the window, and once through the one display call.
    EXPECT_TRUE(draw_fresh(8, [&] { return tl::op_Ishowflic("anim.flc", 1, 1, h); }) ==
                draw_fresh(8, [&] { return tl::op_showflic(flc.c_str(), 1, 1); }));
    EXPECT_TRUE(draw_fresh(8, [&] { return tl::op_Idisplay("anim.flc", 1, h); }) ==
                draw_fresh(8, [&] { return tl::op_showflic(flc.c_str(), 1, 1); }));
    EXPECT_EQ(tl::op_Ishowflic("pad.bin", 1, 1, h), -3);
}

TEST_F(ImageLibrary, MovieEntriesAreCopiedToTemporaryFiles) {
    ASSERT_NE(tl_state.avi_module, 0u) << "the AVI file library was not found beside the platform layer";
    // The copies go to a temporary folder of this test's own.
    test_support::TempDir temporary;
    const char* saved = std::getenv("TMPDIR");
    const std::string saved_value = saved ? saved : "";
    ::setenv("TMPDIR", temporary.path().c_str(), 1);
    const std::string movie = m_dir.file("m.avi");
    {
        open(24, 8, 6, 0);
        int32_t writer[6];
        ASSERT_EQ(tl::op_avimake(movie.c_str(), writer, 0, 8, 6, 24, 0, 10), 0);
        std::vector<uint8_t> frame(24 * 6);
        for (int f = 0; f < 3; ++f) {
            for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>(i * 7 + f * 40);
            ASSERT_EQ(tl::op_aviframe(writer, frame.data()), 0);
        }
        tl::op_avidone(writer);
    }
    LibraryItem item = test_support::library_item(movie);
    item.name = "M/O\\V!E.AVI";  // whatever the name holds, the copy stays in the folder
    const int32_t h = open_library({test_support::library_item(kImages + "images/magick_8.bmp"), item});
    uint8_t header[56], file_header[56], table[768];
    EXPECT_EQ(tl::op_Iavihead("m/o\\v!e.avi", header, h), 0);
    EXPECT_EQ(tl::op_avihead(movie.c_str(), file_header), 0);
    EXPECT_EQ(std::memcmp(header, file_header, 56), 0);
    EXPECT_EQ(tl::op_Iavipal("M/O\\V!E.AVI", table, h), tl::op_avipal(movie.c_str(), nullptr));
    EXPECT_EQ(tl::op_Iavihead("MAGICK_8.BMP", header, h), -3);
    EXPECT_EQ(tl::op_Iavipal("MAGICK_8.BMP", table, h), -3);
    EXPECT_EQ(tl::op_Iaviopen("MAGICK_8.BMP", m_context, h), -3);

    // The entry plays as its file. (The readers are opened after the last restart,
    // which unloads the movie library their streams belong to.)
    int32_t alone[12], second[12];
    const Drawn from_file = draw_fresh(
        24,
        [&] {
            EXPECT_EQ(tl::op_aviopen(movie.c_str(), alone), 0);
            return tl::op_aviplay(alone, 0, 1) + tl::op_avidone(alone);
        },
        3);
    tl::op_erase();
    // Two readers of one entry: two copies, the second counted up from the first.
    ASSERT_EQ(tl::op_Iaviopen("M/O\\V!E.AVI", m_context, h), 0);
    ASSERT_EQ(tl::op_Iaviopen("M/O\\V!E.AVI", second, h), 0);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(temporary.path())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"MOVEAAAA.AVI", "MOVEBAAA.AVI"}));
    tl::op_move(3, 2);
    EXPECT_EQ(tl::op_aviplay(second, 0, 1), 3);
    EXPECT_TRUE(drawn() == from_file);
    EXPECT_EQ(tl::op_Iavidone(m_context), 0);
    EXPECT_EQ(tl::op_Iavidone(second), 0);
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path()));
    EXPECT_TRUE(draw_fresh(24, [&] { return tl::op_Ishowavi("m/o\\v!e.avi", 1, 1, h); }) ==
                draw_fresh(24, [&] { return tl::op_showavi(movie.c_str(), 1, 1); }));
    EXPECT_TRUE(draw_fresh(24, [&] { return tl::op_Idisplay("m/o\\v!e.avi", 1, h); }) ==
                draw_fresh(24, [&] { return tl::op_showavi(movie.c_str(), 1, 1); }));
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path()));
    // A copy the movie reader refuses is removed again.
    const int32_t bad = open_library({{"BAD.AVI", 10, std::string(64, 'x'), 0}}, 32, "bad");
    EXPECT_LT(tl::op_Iaviopen("BAD.AVI", m_context, bad), -1);
    EXPECT_EQ(tl::op_Iavihead("BAD.AVI", header, bad), -3);
    EXPECT_EQ(tl::op_Iavipal("BAD.AVI", table, bad), -3);
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path()));
    if (saved)
        ::setenv("TMPDIR", saved_value.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

TEST_F(ImageLibrary, MalformedLibrariesEndTheWalk) {
    using test_support::library_end_entry;
    using test_support::library_entry;
    const auto block = [](std::string entries) {
        entries.resize(test_support::kLibraryBlockBytes, '\0');
        return entries;
    };
    const std::string fine = library_entry("A.BIN", 0, 4, 8);
    std::string no_end;
    for (int i = 0; i < 33; ++i) no_end += library_entry("X" + std::to_string(i), 0, 1, 8);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a block without its end entry", no_end},
        {"a block that names itself", block(fine + library_end_entry(792)) + block(library_end_entry(792))},
        {"a loop of two blocks",
         block(fine + library_end_entry(792)) + block(library_end_entry(1584)) + block(library_end_entry(792))},
        {"a chain past the end", block(fine + library_end_entry(1000))},
        {"a chain to a block cut short", block(fine + library_end_entry(792)) + std::string(100, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t h = open_bytes(c.bytes, "bad");
        ASSERT_GT(h, 0);
        EXPECT_EQ(tl::op_Iseek("NONE", h), -2);
        tl::op_Iclose(h);
    }

    // Entries whose data lies past the end read short and draw nothing.
    const int32_t h = open_bytes(block(library_entry("FAR.BMP", 5000, 64, 8) + library_entry("LONG.BMP", 0, 5000, 8) +
                                       library_entry("R.SPR", 700, 1u << 31, 3, 4) + library_end_entry(0)));
    std::vector<uint8_t> buffer(5000);
    EXPECT_EQ(tl::op_Iread("FAR.BMP", buffer.data(), h), -3);
    EXPECT_EQ(tl::op_Iread("LONG.BMP", buffer.data(), h), -3);
    open(8, 16, 16, 0);
    const Picture before = snapshot();
    EXPECT_EQ(tl::op_Ishowbmp("FAR.BMP", 0, h), -3);  // the decoder's 2: no "BM"
    EXPECT_EQ(tl::op_Ibmphead("LONG.BMP", buffer.data(), h), -3);
    EXPECT_EQ(tl::op_Ishowspr("R.SPR", h), 0);
    EXPECT_EQ(tl::op_Iflicopen("FAR.BMP", m_context, h), -3);

    // A file shorter than one block is no library, and is closed again.
    const int before_open = open_descriptors();
    EXPECT_EQ(open_bytes(std::string(100, '\0'), "short"), -1);
    EXPECT_EQ(open_descriptors(), before_open);
    EXPECT_EQ(tl::op_Iopen(m_dir.file("missing").c_str()), 0);
    EXPECT_EQ(tl::op_Iopen(m_dir.path().c_str()), 0);
}
