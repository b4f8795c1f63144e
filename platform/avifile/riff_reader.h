// Reads the first RIFF of an AVI file: a bounds-checked walk over its chunks
// that finds one stream's header and format and the position of each of its
// samples (from idx1, or by scanning 'movi' when there is no usable index).
// Nothing is read outside the file or a chunk's parent, and every count or
// size taken from the file is capped before anything is allocated for it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/avifile/avifil32.h"
#include "platform/avifile/byte_source.h"

namespace avi {

constexpr uint32_t kMaxFrames = uint32_t(1) << 22;
constexpr uint32_t kMaxFormatSize = 1 << 16;

struct SampleEntry {
    uint64_t offset;  // of the sample's data in the file
    uint32_t size;
    bool key;
};

struct StreamData {
    StreamInfo info{};  // from strh; length = samples.size()
    std::vector<uint8_t> format;
    std::vector<SampleEntry> samples;
    bool compressed = false;  // the samples are 'dc' chunks rather than 'db'
};

struct Chunk {
    uint32_t id = 0;
    uint32_t size = 0;       // as declared
    uint64_t data = 0;       // file offset of its data
    uint64_t data_end = 0;   // end of the data that lies inside the parent
    uint32_t list_type = 0;  // for RIFF and LIST chunks
};

// Walks the chunks lying in [begin, end) of a source.
class ChunkWalker {
public:
    ChunkWalker(const ByteSource& src, uint64_t begin, uint64_t end) : m_src(src), m_pos(begin), m_end(end) {}
    bool next(Chunk& c);

private:
    const ByteSource& m_src;
    uint64_t m_pos;
    uint64_t m_end;
};

// Finds stream `index` (counting only streams of `type`, or all when type is
// 0).  kErrBadFormat when the file is no AVI or the stream's header or format
// is missing, kErrNoData when there is no such stream.
int32_t read_avi_stream(const ByteSource& src, uint32_t type, int32_t index, StreamData& out);

}  // namespace avi
