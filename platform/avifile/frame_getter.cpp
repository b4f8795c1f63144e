#include "platform/avifile/frame_getter.h"

#include <algorithm>
#include <cstring>

#include "platform/avifile/compressor.h"
#include "platform/avifile/msvc_decoder.h"

namespace avi {

std::unique_ptr<FrameGetter> FrameGetter::open(std::shared_ptr<const ReadStream> stream,
                                               const BitmapInfoHeader* wanted) {
    const auto& format = stream->format();
    DibFormat fmt;
    if (!parse_dib_format(format.data(), format.size(), fmt)) return nullptr;
    Codec codec;
    if (fmt.compression == kCompressionRgb)
        codec = Codec::Raw;
    else if (is_msvc_code(fmt.compression) && fmt.bits == 16)
        codec = Codec::Msvc16;
    else if (is_msvc_code(fmt.compression) && fmt.bits == 8)
        codec = Codec::Msvc8;
    else
        return nullptr;
    // Pictures go out in the row order asked for (a positive height: bottom row first).
    bool top_down = fmt.top_down;
    if (wanted) {
        if (wanted->compression != kCompressionRgb || wanted->bit_count != fmt.bits) return nullptr;
        const int64_t rows = wanted->height < 0 ? -int64_t{wanted->height} : wanted->height;
        if ((wanted->width && wanted->width != fmt.width) || (rows && rows != fmt.height)) return nullptr;
        if (wanted->height != 0) top_down = wanted->height < 0;
    }
    return std::unique_ptr<FrameGetter>(new FrameGetter(std::move(stream), codec, fmt, top_down));
}

FrameGetter::FrameGetter(std::shared_ptr<const ReadStream> stream, Codec codec, const DibFormat& fmt, bool top_down)
    : m_stream(std::move(stream)), m_codec(codec), m_fmt(fmt), m_flip(top_down != fmt.top_down) {
    const auto& format = m_stream->format();
    m_pixels_at = format.size();
    m_dib.assign(m_pixels_at + m_fmt.image_bytes, 0);
    std::memcpy(m_dib.data(), format.data(), format.size());
    BitmapInfoHeader h;
    std::memcpy(&h, m_dib.data(), sizeof h);
    h.compression = kCompressionRgb;
    h.size_image = uint32_t(m_fmt.image_bytes);
    h.height = top_down ? -m_fmt.height : m_fmt.height;
    std::memcpy(m_dib.data(), &h, sizeof h);
    m_fmt.palette = nullptr;  // pointed into the stream's format
}

size_t FrameGetter::decode_start(size_t index) const {
    const auto& samples = m_stream->data().samples;
    for (size_t j = index + 1; j-- > 0;) {
        // An empty sample repeats the picture before it.
        if (samples[j].size == 0) continue;
        if (m_codec == Codec::Raw || samples[j].key) return j;
    }
    return 0;
}

bool FrameGetter::apply(size_t index) {
    const SampleEntry& s = m_stream->data().samples[index];
    if (s.size == 0) return true;
    uint8_t* pixels = m_dib.data() + m_pixels_at;
    if (m_codec == Codec::Raw) {
        if (s.size < m_fmt.image_bytes) return false;
        if (!m_flip) return m_stream->source().read_at(s.offset, pixels, m_fmt.image_bytes);
        for (int32_t row = 0; row < m_fmt.height; ++row)
            if (!m_stream->source().read_at(s.offset + uint64_t(row) * m_fmt.row_bytes,
                                            pixels + size_t(m_fmt.height - 1 - row) * m_fmt.row_bytes, m_fmt.row_bytes))
                return false;
        return true;
    }
    m_chunk.resize(s.size);
    if (!m_stream->source().read_at(s.offset, m_chunk.data(), s.size)) return false;
    if (m_codec == Codec::Msvc16)
        return msvc::decode_rgb555(m_chunk.data(), s.size, pixels, m_fmt.row_bytes, m_fmt.width, m_fmt.height);
    return msvc::decode_indexed(m_chunk.data(), s.size, pixels, m_fmt.row_bytes, m_fmt.width, m_fmt.height);
}

const uint8_t* FrameGetter::get(int64_t position) {
    const auto& data = m_stream->data();
    const int64_t index = position - int64_t(data.info.start);
    if (index < 0 || index >= int64_t(data.samples.size())) return nullptr;
    if (index == m_current) return m_dib.data();

    const size_t start = decode_start(size_t(index));
    size_t from;
    if (m_codec != Codec::Raw && m_current >= int64_t(start) && m_current < index) {
        from = size_t(m_current) + 1;  // carry on from the picture we have
    } else {
        from = start;
        // A raw picture covers the whole frame; anything else starts from black.
        if (m_codec != Codec::Raw || data.samples[start].size == 0)
            std::fill(m_dib.begin() + std::ptrdiff_t(m_pixels_at), m_dib.end(), 0);
    }
    for (size_t j = from; j <= size_t(index); ++j) {
        if (!apply(j)) {
            m_current = -1;
            return nullptr;
        }
    }
    m_current = index;
    return m_dib.data();
}

}  // namespace avi
