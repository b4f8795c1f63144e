// Writes a RIFF AVI file with one video stream:
//   RIFF 'AVI ' { LIST 'hdrl' { avih, LIST 'strl' { strh, strf } },
//                 LIST 'movi' { 00dc | 00db chunks, padded to even sizes },
//                 idx1 (offsets from the 'movi' tag) }
// The movie is written under a temporary name beside the target and takes
// the target's name only when finish() has written the index and patched the
// sizes, so an unfinished or failed movie never replaces a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/avifile/avifil32.h"

namespace avi {

// RIFF sizes are 32-bit; readers commonly take them as signed.
constexpr uint64_t kDefaultFileSizeLimit = uint64_t(1) << 31;

class AviWriter {
public:
    // kErrFileOpen when the target cannot be created (missing folder, a
    // folder or read-only file of that name).
    static int32_t create(const std::string& path, uint64_t size_limit, std::unique_ptr<AviWriter>& out);
    ~AviWriter();
    AviWriter(const AviWriter&) = delete;
    AviWriter& operator=(const AviWriter&) = delete;

    int32_t set_stream(const StreamInfo& info);
    bool has_stream() const { return m_has_stream; }
    // The stream format (strf), set once before the first chunk.
    int32_t set_format(const void* data, size_t size);
    const std::vector<uint8_t>& format() const { return m_format; }
    StreamInfo info() const;  // with the length written so far
    // Handler code and quality recorded in the stream header.
    void set_codec(uint32_t handler, uint32_t quality) {
        m_info.fcc_handler = handler;
        m_info.quality = quality;
    }

    // Appends one sample chunk and its index entry; refuses a chunk that
    // would take the finished file past the size limit.
    int32_t write_chunk(bool compressed, const void* data, size_t size, bool key);
    uint32_t frames() const { return uint32_t(m_index.size()); }

    // Writes the index, patches the sizes and renames the file over the
    // target.  false (and no file) when any of it failed.  Idempotent.
    bool finish();

    // Header bytes (everything before the first chunk) as they stand.
    std::vector<uint8_t> header_bytes() const;

private:
    struct IndexEntry {
        uint32_t id, flags, offset, size;
    };
    AviWriter(int fd, std::string temp, std::string target, uint64_t limit);
    bool write_header();
    bool write_all(uint64_t offset, const void* data, size_t size);

    int m_fd;
    std::string m_temp;
    std::string m_target;
    uint64_t m_limit;
    bool m_finished = false;
    bool m_has_stream = false;
    bool m_header_written = false;
    StreamInfo m_info{};
    std::vector<uint8_t> m_format;
    std::vector<IndexEntry> m_index;
    uint64_t m_header_size = 0;  // fixed once written: the format cannot change
    uint64_t m_end = 0;          // file end after the last complete chunk
    uint32_t m_max_chunk = 0;
};

}  // namespace avi
