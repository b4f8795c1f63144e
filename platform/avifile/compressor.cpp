#include "platform/avifile/compressor.h"

#include <cstring>

#include "platform/avifile/msvc_encoder.h"

namespace avi {
namespace {

class DibCompressor final : public Compressor {
public:
    int32_t set_input(const DibFormat& in, const uint8_t* raw, size_t size,
                      std::vector<uint8_t>& stream_format) override {
        m_bytes = in.image_bytes;
        stream_format.assign(raw, raw + size);
        return kOk;
    }
    void compress(const uint8_t* picture, const uint8_t*& data, size_t& size) override {
        data = picture;
        size = m_bytes;
    }
    bool compressed_chunks() const override { return false; }

private:
    size_t m_bytes = 0;
};

class MsvcCompressor final : public Compressor {
public:
    int32_t set_input(const DibFormat& in, const uint8_t*, size_t, std::vector<uint8_t>& stream_format) override {
        if (in.bits != 8 && in.bits != 16 && in.bits != 24 && in.bits != 32) return kErrBadFormat;
        m_in = in;
        m_in.palette = nullptr;  // points into the caller's record; kept as m_palette
        const int out_bits = in.bits == 8 ? 8 : 16;
        BitmapInfoHeader h{};
        h.size = sizeof h;
        h.width = in.width;
        h.height = in.height;
        h.planes = 1;
        h.bit_count = uint16_t(out_bits);
        h.compression = kHandlerMsvc;
        h.size_image = uint32_t(dib_row_bytes(uint64_t(in.width), unsigned(out_bits)) * uint64_t(in.height));
        h.clr_used = out_bits == 8 ? in.colours : 0;
        stream_format.resize(sizeof h + (out_bits == 8 ? in.colours * sizeof(RgbQuad) : 0));
        std::memcpy(stream_format.data(), &h, sizeof h);
        if (out_bits == 8) {
            std::memcpy(stream_format.data() + sizeof h, in.palette, in.colours * sizeof(RgbQuad));
            m_palette.assign(in.palette, in.palette + in.colours);
        } else {
            m_pixels.resize(size_t(in.width) * size_t(in.height));
        }
        return kOk;
    }

    void compress(const uint8_t* picture, const uint8_t*& data, size_t& size) override {
        m_out.clear();
        if (m_in.bits == 8) {
            msvc::encode_indexed(picture, m_in.row_bytes, m_in.width, m_in.height, m_palette.data(),
                                 unsigned(m_palette.size()), m_out);
        } else {
            const size_t w = size_t(m_in.width);
            for (int y = 0; y < m_in.height; ++y)
                row_to_rgb555(picture + size_t(y) * m_in.row_bytes, m_in.bits, m_in.width, &m_pixels[size_t(y) * w]);
            msvc::encode_rgb555(m_pixels.data(), w, m_in.width, m_in.height, m_out);
        }
        data = m_out.data();
        size = m_out.size();
    }
    bool compressed_chunks() const override { return true; }

private:
    DibFormat m_in;
    std::vector<RgbQuad> m_palette;
    std::vector<uint16_t> m_pixels;
    std::vector<uint8_t> m_out;
};

uint32_t upper(uint32_t code) {
    uint32_t r = 0;
    for (int i = 0; i < 4; ++i) {
        uint32_t c = code >> (8 * i) & 0xFF;
        if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
        r |= c << (8 * i);
    }
    return r;
}

}  // namespace

bool is_msvc_code(uint32_t code) {
    uint32_t u = upper(code);
    return u == kHandlerMsvc || u == fourcc("CRAM");
}

std::unique_ptr<Compressor> make_compressor(uint32_t handler) {
    if (handler == 0 || upper(handler) == kHandlerDib) return std::make_unique<DibCompressor>();
    if (is_msvc_code(handler)) return std::make_unique<MsvcCompressor>();
    return nullptr;
}

}  // namespace avi
