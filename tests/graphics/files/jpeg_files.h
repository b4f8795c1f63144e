// JPEG test pictures: the picture they are made from, portable pixmaps (what
// djpeg writes), and cjpeg/djpeg run as the outside encoder and reference decoder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/graphics/files/rgb_pictures.h"
#include "tests/support/external_program.h"
#include "tests/support/temp_dir.h"

namespace jpeg_files {

using rgb_pictures::Picture;

// Smooth ramps, fine noise, hard edges and saturated patches (black, white, the
// primaries and their mixes), so every table entry near the ends gets used.
inline Picture test_picture(int width, int height, uint32_t seed = 1) {
    static const uint8_t kPatches[8][3] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255}, {255, 255, 0},
                                           {0, 255, 255}, {255, 0, 255}, {0, 0, 0},   {255, 255, 255}};
    Picture p{width, height, 3, std::vector<uint8_t>(size_t(width) * height * 3)};
    uint32_t state = seed;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            const int noise = static_cast<int>(state >> 27) - 16;
            uint8_t* px = p.pixels.data() + (size_t(y) * width + x) * 3;
            const int patch = ((x / 9) + (y / 7) * 3) % 11;
            if (patch < 8 && ((x / 9 + y / 7) & 1)) {
                for (int c = 0; c < 3; ++c) px[c] = kPatches[patch][c];
                continue;
            }
            const int v[3] = {x * 255 / (width > 1 ? width - 1 : 1) + noise, y * 255 / (height > 1 ? height - 1 : 1),
                              ((x + y) * 4) % 256 - noise};
            for (int c = 0; c < 3; ++c) px[c] = static_cast<uint8_t>(v[c] < 0 ? 0 : v[c] > 255 ? 255 : v[c]);
        }
    }
    return p;
}

inline std::string pnm_bytes(const Picture& p) {
    std::string out =
        (p.channels == 1 ? "P5\n" : "P6\n") + std::to_string(p.width) + " " + std::to_string(p.height) + "\n255\n";
    out.append(p.pixels.begin(), p.pixels.end());
    return out;
}

// A binary PGM or PPM of 8-bit samples; nullopt for anything else.
inline std::optional<Picture> parse_pnm(const std::vector<uint8_t>& b) {
    size_t at = 0;
    auto skip_space = [&] {
        while (at < b.size() && (b[at] == ' ' || b[at] == '\n' || b[at] == '\r' || b[at] == '\t' || b[at] == '#')) {
            if (b[at] == '#')
                while (at < b.size() && b[at] != '\n') ++at;
            else
                ++at;
        }
    };
    auto number = [&]() -> long {
        skip_space();
        long v = 0;
        bool any = false;
        while (at < b.size() && b[at] >= '0' && b[at] <= '9') v = v * 10 + (b[at++] - '0'), any = true;
        return any ? v : -1;
    };
    if (b.size() < 2 || b[0] != 'P' || (b[1] != '5' && b[1] != '6')) return std::nullopt;
    at = 2;
    Picture p;
    p.channels = b[1] == '5' ? 1 : 3;
    p.width = static_cast<int>(number());
    p.height = static_cast<int>(number());
    if (number() != 255 || p.width <= 0 || p.height <= 0) return std::nullopt;
    ++at;  // the one whitespace byte before the samples
    const size_t size = size_t(p.width) * p.height * p.channels;
    if (b.size() - at < size) return std::nullopt;
    p.pixels.assign(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + size));
    return p;
}

inline std::optional<Picture> read_pnm(const std::string& path) {
    const std::string bytes = test_support::read_bytes(path);
    return parse_pnm(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

// The outside tools, found on PATH; empty strings when they are not installed.
struct Tools {
    std::string cjpeg = test_support::find_program("cjpeg");
    std::string djpeg = test_support::find_program("djpeg");
    bool present() const { return !cjpeg.empty() && !djpeg.empty(); }

    // cjpeg of a picture with the given options into `jpeg`.
    bool encode(const Picture& p, const std::string& options, const std::string& jpeg, const std::string& dir) const {
        const std::string source = dir + "/source.pnm";
        test_support::write_bytes(source, pnm_bytes(p));
        return test_support::run_capture(cjpeg + " " + options + " -outfile " + test_support::quoted(jpeg) + " " +
                                         test_support::quoted(source))
            .has_value();
    }
    // The reference decoding: islow integer transform, replicated chroma.
    std::optional<Picture> decode(const std::string& jpeg) const {
        const auto out = test_support::run_capture(djpeg + " -dct int -nosmooth -pnm " + test_support::quoted(jpeg) +
                                                   " 2>/dev/null");
        if (!out) return std::nullopt;
        return parse_pnm(*out);
    }
};

}  // namespace jpeg_files
