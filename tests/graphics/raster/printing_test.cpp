// Printer documents on file destinations (never a real printer): the codes and
// their results, whose DC is deleted, and the pages of the PDF as pdfinfo and
// pdftoppm read them.
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tests/graphics/library_fixture.h"
#include "tests/support/external_program.h"
#include "tests/support/temp_dir.h"

using tl::tl_state;

namespace {

class Printing : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        // Only the printers a test adds: whatever CUPS offers on this machine stays out.
        win::use_cups_printers(false);
        win::remove_file_printers();
    }
    void TearDown() override {
        win::remove_file_printers();
        win::use_cups_printers(true);
        LibraryTest::TearDown();
    }
    std::string add_printer(const std::string& file, bool make_default, win::FilePrinter p = {}) {
        p.name = p.name.empty() ? "file printer" : p.name;
        p.path = m_dir.file(file);
        win::add_file_printer(p, make_default);
        return p.path;
    }
    static bool have(const char* program) { return !test_support::find_program(program).empty(); }
    // A field of pdfinfo's report ("Pages", "Page size"), trimmed.
    std::string pdfinfo(const std::string& path, const std::string& field) {
        const auto out = test_support::run_capture("pdfinfo " + test_support::quoted(path));
        const std::string text = "\n" + (out ? std::string(out->begin(), out->end()) : std::string());
        const size_t at = text.find("\n" + field + ":");
        if (at == std::string::npos) return {};
        const size_t begin = text.find_first_not_of(' ', at + field.size() + 2);
        return text.substr(begin, text.find('\n', begin) - begin);
    }
    // Page `page` rendered at `dpi` as RGB rows (pdftoppm's PPM); empty on failure.
    std::vector<uint8_t> render(const std::string& path, int page, double dpi, int& width, int& height) {
        const std::string prefix = m_dir.file("page");
        const std::string command = "pdftoppm -r " + std::to_string(dpi) + " -f " + std::to_string(page) + " -l " +
                                    std::to_string(page) + " -singlefile " + test_support::quoted(path) + " " +
                                    test_support::quoted(prefix);
        if (!test_support::run_capture(command)) return {};
        std::ifstream in(prefix + ".ppm", std::ios::binary);
        std::string magic;
        int maxval = 0;
        in >> magic >> width >> height >> maxval;
        in.get();
        std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
        in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
        return magic == "P6" && in ? rgb : std::vector<uint8_t>{};
    }
    test_support::TempDir m_dir;
};

}  // namespace

TEST_F(Printing, WithoutAPrinterTheStartFails) {
    EXPECT_EQ(tl::op_printer(10), -1);
    EXPECT_EQ(tl_state.printer_dc, 0u);
    // A list that holds no default printer counts as none.
    add_printer("a.pdf", false);
    EXPECT_EQ(tl::op_printer(10), -1);
    EXPECT_EQ(tl_state.printer_dc, 0u);
    // Ends with no DC do nothing.
    EXPECT_EQ(tl::op_printer(1), 0);
    EXPECT_EQ(tl::op_printer(2), 0);
    EXPECT_EQ(tl::op_printer(7), 0);
}

TEST_F(Printing, FailuresKeepTheDcForTheNextStart) {
    win::FilePrinter cannot_stretch;
    cannot_stretch.stretches_dibs = false;
    add_printer("a.pdf", true, cannot_stretch);
    EXPECT_EQ(tl::op_printer(10), -3);
    const uint32_t kept = tl_state.printer_dc;
    EXPECT_NE(kept, 0u);
    win::remove_file_printers();
    EXPECT_EQ(tl::op_printer(10), -3);  // the same DC again, no printer looked for
    EXPECT_EQ(tl_state.printer_dc, kept);
    tl::op_printer(2);

    add_printer("missing folder/a.pdf", true);  // the document cannot be written there
    EXPECT_EQ(tl::op_printer(10), -2);
    EXPECT_NE(tl_state.printer_dc, 0u);
    tl::op_printer(2);
    EXPECT_EQ(tl_state.printer_dc, 0u);
}

