// Delivers the pictures of a stream read from a file as packed uncompressed
// DIBs, decoding compressed pictures from the last key frame onward.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/avifile/dib.h"
#include "platform/avifile/streams.h"

namespace avi {

class FrameGetter {
public:
    // nullptr when no decoder gives `wanted` (nullptr: the stream's own depth).
    static std::unique_ptr<FrameGetter> open(std::shared_ptr<const ReadStream> stream, const BitmapInfoHeader* wanted);
    // The packed DIB of the picture at `position` (stream start included);
    // nullptr when there is none or it cannot be decoded.
    const uint8_t* get(int64_t position);
    size_t pixel_offset() const { return m_pixels_at; }

private:
    enum class Codec { Raw, Msvc16, Msvc8 };
    FrameGetter(std::shared_ptr<const ReadStream> stream, Codec codec, const DibFormat& fmt, bool top_down);
    bool apply(size_t index);
    size_t decode_start(size_t index) const;

    std::shared_ptr<const ReadStream> m_stream;
    Codec m_codec;
    DibFormat m_fmt;
    size_t m_pixels_at = 0;
    std::vector<uint8_t> m_dib;
    std::vector<uint8_t> m_chunk;
    int64_t m_current = -1;  // index of the picture in m_dib, -1 none
    bool m_flip = false;     // delivered in the other row order than stored
};

}  // namespace avi
