// The AVI file library: records and the 17 entry points that the graphics
// library binds by name (dlopen/dlsym on libavifil32.so).
//
// On 64-bit Linux the file, stream and frame-getter handles are 32-bit ids
// (0 = none), so that records holding them keep the sizes of the 32-bit
// originals; pointer-sized fields inside records are 32-bit words as well.
// Results: 0 success, negative errors (below).
#pragma once

#include <cstdint>

#if defined(AVIFILE_BUILDING)
#define AVIFILE_API __attribute__((visibility("default")))
#else
#define AVIFILE_API
#endif

namespace avi {

// Four-character code as it lies in a file: first character in the lowest byte.
constexpr uint32_t fourcc(const char (&s)[5]) {
    return uint32_t(uint8_t(s[0])) | uint32_t(uint8_t(s[1])) << 8 | uint32_t(uint8_t(s[2])) << 16 |
           uint32_t(uint8_t(s[3])) << 24;
}

constexpr uint32_t kTypeVideo = fourcc("vids");
constexpr uint32_t kHandlerDib = fourcc("DIB ");
constexpr uint32_t kHandlerMsvc = fourcc("MSVC");

// Open modes.
constexpr uint32_t kModeRead = 0x0000;
constexpr uint32_t kModeWrite = 0x0001;
constexpr uint32_t kModeShareExclusive = 0x0010;
constexpr uint32_t kModeShareDenyWrite = 0x0020;
constexpr uint32_t kModeCreate = 0x1000;

// AVIStreamWrite flags and index flags.
constexpr uint32_t kKeyFrame = 0x10;

// Bitmap compression codes.
constexpr uint32_t kCompressionRgb = 0;

enum Error : int32_t {
    kOk = 0,
    kErrUnsupported = -1,  // a request this library does not carry out
    kErrBadFormat = -2,    // a format that cannot be used, or a file that is not a usable AVI
    kErrMemory = -3,
    kErrBadParam = -4,
    kErrBadHandle = -5,
    kErrFileRead = -6,
    kErrFileWrite = -7,
    kErrFileOpen = -8,
    kErrNoCompressor = -9,  // no codec for the handler asked for
    kErrReadOnly = -10,
    kErrNoData = -11,        // no stream of the type asked for
    kErrBadSize = -12,       // a frame shorter than its format says
    kErrFileTooLarge = -13,  // the frame would take the file past its size limit (2 GiB)
};

#pragma pack(push, 1)

struct Rect {
    int32_t left, top, right, bottom;
};

// Stream information (140 bytes).
struct StreamInfo {
    uint32_t fcc_type;
    uint32_t fcc_handler;
    uint32_t flags;
    uint32_t caps;
    uint16_t priority;
    uint16_t language;
    uint32_t scale;
    uint32_t rate;  // rate / scale = samples per second
    uint32_t start;
    uint32_t length;
    uint32_t initial_frames;
    uint32_t suggested_buffer_size;
    uint32_t quality;
    uint32_t sample_size;
    Rect frame;
    uint32_t edit_count;
    uint32_t format_change_count;
    char name[64];
};

// Compression options (44 bytes). `format` and `params` are ids of extra data
// a dialog may attach; this library attaches none.
struct CompressOptions {
    uint32_t fcc_type;
    uint32_t fcc_handler;
    uint32_t key_frame_every;
    uint32_t quality;
    uint32_t bytes_per_second;
    uint32_t flags;
    uint32_t format;
    uint32_t format_size;
    uint32_t params;
    uint32_t params_size;
    uint32_t interleave_every;
};

// Bitmap information header (40 bytes); a colour table of RgbQuad may follow.
struct BitmapInfoHeader {
    uint32_t size;
    int32_t width;
    int32_t height;  // positive: rows bottom first
    uint16_t planes;
    uint16_t bit_count;
    uint32_t compression;
    uint32_t size_image;
    int32_t x_pels_per_meter;
    int32_t y_pels_per_meter;
    uint32_t clr_used;
    uint32_t clr_important;
};

struct RgbQuad {
    uint8_t blue, green, red, reserved;
};

#pragma pack(pop)

static_assert(sizeof(StreamInfo) == 140);
static_assert(sizeof(CompressOptions) == 44);
static_assert(sizeof(BitmapInfoHeader) == 40);
static_assert(sizeof(RgbQuad) == 4);

}  // namespace avi

extern "C" {

AVIFILE_API void AVIFileInit(void);
AVIFILE_API void AVIFileExit(void);

// Creates a movie file (mode must include kModeCreate); *file receives its id.
AVIFILE_API int32_t AVIFileOpenA(uint32_t* file, const char* name, uint32_t mode, const void* handler);
// Drops the caller's hold on the file; the file is completed (index written,
// sizes patched) once it and every stream made in it are released.  Returns
// the holds left (0).
AVIFILE_API uint32_t AVIFileRelease(uint32_t file);
AVIFILE_API int32_t AVIFileCreateStreamA(uint32_t file, uint32_t* stream, const avi::StreamInfo* info);

// Makes a compressing stream over `source` (handler 0 or "DIB ": stored as
// is; "MSVC"/"CRAM": MS Video 1).
AVIFILE_API int32_t AVIMakeCompressedStream(uint32_t* compressed, uint32_t source, const avi::CompressOptions* options,
                                            const void* handler);
// Returns 1 when the platform's compression choice (win::set_compression_choice,
// a host's answer in place of a dialog) confirmed, else 0.
AVIFILE_API int32_t AVISaveOptions(void* window, uint32_t flags, int32_t count, const uint32_t* streams,
                                   avi::CompressOptions** options);
AVIFILE_API int32_t AVISaveOptionsFree(int32_t count, avi::CompressOptions** options);

// On a compressing stream `format` is the uncompressed picture format
// (BitmapInfoHeader + colour table); on a file stream it is stored as given.
AVIFILE_API int32_t AVIStreamSetFormat(uint32_t stream, int32_t position, const void* format, int32_t size);
// Appends samples at `start` (= the stream's current length).
AVIFILE_API int32_t AVIStreamWrite(uint32_t stream, int32_t start, int32_t samples, const void* buffer, int32_t size,
                                   uint32_t flags, int32_t* samples_written, int32_t* bytes_written);
AVIFILE_API uint32_t AVIStreamRelease(uint32_t stream);

// Opens stream `index` of type `type` (0: any type) of an existing file.
AVIFILE_API int32_t AVIStreamOpenFromFileA(uint32_t* stream, const char* name, uint32_t type, int32_t index,
                                           uint32_t mode, const void* handler);
// With format == nullptr *size receives the format's length; otherwise up to
// *size bytes are copied and *size is set to the bytes copied.
AVIFILE_API int32_t AVIStreamReadFormat(uint32_t stream, int32_t position, void* format, int32_t* size);
AVIFILE_API int32_t AVIStreamInfoA(uint32_t stream, avi::StreamInfo* info, int32_t size);

// Opens a frame getter delivering uncompressed pictures of the depth asked
// for in `wanted` (nullptr: the stream's own); 0 when no decoder fits.
AVIFILE_API uint32_t AVIStreamGetFrameOpen(uint32_t stream, const avi::BitmapInfoHeader* wanted);
// A packed DIB: the stream format's bytes with the header set to the
// delivered picture, then the pixels (so they start at the format's length).
// Valid until the next call on the same getter; nullptr on failure.
AVIFILE_API void* AVIStreamGetFrame(uint32_t frames, int32_t position);
AVIFILE_API int32_t AVIStreamGetFrameClose(uint32_t frames);

}  // extern "C"
