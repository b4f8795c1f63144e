// Animations made by hand for the FLIC tests and benchmark: a writer of FLI and
// FLC files whose frames are built from chunks of every kind, each chunk encoded
// here from 8-bit pictures (the encoders follow the published format).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace flic_files {

// An 8-bit picture, top row first.
struct Indexed {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    uint8_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
    uint8_t& at(int x, int y) { return pixels[size_t(y) * width + x]; }
};

inline void put16(std::string& s, uint32_t v) { s += char(v & 0xFF), s += char((v >> 8) & 0xFF); }
inline void put32(std::string& s, uint32_t v) { put16(s, v & 0xFFFF), put16(s, v >> 16); }

// One chunk: its type and its data (the 6-byte header is added).
struct Chunk {
    uint16_t type;
    std::string data;
};
inline std::string chunk_bytes(const Chunk& c) {
    std::string s;
    put32(s, static_cast<uint32_t>(c.data.size() + 6));
    put16(s, c.type);
    return s + c.data;
}

// A frame block (type 0xF1FA, or 0xF100 for a prefix) of chunks.
inline std::string frame_bytes(const std::vector<Chunk>& chunks, uint16_t type = 0xF1FA) {
    std::string body;
    for (const Chunk& c : chunks) body += chunk_bytes(c);
    std::string s;
    put32(s, static_cast<uint32_t>(body.size() + 16));
    put16(s, type);
    put16(s, static_cast<uint32_t>(chunks.size()));
    s += std::string(8, '\0');
    return s + body;
}

// The 128-byte header; FLC speed in milliseconds, FLI in 1/70 s.
inline std::string header_bytes(bool flc, int frames, int width, int height, uint32_t speed, size_t file_size) {
    std::string s;
    put32(s, static_cast<uint32_t>(file_size));
    put16(s, flc ? 0xAF12 : 0xAF11);
    put16(s, static_cast<uint32_t>(frames));
    put16(s, static_cast<uint32_t>(width));
    put16(s, static_cast<uint32_t>(height));
    put16(s, 8);  // depth
    put16(s, 3);  // flags
    if (flc)
        put32(s, speed);
    else
        put16(s, speed), put16(s, 0);
    s.resize(128, '\0');
    if (flc) {  // the first and second frames' offsets, as players read them
        const uint32_t first = 128;
        std::memcpy(&s[80], &first, 4);
    }
    return s;
}

// A whole file: header and the frame blocks in order. `frames` counts pictures (prefixes not).
inline std::string file_bytes(bool flc, int width, int height, uint32_t speed, const std::vector<std::string>& blocks,
                              int frames) {
    size_t size = 128;
    for (const std::string& b : blocks) size += b.size();
    std::string s = header_bytes(flc, frames, width, height, speed, size);
    for (const std::string& b : blocks) s += b;
    return s;
}

// COLOR_256 (4) or COLOR_64 (11): packets of (skip, count, count triples); a count of 256 is written as 0.
struct ColourPacket {
    int skip, count;
};
inline Chunk colours(bool six_bits, const uint8_t (*rgb)[3], const std::vector<ColourPacket>& packets) {
    Chunk c{static_cast<uint16_t>(six_bits ? 11 : 4), {}};
    put16(c.data, static_cast<uint32_t>(packets.size()));
    int index = 0;
    for (const ColourPacket& p : packets) {
        index += p.skip;
        c.data += char(p.skip), c.data += char(p.count & 0xFF);
        for (int i = 0; i < p.count; ++i, ++index)
            for (int k = 0; k < 3; ++k) c.data += char(six_bits ? rgb[index & 255][k] >> 2 : rgb[index & 255][k]);
    }
    return c;
}

inline Chunk black() { return {13, {}}; }

inline Chunk copy(const Indexed& f) { return {16, std::string(f.pixels.begin(), f.pixels.end())}; }

// BYTE_RUN: per line a packet count, then runs: positive repeats one index, negative copies literals.
inline Chunk byte_run(const Indexed& f) {
    Chunk c{15, {}};
    for (int y = 0; y < f.height; ++y) {
        std::string line;
        int packets = 0;
        for (int x = 0; x < f.width;) {
            int run = 1;
            while (x + run < f.width && run < 127 && f.at(x + run, y) == f.at(x, y)) ++run;
            if (run >= 3) {
                line += char(run), line += char(f.at(x, y));
                x += run;
            } else {
                int n = 0;
                while (x + n < f.width && n < 127 &&
                       !(x + n + 2 < f.width && f.at(x + n, y) == f.at(x + n + 1, y) &&
                         f.at(x + n, y) == f.at(x + n + 2, y)))
                    ++n;
                line += char(-n);
                for (int i = 0; i < n; ++i) line += char(f.at(x + i, y));
                x += n;
            }
            ++packets;
        }
        c.data += char(std::min(packets, 255));
        c.data += line;
    }
    return c;
}

// The changed runs of a line between two pictures: (start, length) in pixels.
inline std::vector<std::pair<int, int>> changes(const Indexed& a, const Indexed& b, int y, int unit) {
    std::vector<std::pair<int, int>> out;
    const int units = b.width / unit;
    for (int u = 0; u < units;) {
        auto differs = [&](int k) {
            for (int i = 0; i < unit; ++i)
                if (a.at(k * unit + i, y) != b.at(k * unit + i, y)) return true;
            return false;
        };
        if (!differs(u)) {
            ++u;
            continue;
        }
        int end = u + 1;
        while (end < units && differs(end)) ++end;
        out.push_back({u * unit, (end - u) * unit});
        u = end;
    }
    return out;
}

