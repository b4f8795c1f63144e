// Movie files with one video stream, written through the platform's AVI file
// library: the file, its stream and a compressing stream over it are made by
// _TLavimake@32, every picture is appended as a key frame, and _TLavidone@4
// releases them, which completes the file.
#include <cstdio>
#include <cstring>
#include <new>
#include <unordered_set>
#include <vector>

#include "graphics/api/operations.h"
#include "graphics/files/avi_entries.h"
#include "graphics/files/avi_reader.h"
#include "platform/avifile/avifil32.h"
#include "graphics/raster/tl_state.h"

namespace tl {
namespace {

constexpr int32_t kNotCreated = -1;
constexpr int32_t kNoStream = -2;
constexpr int32_t kCancelled = -3;
constexpr int32_t kNotWritten = -1;

constexpr uint32_t kCreateWriteExclusive = 0x1011;
constexpr int32_t kAskUser = -1;

// Context words.
enum { kMode, kNextFrame, kFile, kStream, kCompressed, kFrameBytes };

// Compressing streams that take the library's 16-bit pixels (RGB 5-6-5), while
// a 16-bit picture of the file library is 5-5-5: their pictures are converted.
std::unordered_set<uint32_t>& rgb565_streams() {
    static std::unordered_set<uint32_t> streams;
    return streams;
}

uint16_t rgb565_to_555(uint16_t p) { return static_cast<uint16_t>(((p >> 1) & 0x7FE0) | (p & 0x001F)); }

// The caller's code has its first character in the most significant byte; the
// file's codes have it in the first byte.
uint32_t handler_of(int32_t code) {
    if (code == 0) return avi::kHandlerDib;
    return __builtin_bswap32(static_cast<uint32_t>(code));
}

// The format record: the picture's header and, at 8 bits or fewer, the library
// palette as it stands now. Returns its length.
int32_t build_format(uint8_t* at, int32_t width, int32_t height, int32_t bits, uint32_t frame_bytes) {
    const bool indexed = bits >= 1 && bits <= 8;
    avi::BitmapInfoHeader h{};
    h.size = sizeof h;
    h.width = width;
    h.height = height;
    h.planes = 1;
    h.bit_count = static_cast<uint16_t>(bits);
    h.compression = avi::kCompressionRgb;
    h.size_image = frame_bytes;
    h.clr_used = indexed ? 1u << bits : 0;
    std::memcpy(at, &h, sizeof h);
    const int32_t length = bits > 8 ? 40 : bits >= 5 ? 1064 : 104;
    std::memcpy(at + sizeof h, tl_state.palette_rgbquad, static_cast<size_t>(length) - sizeof h);
    return length;
}

}  // namespace

int32_t op_avimake(const char* name, int32_t* context, int32_t code, int32_t width, int32_t height, int32_t bits,
                   int32_t quality, int32_t rate) {
    const AviEntries e;
    // Without the platform library (or with one that lacks entries) no movie can be made.
    if (!e.can_make(code == kAskUser)) return kNotCreated;

    e.file_init();
    uint32_t file = 0;
    if (e.file_open(&file, name, kCreateWriteExclusive, nullptr) != 0) {
        e.file_exit();
        return kNotCreated;
    }
    uint32_t stream = 0, compressed = 0;
    // Undoes what was made so far: nothing of a failed movie stays open or on disk.
    auto fail = [&](int32_t result) {
        if (compressed) e.stream_release(compressed);
        if (stream) e.stream_release(stream);
        e.file_release(file);
        std::remove(name);
        e.file_exit();
        return result;
    };

    const int64_t row_bytes = ((int64_t{width} * bits + 31) & ~int64_t{31}) / 8;
    const auto frame_bytes = static_cast<uint32_t>(row_bytes * height);

    uint8_t* scratch = tl_state.scratch;
    auto* info = new (scratch) avi::StreamInfo{};
    info->fcc_type = avi::kTypeVideo;
    info->scale = 1;
    info->rate = static_cast<uint32_t>(rate);
    info->suggested_buffer_size = frame_bytes;
    info->frame = avi::Rect{0, 0, width, height};
    if (e.create_stream(file, &stream, info) != 0) return fail(kNoStream);

    auto* options = new (scratch + sizeof(avi::StreamInfo)) avi::CompressOptions{};
    if (code == kAskUser) {
        avi::CompressOptions* chosen[1] = {options};
        const int32_t confirmed = e.save_options(nullptr, 0, 1, &stream, chosen);
        e.save_options_free(1, chosen);
        if (confirmed != 1) return fail(kCancelled);
    } else {
        options->fcc_type = avi::kTypeVideo;
        options->fcc_handler = handler_of(code);
        options->quality = static_cast<uint32_t>(quality);
    }
    if (e.make_compressed(&compressed, stream, options, nullptr) != 0) return fail(kNoStream);

    uint8_t* format = scratch + sizeof(avi::StreamInfo) + sizeof(avi::CompressOptions);
    const int32_t format_length = build_format(format, width, height, bits, frame_bytes);
    if (e.set_format(compressed, 0, format, format_length) != 0) return fail(kNoStream);

    context[kMode] = 0;
    context[kNextFrame] = 0;
    context[kFile] = static_cast<int32_t>(file);
    context[kStream] = static_cast<int32_t>(stream);
    context[kCompressed] = static_cast<int32_t>(compressed);
    context[kFrameBytes] = static_cast<int32_t>(frame_bytes);
    // Stream ids are reused once released: forget what an earlier stream of this id was.
    if (bits == 16)
        rgb565_streams().insert(compressed);
    else
        rgb565_streams().erase(compressed);
    return 0;
}

int32_t op_aviframe(int32_t* context, const void* frame) {
    const AviEntries e;
    if (!e.write) return kNotWritten;
    const auto compressed = static_cast<uint32_t>(context[kCompressed]);
    const int32_t frame_bytes = context[kFrameBytes];
    const void* picture = frame;
    if (frame && rgb565_streams().count(compressed) != 0 && frame_bytes > 0) {
        static std::vector<uint8_t> converted;
        converted.resize(static_cast<size_t>(frame_bytes) & ~size_t{1});
        const auto* source = static_cast<const uint8_t*>(frame);
        for (size_t i = 0; i < converted.size(); i += 2) {
            const uint16_t p = rgb565_to_555(static_cast<uint16_t>(source[i] | source[i + 1] << 8));
            converted[i] = static_cast<uint8_t>(p);
            converted[i + 1] = static_cast<uint8_t>(p >> 8);
        }
        picture = converted.data();
    }
    if (e.write(compressed, context[kNextFrame], 1, picture, frame_bytes, avi::kKeyFrame, nullptr, nullptr) != 0)
        return kNotWritten;
    ++context[kNextFrame];
    return 0;
}

int32_t op_avidone(int32_t* context) {
    const AviEntries e;
    // A reader's context holds its frame width in word 0.
    if (context[kMode] != 0) return close_reader(context);
    const auto compressed = static_cast<uint32_t>(context[kCompressed]);
    if (e.stream_release) {
        e.stream_release(compressed);
        e.stream_release(static_cast<uint32_t>(context[kStream]));
    }
    if (e.file_release) e.file_release(static_cast<uint32_t>(context[kFile]));
    rgb565_streams().erase(compressed);
    if (e.file_exit) e.file_exit();
    return 0;
}

}  // namespace tl
