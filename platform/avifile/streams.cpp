#include "platform/avifile/streams.h"

#include <cstring>

namespace avi {

int32_t FileStream::set_format(int32_t position, const void* format, size_t size) {
    if (position != 0) return kErrUnsupported;
    return m_writer->set_format(format, size);
}

int32_t FileStream::write(int32_t start, int32_t samples, const void* data, size_t size, uint32_t flags,
                          int32_t* samples_written, int32_t* bytes_written) {
    if (samples != 1 || start != int32_t(m_writer->frames())) return kErrBadParam;
    const auto& fmt = m_writer->format();
    bool compressed = true;
    if (fmt.size() >= sizeof(BitmapInfoHeader)) {
        BitmapInfoHeader h;
        std::memcpy(&h, fmt.data(), sizeof h);
        compressed = h.compression != kCompressionRgb;
    }
    int32_t r = m_writer->write_chunk(compressed, data, size, (flags & kKeyFrame) != 0);
    if (r == kOk) {
        if (samples_written) *samples_written = 1;
        if (bytes_written) *bytes_written = int32_t(size);
    }
    return r;
}

int32_t CompressedStream::set_format(int32_t position, const void* format, size_t size) {
    if (position != 0) return kErrUnsupported;
    DibFormat in;
    if (!parse_dib_format(format, size, in) || in.compression != kCompressionRgb) return kErrBadFormat;
    std::vector<uint8_t> stream_format;
    int32_t r = m_codec->set_input(in, static_cast<const uint8_t*>(format), size, stream_format);
    if (r != kOk) return r;
    AviWriter& w = m_source->writer();
    r = w.set_format(stream_format.data(), stream_format.size());
    if (r != kOk) return r;
    w.set_codec(m_options.fcc_handler ? m_options.fcc_handler : kHandlerDib, m_options.quality);
    m_have_input = true;
    m_picture_bytes = in.image_bytes;
    return kOk;
}

int32_t CompressedStream::write(int32_t start, int32_t samples, const void* data, size_t size, uint32_t,
                                int32_t* samples_written, int32_t* bytes_written) {
    AviWriter& w = m_source->writer();
    if (!m_have_input) return kErrBadFormat;
    if (samples != 1 || start != int32_t(w.frames()) || !data) return kErrBadParam;
    if (size < m_picture_bytes) return kErrBadSize;
    const uint8_t* out;
    size_t out_size;
    m_codec->compress(static_cast<const uint8_t*>(data), out, out_size);
    // The codecs code each picture whole, so every one is a key frame.
    int32_t r = w.write_chunk(m_codec->compressed_chunks(), out, out_size, true);
    if (r == kOk) {
        if (samples_written) *samples_written = 1;
        if (bytes_written) *bytes_written = int32_t(out_size);
    }
    return r;
}

int32_t ReadStream::open(std::unique_ptr<ByteSource> source, uint32_t type, int32_t index,
                         std::shared_ptr<ReadStream>& out) {
    StreamData data;
    int32_t r = read_avi_stream(*source, type, index, data);
    if (r != kOk) return r;
    out.reset(new ReadStream(std::move(source), std::move(data)));
    return kOk;
}

}  // namespace avi
