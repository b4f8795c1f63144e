// The library's C entry points over its id tables.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "platform/avifile/avifil32.h"
#include "platform/avifile/frame_getter.h"
#include "platform/avifile/handle_table.h"
#include "platform/avifile/library_state.h"
#include "platform/avifile/riff_writer.h"
#include "platform/avifile/streams.h"
#include "platform/win/compression_dialog.h"

namespace avi {
namespace {

struct Library {
    int init_count = 0;
    uint64_t size_limit = kDefaultFileSizeLimit;
    HandleTable<AviWriter> files;
    HandleTable<Stream> streams;
    HandleTable<FrameGetter> getters;
};

Library& lib() {
    static Library l;
    return l;
}

// No exception may leave a C entry point.
template <class F>
int32_t guarded(F&& f) {
    try {
        return f();
    } catch (const std::bad_alloc&) {
        return kErrMemory;
    } catch (...) {
        return kErrUnsupported;
    }
}

}  // namespace

uint32_t next_handle_id() {
    static uint32_t next = 0;
    if (++next == 0) ++next;
    return next;
}

void set_file_size_limit(uint64_t bytes) { lib().size_limit = bytes; }
uint64_t file_size_limit() { return lib().size_limit; }

}  // namespace avi

using namespace avi;

extern "C" {

void AVIFileInit(void) { ++lib().init_count; }

void AVIFileExit(void) {
    if (lib().init_count > 0) --lib().init_count;
}

int32_t AVIFileOpenA(uint32_t* file, const char* name, uint32_t mode, const void*) {
    if (!file || !name) return kErrBadParam;
    *file = 0;
    // Existing files are read through AVIStreamOpenFromFileA.
    if (!(mode & kModeCreate)) return kErrUnsupported;
    return guarded([&] {
        std::unique_ptr<AviWriter> w;
        int32_t r = AviWriter::create(name, lib().size_limit, w);
        if (r == kOk) *file = lib().files.add(std::move(w));
        return r;
    });
}

uint32_t AVIFileRelease(uint32_t file) {
    lib().files.take(file);  // the file is completed once no stream holds it either
    return 0;
}

int32_t AVIFileCreateStreamA(uint32_t file, uint32_t* stream, const StreamInfo* info) {
    if (!stream || !info) return kErrBadParam;
    *stream = 0;
    auto w = lib().files.find(file);
    if (!w) return kErrBadHandle;
    return guarded([&] {
        int32_t r = w->set_stream(*info);
        if (r == kOk) *stream = lib().streams.add(std::make_shared<FileStream>(w));
        return r;
    });
}

int32_t AVIMakeCompressedStream(uint32_t* compressed, uint32_t source, const CompressOptions* options, const void*) {
    if (!compressed || !options) return kErrBadParam;
    *compressed = 0;
    auto src = std::dynamic_pointer_cast<FileStream>(lib().streams.find(source));
    if (!src) return kErrBadHandle;
    if (options->fcc_type != 0 && options->fcc_type != kTypeVideo) return kErrUnsupported;
    return guarded([&] {
        auto codec = make_compressor(options->fcc_handler);
        if (!codec) return int32_t(kErrNoCompressor);
        *compressed = lib().streams.add(std::make_shared<CompressedStream>(src, std::move(codec), *options));
        return int32_t(kOk);
    });
}

int32_t AVISaveOptions(void*, uint32_t flags, int32_t count, const uint32_t* streams, CompressOptions** options) {
    const win::CompressionChoice choice = win::compression_choice();
    if (!choice || count <= 0 || !streams || !options) return 0;
    return choice(flags, count, streams, reinterpret_cast<void* const*>(options)) == 1 ? 1 : 0;
}

int32_t AVISaveOptionsFree(int32_t count, CompressOptions** options) {
    if (!options) return kOk;
    for (int32_t i = 0; i < count; ++i) {
        if (!options[i]) continue;
        options[i]->format = options[i]->format_size = 0;
        options[i]->params = options[i]->params_size = 0;
    }
    return kOk;
}

int32_t AVIStreamSetFormat(uint32_t stream, int32_t position, const void* format, int32_t size) {
    auto s = lib().streams.find(stream);
    if (!s) return kErrBadHandle;
    if (!format || size <= 0) return kErrBadParam;
    return guarded([&] { return s->set_format(position, format, size_t(size)); });
}

int32_t AVIStreamWrite(uint32_t stream, int32_t start, int32_t samples, const void* buffer, int32_t size,
                       uint32_t flags, int32_t* samples_written, int32_t* bytes_written) {
    auto s = lib().streams.find(stream);
    if (!s) return kErrBadHandle;
    if (size < 0) return kErrBadParam;
    return guarded(
        [&] { return s->write(start, samples, buffer, size_t(size), flags, samples_written, bytes_written); });
}

uint32_t AVIStreamRelease(uint32_t stream) {
    lib().streams.take(stream);
    return 0;
}

int32_t AVIStreamOpenFromFileA(uint32_t* stream, const char* name, uint32_t type, int32_t index, uint32_t mode,
                               const void*) {
    if (!stream || !name) return kErrBadParam;
    *stream = 0;
    if (mode & (kModeWrite | kModeCreate)) return kErrReadOnly;
    return guarded([&] {
        auto src = FileSource::open(name);
        if (!src) return int32_t(kErrFileOpen);
        std::shared_ptr<ReadStream> rs;
        int32_t r = ReadStream::open(std::move(src), type, index, rs);
        if (r == kOk) *stream = lib().streams.add(std::move(rs));
        return r;
    });
}

int32_t AVIStreamReadFormat(uint32_t stream, int32_t, void* format, int32_t* size) {
    auto s = lib().streams.find(stream);
    if (!s) return kErrBadHandle;
    if (!size || *size < 0) return kErrBadParam;
    const auto& f = s->format();
    if (f.empty()) return kErrNoData;
    if (!format) {
        *size = int32_t(f.size());
        return kOk;
    }
    size_t n = std::min(size_t(*size), f.size());
    std::memcpy(format, f.data(), n);
    *size = int32_t(n);
    return kOk;
}

int32_t AVIStreamInfoA(uint32_t stream, StreamInfo* info, int32_t size) {
    auto s = lib().streams.find(stream);
    if (!s) return kErrBadHandle;
    if (!info || size < 0) return kErrBadParam;
    StreamInfo i = s->info();
    std::memcpy(info, &i, std::min(size_t(size), sizeof i));
    return kOk;
}

uint32_t AVIStreamGetFrameOpen(uint32_t stream, const BitmapInfoHeader* wanted) {
    auto s = std::dynamic_pointer_cast<ReadStream>(lib().streams.find(stream));
    if (!s) return 0;
    try {
        auto g = FrameGetter::open(s, wanted);
        return g ? lib().getters.add(std::move(g)) : 0;
    } catch (...) {
        return 0;
    }
}

void* AVIStreamGetFrame(uint32_t frames, int32_t position) {
    auto g = lib().getters.find(frames);
    if (!g) return nullptr;
    try {
        return const_cast<uint8_t*>(g->get(position));
    } catch (...) {
        return nullptr;
    }
}

int32_t AVIStreamGetFrameClose(uint32_t frames) { return lib().getters.take(frames) ? kOk : kErrBadHandle; }

}  // extern "C"