TEST_F(Printing, ATwoPageDocumentIsOnePdfAtTheEnd) {
    const std::string path = add_printer("doc.pdf", true);
    open_buffer(32, 100, 50);
    tl::op_setcolor(0x2040C0);
    tl::op_fillpage();
    ASSERT_EQ(tl::op_printer(10), 0);
    EXPECT_NE(tl_state.printer_dc, 0u);
    tl::op_vbprint(0, 99, 0, 49, 10, 110, 10, 60, 4);
    EXPECT_EQ(tl::op_printer(1), 0);
    tl::op_vbprint(0, 99, 0, 49, 20, 120, 30, 80, 4);  // after the end of a page: the next page
    EXPECT_FALSE(std::ifstream(path).good()) << "the document goes out only at its end";
    EXPECT_EQ(tl::op_printer(2), 0);
    EXPECT_EQ(tl_state.printer_dc, 0u);
    ASSERT_TRUE(std::ifstream(path).good());
    if (!have("pdfinfo")) GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    EXPECT_EQ(pdfinfo(path, "Pages"), "2");
    EXPECT_EQ(pdfinfo(path, "Page size"), "595.276 x 841.89 pts (A4)");

    // The next start opens the default printer again.
    ASSERT_EQ(tl::op_printer(10), 0);
    EXPECT_NE(tl_state.printer_dc, 0u);
    tl::op_printer(11);
    EXPECT_EQ(tl_state.printer_dc, 0u);
}

TEST_F(Printing, ACallersDcIsUsedAndStaysTheCallers) {
    add_printer("caller.pdf", false);
    const win::HDC dc = win::CreateDCA(nullptr, "file printer", nullptr, nullptr);
    ASSERT_NE(dc, 0u);
    EXPECT_EQ(tl::op_printdc(dc), 0);
    EXPECT_EQ(win::GetStretchBltMode(dc), win::COLORONCOLOR);
    EXPECT_EQ(tl::op_printer(10), 0);  // no default printer is needed
    EXPECT_EQ(tl::op_printer(2), 0);
    EXPECT_EQ(tl_state.printer_dc, 0u);
    EXPECT_GT(win::GetDeviceCaps(dc, win::HORZRES), 0) << "the caller's DC was deleted";
    EXPECT_EQ(win::DeleteDC(dc), win::TRUE);
}

TEST_F(Printing, ALongDefaultPrinterNameIsFound) {
    win::FilePrinter p;
    p.name = std::string(70, 'p');  // its level-5 record and texts need more than 80 bytes
    add_printer("long.pdf", true, p);
    EXPECT_EQ(tl::op_printer(10), 0);
    tl::op_printer(2);
}

TEST_F(Printing, PageCoordinatesByUnits) {
    if (!have("pdftoppm")) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    // 1000 printer pixels over 100 mm, square.
    win::FilePrinter square;
    square.width_mm = square.height_mm = 100.0;
    square.dots_per_inch = 254;
    const std::string path = add_printer("units.pdf", true, square);
    const win::HDC probe = win::CreateDCA(nullptr, "file printer", nullptr, nullptr);
    EXPECT_EQ(win::GetDeviceCaps(probe, win::HORZRES), 1000);
    EXPECT_EQ(win::GetDeviceCaps(probe, win::HORZSIZE), 100);
    win::DeleteDC(probe);
    open_buffer(8, 4, 4);
    tl::op_setcolor(0);
    tl::op_fillpage();  // black
    struct Case {
        int32_t units, low, high;
        const char* what;
    } cases[] = {
        {1, 10, 20, "hundredths of the page"},
        {2, 40, 80, "hundredths of an inch: 101 to 203"},
        {3, 400, 800, "thousandths of an inch: 101 to 203"},
        {4, 10, 20, "millimetres"},
        {5, 100, 200, "tenths of a millimetre"},
        {6, 1000, 2000, "hundredths of a millimetre"},
        {0, 100, 200, "printer pixels"},
    };
    ASSERT_EQ(tl::op_printer(10), 0);
    for (const Case& c : cases) {
        tl::op_vbprint(0, 3, 0, 3, c.low, c.high, c.low, c.high, c.units);
        tl::op_printer(1);
    }
    tl::op_printer(2);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        int width = 0, height = 0;
        // One rendered pixel a printer pixel.
        const std::vector<uint8_t> rgb = render(path, static_cast<int>(i) + 1, 254, width, height);
        ASSERT_FALSE(rgb.empty());
        ASSERT_GE(width, 1000);  // the renderer rounds the page up
        auto dark = [&](int x, int y) { return rgb[(static_cast<size_t>(y) * width + x) * 3] < 128; };
        // Every case covers printer pixels 100 (or 101) to 200 (or 203).
        EXPECT_TRUE(dark(103, 103));
        EXPECT_FALSE(dark(97, 103));
        EXPECT_FALSE(dark(103, 97));
        EXPECT_TRUE(dark(199, 199));
        EXPECT_FALSE(dark(207, 199));
    }
}
