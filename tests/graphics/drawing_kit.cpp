#include "tests/graphics/drawing_kit.h"

#include <cstring>
#include <filesystem>
#include <sstream>

#if defined(SEDTRACE_HAVE_PNG)
#include <png.h>
#endif

#include "graphics/api/operations.h"
#include "graphics/raster/tl_state.h"

using tl::tl_state;

namespace drawing {
namespace {

int bytes_of(int depth) { return depth == 16 ? 2 : depth == 24 ? 3 : depth == 32 ? 4 : 1; }

int expand(int v, int bits) { return (v * 255 + ((1 << bits) - 1) / 2) / ((1 << bits) - 1); }

// RGB of a stored value at a depth.
void to_rgb(uint32_t v, int depth, uint8_t* rgb) {
    if (depth == 8) {
        const win::PALETTEENTRY& e = tl_state.logpalette.palPalEntry[v & 0xFF];
        rgb[0] = e.peRed, rgb[1] = e.peGreen, rgb[2] = e.peBlue;
    } else if (depth == 16) {
        rgb[0] = static_cast<uint8_t>(expand((v >> 11) & 31, 5));
        rgb[1] = static_cast<uint8_t>(expand((v >> 5) & 63, 6));
        rgb[2] = static_cast<uint8_t>(expand(v & 31, 5));
    } else {
        rgb[0] = static_cast<uint8_t>(v >> 16), rgb[1] = static_cast<uint8_t>(v >> 8), rgb[2] = static_cast<uint8_t>(v);
    }
}

std::string describe(const PixelSet& set) {
    std::ostringstream out;
    int n = 0;
    for (const Pixel& p : set) {
        if (n++ == 24) {
            out << " ... (" << set.size() << " in all)";
            break;
        }
        out << " (" << p.first << "," << p.second << ")";
    }
    return out.str();
}

std::string test_name() {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    if (!info) return "picture";
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}

}  // namespace

Picture snapshot() {
    Picture p;
    if (tl_state.active < 0) return p;
    p.width = tl_state.width, p.height = tl_state.height, p.depth = tl_state.depth;
    const int bytes = bytes_of(p.depth);
    p.values.resize(static_cast<size_t>(p.width) * p.height);
    for (int y = 0; y < p.height; ++y) {
        const uint8_t* row = tl_state.bits + static_cast<size_t>(tl_state.rowbytes) * (tl_state.maxy - y);
        for (int x = 0; x < p.width; ++x) {
            uint32_t v = 0;
            for (int k = 0; k < bytes; ++k) v |= uint32_t{row[x * bytes + k]} << (8 * k);
            p.values[static_cast<size_t>(y) * p.width + x] = v;
        }
    }
    return p;
}

PixelSet changed(const Picture& before, const Picture& after) {
    PixelSet out;
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x)
            if (before.at(x, y) != after.at(x, y)) out.insert({x, y});
    return out;
}

PixelSet art(std::initializer_list<const char*> rows, int x0, int y0) {
    PixelSet out;
    int y = y0;
    for (const char* row : rows) {
        for (int x = 0; row[x]; ++x)
            if (row[x] != '.' && row[x] != ' ') out.insert({x0 + x, y});
        ++y;
    }
    return out;
}

PixelSet rect(int x1, int x2, int y1, int y2) {
    PixelSet out;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) out.insert({x, y});
    return out;
}

PixelSet unite(PixelSet a, const PixelSet& b) {
    a.insert(b.begin(), b.end());
    return a;
}

PixelSet shifted(const PixelSet& set, int dx, int dy) {
    PixelSet out;
    for (const auto& [x, y] : set) out.insert({x + dx, y + dy});
    return out;
}

std::string dump_png(const std::string& name) {
#if defined(SEDTRACE_HAVE_PNG)
    const Picture p = snapshot();
    if (p.width == 0) return "";
    std::error_code ec;
    std::filesystem::create_directories(SEDTRACE_PICTURE_DIR, ec);
    const std::string path = std::string(SEDTRACE_PICTURE_DIR) + "/" + name + ".png";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return "";
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return "";
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, p.width, p.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row(static_cast<size_t>(p.width) * 3);
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) to_rgb(p.at(x, y), p.depth, &row[static_cast<size_t>(x) * 3]);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return path;
#else
    (void)name;
    return "";
#endif
}

bool png_supported() {
#if defined(SEDTRACE_HAVE_PNG)
    return true;
#else
    return false;
#endif
}

testing::AssertionResult matches_png(const std::string& path) {
#if defined(SEDTRACE_HAVE_PNG)
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<uint8_t> stored;
    if (png_image_begin_read_from_file(&image, path.c_str())) {
        image.format = PNG_FORMAT_RGB;
        stored.resize(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, stored.data(), 0, nullptr)) stored.clear();
    }
    if (stored.empty())
        return testing::AssertionFailure() << "cannot read " << path << "; the buffer: " << dump_png(test_name());
    const Picture p = snapshot();
    if (static_cast<int>(image.width) != p.width || static_cast<int>(image.height) != p.height)
        return testing::AssertionFailure() << path << " is " << image.width << " x " << image.height << ", the buffer "
                                           << p.width << " x " << p.height;
    int differing = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            uint8_t rgb[3];
            to_rgb(p.at(x, y), p.depth, rgb);
            differing += std::memcmp(rgb, &stored[(static_cast<size_t>(y) * p.width + x) * 3], 3) != 0;
        }
    if (differing == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << differing << " pixels differ from " << path
                                       << "; the buffer: " << dump_png(test_name());
#else
    return testing::AssertionFailure() << "built without PNG reading: " << path;
#endif
}

testing::AssertionResult exactly_changed(const Picture& before, const PixelSet& expected) {
    const PixelSet got = changed(before, snapshot());
    PixelSet missing, extra;
    for (const Pixel& p : expected)
        if (!got.count(p)) missing.insert(p);
    for (const Pixel& p : got)
        if (!expected.count(p)) extra.insert(p);
    if (missing.empty() && extra.empty()) return testing::AssertionSuccess();
    auto failure = testing::AssertionFailure();
    if (!missing.empty()) failure << "not drawn:" << describe(missing) << "\n";
    if (!extra.empty()) failure << "drawn but not expected:" << describe(extra) << "\n";
    const std::string png = dump_png(test_name());
    if (!png.empty()) failure << "picture: " << png;
    return failure;
}

testing::AssertionResult all_changed_are(const Picture& before, uint32_t value) {
    const Picture after = snapshot();
    for (const Pixel& p : changed(before, after))
        if (after.at(p.first, p.second) != value)
            return testing::AssertionFailure() << "pixel (" << p.first << "," << p.second << ") is 0x" << std::hex
                                               << after.at(p.first, p.second) << ", not 0x" << value;
    return testing::AssertionSuccess();
}

GuardedMemory::GuardedMemory(int depth, int width, int height) {
    tl::op_vbdepth(depth);
    m_size = static_cast<size_t>(tl::op_vbsize(width, height));
    m_memory.assign(m_size + 2 * kGuard, kMark);
    m_slot = tl::op_vbdefine(m_memory.data() + kGuard, width, height);
}

bool GuardedMemory::guards_intact() const {
    for (size_t i = 0; i < kGuard; ++i)
        if (m_memory[i] != kMark || m_memory[kGuard + m_size + i] != kMark) return false;
    return true;
}

}  // namespace drawing