// One line's packets of (skip, signed count) in `unit`-pixel units: repeats when
// a run holds one value (pair), else literals; skips longer than 255 pixels are
// bridged with empty copies.
inline std::string line_packets(const Indexed& b, int y, const std::vector<std::pair<int, int>>& runs, int unit,
                                int& packets) {
    std::string s;
    int x = 0;
    packets = 0;
    for (auto [start, length] : runs) {
        while (start - x > 255) {
            s += char(255), s += char(0);  // an empty copy: moves 255 pixels on
            x += 255;
            ++packets;
        }
        for (int done = 0; done < length;) {
            const int n = std::min((length - done) / unit, 127);
            const int at = start + done;
            bool same = n >= 2;
            for (int i = 1; same && i < n; ++i)
                for (int k = 0; k < unit; ++k) same = same && b.at(at + i * unit + k, y) == b.at(at + k, y);
            s += char(done == 0 ? start - x : 0);
            if (same) {
                s += char(-n);
                for (int k = 0; k < unit; ++k) s += char(b.at(at + k, y));
            } else {
                s += char(n);
                for (int i = 0; i < n * unit; ++i) s += char(b.at(at + i, y));
            }
            done += n * unit;
            ++packets;
        }
        x = start + length;
    }
    return s;
}

// DELTA_FLI (12): the first changed line, the line count, then per line its packets.
inline Chunk delta_fli(const Indexed& a, const Indexed& b) {
    Chunk c{12, {}};
    int first = -1, last = -1;
    for (int y = 0; y < b.height; ++y)
        if (!changes(a, b, y, 1).empty()) last = y, first = first < 0 ? y : first;
    if (first < 0) first = last = 0;
    put16(c.data, static_cast<uint32_t>(first));
    put16(c.data, static_cast<uint32_t>(last - first + 1));
    for (int y = first; y <= last; ++y) {
        int packets;
        const std::string s = line_packets(b, y, changes(a, b, y, 1), 1, packets);
        c.data += char(packets);
        c.data += s;
    }
    return c;
}

// DELTA_FLC (7): lines with data, skip words for unchanged lines, a last-pixel
// word when an odd width's last pixel changed, packets over pixel pairs.
inline Chunk delta_flc(const Indexed& a, const Indexed& b) {
    Chunk c{7, {}};
    std::string body;
    int lines = 0, skip = 0;
    for (int y = 0; y < b.height; ++y) {
        const auto runs = changes(a, b, y, 2);
        const bool odd_last = b.width % 2 && a.at(b.width - 1, y) != b.at(b.width - 1, y);
        if (runs.empty() && !odd_last) {
            ++skip;
            continue;
        }
        if (skip) put16(body, static_cast<uint16_t>(-skip));
        skip = 0;
        if (odd_last) put16(body, 0x8000u | b.at(b.width - 1, y));
        int packets;
        const std::string s = line_packets(b, y, runs, 2, packets);
        put16(body, static_cast<uint32_t>(packets));
        body += s;
        ++lines;
    }
    put16(c.data, static_cast<uint32_t>(lines));
    c.data += body;
    return c;
}

// Picture k of the test animations: a ramp of indexes with a bar and a block that move.
inline Indexed picture(int width, int height, int k) {
    Indexed p{width, height, std::vector<uint8_t>(size_t(width) * height)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t v = static_cast<uint8_t>((x * 5 + y * 3 + k * 17) & 0xFF);
            if (x >= 3 + 2 * k && x < 9 + 2 * k) v = static_cast<uint8_t>(200 + k);
            if (y >= 4 + k && y < 8 + k && x > width / 2) v = static_cast<uint8_t>(7 * k);
            p.at(x, y) = v;
        }
    return p;
}

// A palette with every entry distinct: (i, 255 - i, i x 7).
struct Palette {
    uint8_t rgb[256][3];
    explicit Palette(int shift = 0) {
        for (int i = 0; i < 256; ++i) {
            rgb[i][0] = static_cast<uint8_t>(i);
            rgb[i][1] = static_cast<uint8_t>(255 - i);
            rgb[i][2] = static_cast<uint8_t>((i * 7 + shift) & 0xFF);
        }
    }
};

// The FLC test animation: a prefix block, then colours and every chunk kind.
inline std::string flc_animation(int width, int height) {
    const Palette pal, pal2(64);
    std::vector<Indexed> p;
    for (int k = 0; k < 6; ++k) p.push_back(picture(width, height, k));
    Indexed zero{width, height, std::vector<uint8_t>(size_t(width) * height, 0)};
    std::vector<std::string> blocks = {
        frame_bytes({{3, "prefix data"}}, 0xF100),
        frame_bytes({colours(false, pal.rgb, {{0, 256}}), byte_run(p[0])}),
        frame_bytes({delta_flc(p[0], p[1])}),
        frame_bytes({copy(p[2])}),
        frame_bytes({black()}),
        frame_bytes({delta_flc(zero, p[4])}),
        frame_bytes({colours(false, pal2.rgb, {{10, 5}, {3, 2}}), byte_run(p[5])}),
    };
    return file_bytes(true, width, height, 110, blocks, 6);
}

// The FLI test animation: 6-bit colours and the byte-run deltas.
inline std::string fli_animation(int width, int height) {
    const Palette pal;
    std::vector<Indexed> p;
    for (int k = 0; k < 4; ++k) p.push_back(picture(width, height, k));
    Indexed zero{width, height, std::vector<uint8_t>(size_t(width) * height, 0)};
    std::vector<std::string> blocks = {
        frame_bytes({colours(true, pal.rgb, {{0, 256}}), byte_run(p[0])}),
        frame_bytes({delta_fli(p[0], p[1])}),
        frame_bytes({copy(p[2])}),
        frame_bytes({black()}),
        frame_bytes({delta_fli(zero, p[3])}),
    };
    return file_bytes(false, width, height, 5, blocks, 5);
}

}  // namespace flic_files
