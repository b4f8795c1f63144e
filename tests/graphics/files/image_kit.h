// A kit for the image-file tests: pictures as RGB triples, the active buffer read
// as such a picture, netpbm pictures read and written, and little-endian fields
// for the hand-made BMP and PCX fixtures.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "graphics/raster/tl_state.h"
#include "tests/support/temp_dir.h"

namespace image_kit {

using Bytes = std::vector<uint8_t>;

// A picture as red, green, blue triples, top row first.
struct Rgb {
    int width = 0, height = 0;
    Bytes pixels;
    bool operator==(const Rgb&) const = default;
};

inline void put16(Bytes& b, size_t at, uint32_t v) {
    if (b.size() < at + 2) b.resize(at + 2);
    b[at] = uint8_t(v), b[at + 1] = uint8_t(v >> 8);
}
inline void put32(Bytes& b, size_t at, uint32_t v) {
    put16(b, at, v);
    put16(b, at + 2, v >> 16);
}
inline void append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }
inline Bytes concat(Bytes a, const Bytes& b) {
    append(a, b);
    return a;
}

// A hand-made bitmap file: the two headers filled as the library's writer fills
// them (unless a field is given), then the colour table and the rows as stored.
struct BmpFields {
    int32_t width = 0, height = 0;
    int bits = 8;
    Bytes table{};  // 4 bytes an entry (3 with the 12-byte core header)
    Bytes rows{};   // bottom row first unless the height is negative, each padded to 4 bytes
    uint32_t header_size = 40;
    uint32_t compression = 0;
    int64_t data_offset = -1;  // -1: right after the table
};
inline Bytes bmp_file(const BmpFields& f) {
    Bytes b(14 + f.header_size, 0);
    const uint32_t offset = f.data_offset >= 0 ? uint32_t(f.data_offset) : uint32_t(b.size() + f.table.size());
    b[0] = 'B', b[1] = 'M';
    put32(b, 2, uint32_t(b.size() + f.table.size() + f.rows.size()));
    put32(b, 10, offset);
    put32(b, 14, f.header_size);
    if (f.header_size == 12) {
        put16(b, 18, uint32_t(f.width));
        put16(b, 20, uint32_t(f.height));
        put16(b, 22, 1);
        put16(b, 24, uint32_t(f.bits));
    } else {
        put32(b, 18, uint32_t(f.width));
        put32(b, 22, uint32_t(f.height));
        put16(b, 26, 1);
        put16(b, 28, uint32_t(f.bits));
        put32(b, 30, f.compression);
        put32(b, 34, uint32_t(f.rows.size()));
    }
    append(b, f.table);
    append(b, f.rows);
    return b;
}

// A hand-made PCX file: the header's fields, the encoded scan lines, and the
// 256 colours after them (0x0C is put ahead of them) when there are any.
struct PcxFields {
    int xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    int bits = 8, planes = 1, plane_bytes = 0;
    Bytes lines{};
    Bytes colours16{};  // up to 48 bytes at 16
    Bytes colours256{};
    int version = 5;
};
inline Bytes pcx_file(const PcxFields& f) {
    Bytes b(128, 0);
    b[0] = 0x0A, b[1] = uint8_t(f.version), b[2] = 1, b[3] = uint8_t(f.bits);
    put16(b, 4, uint32_t(f.xmin));
    put16(b, 6, uint32_t(f.ymin));
    put16(b, 8, uint32_t(f.xmax));
    put16(b, 10, uint32_t(f.ymax));
    std::copy(f.colours16.begin(), f.colours16.begin() + long(std::min<size_t>(f.colours16.size(), 48)),
              b.begin() + 16);
    b[65] = uint8_t(f.planes);
    put16(b, 66, uint32_t(f.plane_bytes));
    put16(b, 68, 1);
    append(b, f.lines);
    if (!f.colours256.empty()) {
        b.push_back(0x0C);
        append(b, f.colours256);
    }
    return b;
}

// Scan-line bytes without runs: bytes of 0xC0 and above go as runs of one.
inline Bytes pcx_literal(const Bytes& raw) {
    Bytes out;
    for (uint8_t v : raw) {
        if (v >= 0xC0) out.push_back(0xC1);
        out.push_back(v);
    }
    return out;
}

