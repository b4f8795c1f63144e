#include "tests/platform/avifile/test_support.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace avitest {

std::vector<uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

uint32_t le32_at(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b.at(at)) | uint32_t(b.at(at + 1)) << 8 | uint32_t(b.at(at + 2)) << 16 |
           uint32_t(b.at(at + 3)) << 24;
}

Picture blank_picture(int width, int height, int bits) {
    Picture p;
    p.width = width;
    p.height = height;
    p.bits = bits;
    p.row_bytes = size_t((width * bits + 31) / 32 * 4);
    p.bytes.assign(p.row_bytes * size_t(height), 0);
    return p;
}

namespace {
uint32_t mix(uint32_t a, uint32_t b, uint32_t c) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}
}  // namespace

Picture two_colour_pattern(int width, int height, int bits, int frame) {
    Picture p = blank_picture(width, height, bits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Quadrants follow the block grid, which starts at row height % 4.
            int qy = (y - height % 4) >> 1, qx = x >> 1;
            uint32_t cell = mix(uint32_t(qx + frame), uint32_t(qy), 1);
            bool second = mix(uint32_t(x), uint32_t(y), uint32_t(frame)) & 1;
            uint32_t c = mix(cell, second, 7);
            if ((cell & 3) == 0) c = mix(cell, 0, 7);  // some flat quadrants
            uint8_t* px = p.row(y) + size_t(x) * size_t(bits / 8);
            if (bits == 8) {
                px[0] = uint8_t(c);
            } else {
                px[0] = uint8_t(c);
                px[1] = uint8_t(c >> 8);
                px[2] = uint8_t(c >> 16);
            }
        }
    }
    return p;
}

uint16_t quantise(const uint8_t* bgr) {
    auto q = [](unsigned v) { return (v * 31 + 127) / 255; };
    return uint16_t(q(bgr[2]) << 10 | q(bgr[1]) << 5 | q(bgr[0]));
}

std::vector<avi::RgbQuad> test_palette() {
    std::vector<avi::RgbQuad> pal(256);
    for (int i = 0; i < 256; ++i) pal[size_t(i)] = {uint8_t(i), uint8_t(255 - i), uint8_t((i * 37) & 0xFF), 0};
    return pal;
}

std::vector<uint8_t> format_record(int width, int height, int bits, const std::vector<avi::RgbQuad>& palette) {
    avi::BitmapInfoHeader h{};
    h.size = 40;
    h.width = width;
    h.height = height;
    h.planes = 1;
    h.bit_count = uint16_t(bits);
    h.size_image = uint32_t((width * bits + 31) / 32 * 4 * height);
    h.clr_used = bits <= 8 ? 1u << bits : 0;
    std::vector<uint8_t> f(sizeof h);
    std::memcpy(f.data(), &h, sizeof h);
    if (bits <= 8) {
        for (uint32_t i = 0; i < h.clr_used; ++i) {
            avi::RgbQuad q = i < palette.size() ? palette[i] : avi::RgbQuad{};
            f.insert(f.end(), {q.blue, q.green, q.red, q.reserved});
        }
    }
    return f;
}

int32_t write_movie(const std::string& path, uint32_t handler, const std::vector<Picture>& frames,
                    const std::vector<avi::RgbQuad>& palette, uint32_t rate) {
    const Picture& first = frames.at(0);
    const int w = first.width, h = first.height, bits = first.bits;
    const uint32_t frame_bytes = uint32_t(first.bytes.size());
    AVIFileInit();
    uint32_t file = 0, stream = 0, compressed = 0;
    int32_t r =
        AVIFileOpenA(&file, path.c_str(), avi::kModeCreate | avi::kModeWrite | avi::kModeShareExclusive, nullptr);
    if (r == 0) {
        avi::StreamInfo info{};
        info.fcc_type = avi::kTypeVideo;
        info.scale = 1;
        info.rate = rate;
        info.suggested_buffer_size = frame_bytes;
        info.frame = {0, 0, w, h};
        r = AVIFileCreateStreamA(file, &stream, &info);
    }
    if (r == 0) {
        avi::CompressOptions opts{};
        opts.fcc_type = avi::kTypeVideo;
        opts.fcc_handler = handler;
        opts.quality = 10000;
        r = AVIMakeCompressedStream(&compressed, stream, &opts, nullptr);
    }
    if (r == 0) {
        auto fmt = format_record(w, h, bits, palette);
        r = AVIStreamSetFormat(compressed, 0, fmt.data(), int32_t(fmt.size()));
    }
    for (size_t i = 0; r == 0 && i < frames.size(); ++i)
        r = AVIStreamWrite(compressed, int32_t(i), 1, frames[i].bytes.data(), int32_t(frame_bytes), avi::kKeyFrame,
                           nullptr, nullptr);
    AVIStreamRelease(compressed);
    AVIStreamRelease(stream);
    AVIFileRelease(file);
    AVIFileExit();
    return r;
}

std::optional<ReadMovie> read_movie(const std::string& path) {
    ReadMovie m;
    AVIFileInit();
    uint32_t stream = 0, getter = 0;
    bool ok = AVIStreamOpenFromFileA(&stream, path.c_str(), avi::kTypeVideo, 0, avi::kModeShareDenyWrite, nullptr) == 0;
    int32_t size = 0;
    ok = ok && AVIStreamReadFormat(stream, 0, nullptr, &size) == 0 && size >= 40;
    if (ok) {
        m.format.resize(size_t(size));
        ok = AVIStreamReadFormat(stream, 0, m.format.data(), &size) == 0;
    }
    ok = ok && AVIStreamInfoA(stream, &m.info, sizeof m.info) == 0;
    if (ok) {
        avi::BitmapInfoHeader want;
        std::memcpy(&want, m.format.data(), sizeof want);
        m.delivered_bits = want.bit_count > 8 && want.bit_count <= 16 ? 16 : want.bit_count;
        want.bit_count = uint16_t(m.delivered_bits);
        want.compression = 0;
        const size_t image = size_t((want.width * m.delivered_bits + 31) / 32 * 4 * want.height);
        want.size_image = uint32_t(image);
        getter = AVIStreamGetFrameOpen(stream, &want);
        ok = getter != 0;
        for (uint32_t i = 0; ok && i < m.info.length; ++i) {
            auto* dib = static_cast<const uint8_t*>(AVIStreamGetFrame(getter, int32_t(m.info.start + i)));
            ok = dib != nullptr;
            if (ok) m.pictures.emplace_back(dib + m.format.size(), dib + m.format.size() + image);
        }
    }
    if (getter) AVIStreamGetFrameClose(getter);
    if (stream) AVIStreamRelease(stream);
    AVIFileExit();
    if (!ok) return std::nullopt;
    return m;
}

}  // namespace avitest
