// The codecs a compressing stream writes with: "DIB " (pictures stored as
// they come) and MS Video 1 ("MSVC"/"CRAM", either case).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/avifile/dib.h"

namespace avi {

class Compressor {
public:
    virtual ~Compressor() = default;
    // Checks the uncompressed picture format (`raw`, `size` bytes, already
    // parsed into `in`) and gives the format of the stream in the file.
    virtual int32_t set_input(const DibFormat& in, const uint8_t* raw, size_t size,
                              std::vector<uint8_t>& stream_format) = 0;
    // Compresses one picture of the input format (in.image_bytes long); the
    // result stays valid until the next call.
    virtual void compress(const uint8_t* picture, const uint8_t*& data, size_t& size) = 0;
    // Chunks are "00dc" (compressed) rather than "00db".
    virtual bool compressed_chunks() const = 0;
};

// nullptr when no codec has this handler code.
std::unique_ptr<Compressor> make_compressor(uint32_t handler);

// True for the handler codes of MS Video 1.
bool is_msvc_code(uint32_t code);

}  // namespace avi