// The colour the active buffer holds at (x, y): at 8 bits the palette entry's, at
// 16 bits the fields widened as the files store them (c x 255 / 31, c x 255 / 63).
inline void colour_at(int x, int y, uint8_t* rgb) {
    const tl::TlState& s = tl::tl_state;
    const int bpp = s.depth == 8 ? 1 : s.depth / 8;
    const uint8_t* p = s.bits + size_t(s.rowbytes) * size_t(s.maxy - y) + size_t(x) * bpp;
    if (bpp == 1) {
        const win::PALETTEENTRY& e = s.logpalette.palPalEntry[*p];
        rgb[0] = e.peRed, rgb[1] = e.peGreen, rgb[2] = e.peBlue;
    } else if (bpp == 2) {
        const unsigned v = p[0] | unsigned{p[1]} << 8;
        rgb[0] = uint8_t((v >> 11) * 255 / 31), rgb[1] = uint8_t(((v >> 5) & 63) * 255 / 63),
        rgb[2] = uint8_t((v & 31) * 255 / 31);
    } else {
        rgb[0] = p[2], rgb[1] = p[1], rgb[2] = p[0];
    }
}

// A rectangle of the active buffer (top-left at x, y) as a picture.
inline Rgb buffer_picture(int x, int y, int width, int height) {
    Rgb out{width, height, Bytes(size_t(width) * height * 3)};
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) colour_at(x + i, y + j, &out.pixels[(size_t(j) * width + i) * 3]);
    return out;
}

// A binary netpbm picture (P4, P5 or P6 with a maximum of 255) as RGB.
inline std::optional<Rgb> read_pnm(const Bytes& b) {
    size_t at = 0;
    auto skip_space = [&] {
        while (at < b.size()) {
            if (b[at] == '#') {
                while (at < b.size() && b[at] != '\n') ++at;
            } else if (std::isspace(b[at])) {
                ++at;
            } else {
                break;
            }
        }
    };
    auto number = [&]() -> int {
        skip_space();
        int v = 0;
        while (at < b.size() && std::isdigit(b[at])) v = v * 10 + (b[at++] - '0');
        return v;
    };
    if (b.size() < 2 || b[0] != 'P') return std::nullopt;
    const char kind = char(b[1]);
    at = 2;
    Rgb out;
    out.width = number();
    out.height = number();
    const int most = kind == '4' ? 1 : number();
    ++at;  // the one blank before the pixels
    if (out.width <= 0 || out.height <= 0 || most != (kind == '4' ? 1 : 255)) return std::nullopt;
    const size_t n = size_t(out.width) * out.height;
    out.pixels.resize(n * 3);
    const size_t row_bits = (size_t(out.width) + 7) / 8;
    for (size_t i = 0; i < n; ++i) {
        uint8_t* to = &out.pixels[i * 3];
        if (kind == '6') {
            if (at + 3 * n > b.size()) return std::nullopt;
            std::memcpy(to, &b[at + 3 * i], 3);
        } else if (kind == '5') {
            if (at + n > b.size()) return std::nullopt;
            to[0] = to[1] = to[2] = b[at + i];
        } else if (kind == '4') {
            const size_t y = i / out.width, x = i % out.width;
            if (at + row_bits * out.height > b.size()) return std::nullopt;
            const bool black = (b[at + y * row_bits + x / 8] >> (7 - x % 8)) & 1;
            to[0] = to[1] = to[2] = black ? 0 : 255;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

inline Bytes ppm(const Rgb& picture) {
    const std::string head = "P6\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n255\n";
    Bytes out(head.begin(), head.end());
    append(out, picture.pixels);
    return out;
}

inline Bytes read_file(const std::string& path) {
    const std::string s = test_support::read_bytes(path);
    return Bytes(s.begin(), s.end());
}
inline void write_file(const std::string& path, const Bytes& b) {
    test_support::write_bytes(path, std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
}

// Small test pictures: one of many colours, or one whose pixel (x, y) has colour
// test_index(x, y, colours) of a fixed list.
inline int test_index(int x, int y, int colours) { return (x * 5 + y * 3 + x * y) % colours; }
inline void test_colour(int i, uint8_t* rgb) {
    rgb[0] = uint8_t(i * 53 + 9), rgb[1] = uint8_t(i * 97), rgb[2] = uint8_t(i * 31 + 7);
}
inline Rgb test_picture(int width, int height, int colours) {
    Rgb out{width, height, Bytes(size_t(width) * height * 3)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &out.pixels[(size_t(y) * width + x) * 3];
            if (colours > 256) {
                p[0] = uint8_t(x * 13), p[1] = uint8_t(y * 37), p[2] = uint8_t(x * y * 7 + 50);
            } else {
                test_colour(test_index(x, y, colours), p);
            }
        }
    }
    return out;
}

}  // namespace image_kit
