// Parses any bytes as an AVI file and decodes the pictures of its first
// video stream.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/avifile/byte_source.h"
#include "platform/avifile/frame_getter.h"
#include "platform/avifile/streams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::shared_ptr<avi::ReadStream> stream;
    auto src = std::make_unique<avi::MemorySource>(data, size);
    if (avi::ReadStream::open(std::move(src), avi::kTypeVideo, 0, stream) != avi::kOk) return 0;
    // Large pictures only cost time here; the size checks are the reader's.
    const auto& f = stream->format();
    if (f.size() >= sizeof(avi::BitmapInfoHeader)) {
        avi::BitmapInfoHeader h;
        std::memcpy(&h, f.data(), sizeof h);
        if (int64_t(h.width) * h.height > (1 << 20)) return 0;
    }
    auto getter = avi::FrameGetter::open(stream, nullptr);
    if (!getter) return 0;
    const int64_t start = stream->info().start;
    const int64_t count = stream->info().length < 64 ? stream->info().length : 64;
    for (int64_t i = count - 1; i >= 0; --i) getter->get(start + i);  // backwards: every call re-decodes
    for (int64_t i = 0; i < count; ++i) getter->get(start + i);
    return 0;
}
