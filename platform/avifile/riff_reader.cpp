#include "platform/avifile/riff_reader.h"

#include <algorithm>
#include <cstring>

namespace avi {
namespace {

constexpr uint32_t kList = fourcc("LIST");
constexpr size_t kIndexEntrySize = 16;

uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// Chunk id of stream n's samples: two decimal digits and the kind ("db", "dc").
bool is_sample_id(uint32_t id, int stream, bool& compressed) {
    const char digits[2] = {char('0' + stream / 10), char('0' + stream % 10)};
    if (char(id & 0xFF) != digits[0] || char(id >> 8 & 0xFF) != digits[1] || char(id >> 16 & 0xFF) != 'd') return false;
    char kind = char(id >> 24);
    if (kind != 'b' && kind != 'c') return false;
    compressed = kind == 'c';
    return true;
}

StreamInfo info_from_strh(const uint8_t* h, size_t n) {
    StreamInfo s{};
    s.fcc_type = le32(h);
    s.fcc_handler = le32(h + 4);
    s.flags = le32(h + 8);
    s.priority = le16(h + 12);
    s.language = le16(h + 14);
    s.initial_frames = le32(h + 16);
    s.scale = le32(h + 20);
    s.rate = le32(h + 24);
    s.start = le32(h + 28);
    s.length = le32(h + 32);
    s.suggested_buffer_size = le32(h + 36);
    s.quality = le32(h + 40);
    s.sample_size = le32(h + 44);
    if (n >= 56) {
        s.frame.left = int16_t(le16(h + 48));
        s.frame.top = int16_t(le16(h + 50));
        s.frame.right = int16_t(le16(h + 52));
        s.frame.bottom = int16_t(le16(h + 54));
    }
    return s;
}

struct Found {
    bool have = false;
    int number = 0;  // position among all streams: names its chunks
    StreamInfo info{};
    std::vector<uint8_t> format;
    bool have_format = false;
};

bool read_strl(const ByteSource& src, const Chunk& strl, Found& f) {
    ChunkWalker w(src, strl.data + 4, strl.data_end);
    Chunk c;
    bool have_header = false;
    while (w.next(c)) {
        const uint64_t avail = c.data_end - c.data;
        if (c.id == fourcc("strh") && !have_header) {
            if (avail < 48) return false;
            uint8_t h[56] = {};
            size_t n = size_t(std::min<uint64_t>(avail, 56));
            if (!src.read_at(c.data, h, n)) return false;
            f.info = info_from_strh(h, n);
            have_header = true;
        } else if (c.id == fourcc("strf") && !f.have_format) {
            if (avail > kMaxFormatSize || avail < c.size) return false;
            f.format.resize(size_t(avail));
            if (!src.read_at(c.data, f.format.data(), f.format.size())) return false;
            f.have_format = true;
        }
    }
    return have_header;
}

// Reads the idx1 entries of the stream; false when the index does not fit
// the file, so that the caller scans 'movi' instead.
bool read_idx1(const ByteSource& src, const Chunk& idx1, uint64_t movi_tag, int stream, StreamData& out) {
    const uint64_t count = (idx1.data_end - idx1.data) / kIndexEntrySize;
    constexpr uint64_t kBlockEntries = 4096;
    std::vector<uint8_t> raw(size_t(kBlockEntries * kIndexEntrySize));

    // Offsets count from the 'movi' tag; some writers use file offsets.
    uint64_t base = movi_tag;
    bool base_known = false;
    std::vector<SampleEntry> samples;
    for (uint64_t first = 0; first < count && samples.size() < kMaxFrames; first += kBlockEntries) {
        const uint64_t n = std::min(kBlockEntries, count - first);
        if (!src.read_at(idx1.data + first * kIndexEntrySize, raw.data(), size_t(n * kIndexEntrySize))) return false;
        for (uint64_t i = 0; i < n && samples.size() < kMaxFrames; ++i) {
            const uint8_t* e = &raw[size_t(i * kIndexEntrySize)];
            uint32_t id = le32(e), flags = le32(e + 4), offset = le32(e + 8), size = le32(e + 12);
            bool compressed;
            if (!is_sample_id(id, stream, compressed)) continue;
            if (!base_known) {
                uint8_t head[4];
                if (src.read_at(movi_tag + offset, head, 4) && le32(head) == id) {
                    base = movi_tag;
                } else if (src.read_at(offset, head, 4) && le32(head) == id) {
                    base = 0;
                } else {
                    return false;
                }
                base_known = true;
            }
            uint64_t data = base + offset + 8;
            if (data > src.size() || size > src.size() - data) continue;  // past the end of a cut file
            out.compressed |= compressed;
            samples.push_back({data, size, (flags & kKeyFrame) != 0});
        }
    }
    if (!base_known) return false;  // nothing of this stream listed: scan for it
    out.samples = std::move(samples);
    return true;
}

void scan_movi(const ByteSource& src, uint64_t begin, uint64_t end, int stream, StreamData& out, int depth) {
    ChunkWalker w(src, begin, end);
    Chunk c;
    while (w.next(c) && out.samples.size() < kMaxFrames) {
        bool compressed;
        if (c.id == kList && c.list_type == fourcc("rec ") && depth == 0) {
            scan_movi(src, c.data + 4, c.data_end, stream, out, depth + 1);
        } else if (is_sample_id(c.id, stream, compressed) && c.data_end - c.data == c.size) {
            out.compressed |= compressed;
            // Without an index only the first picture is known to stand alone.
            out.samples.push_back({c.data, c.size, out.samples.empty()});
        }
    }
}

}  // namespace

bool ChunkWalker::next(Chunk& c) {
    if (m_pos > m_end || m_end - m_pos < 8) return false;
    uint8_t head[12];
    if (!m_src.read_at(m_pos, head, 8)) return false;
    c.id = le32(head);
    c.size = le32(head + 4);
    c.data = m_pos + 8;
    c.data_end = std::min<uint64_t>(c.data + c.size, m_end);
    c.list_type = 0;
    if ((c.id == kList || c.id == fourcc("RIFF")) && c.data_end - c.data >= 4 && m_src.read_at(c.data, head + 8, 4))
        c.list_type = le32(head + 8);
    m_pos = c.data + c.size + (c.size & 1);
    return true;
}

int32_t read_avi_stream(const ByteSource& src, uint32_t type, int32_t index, StreamData& out) {
    uint8_t head[12];
    if (!src.read_at(0, head, 12) || le32(head) != fourcc("RIFF") || le32(head + 8) != fourcc("AVI "))
        return kErrBadFormat;
    if (index < 0) return kErrNoData;
    uint32_t riff_size = le32(head + 4);
    // A never-patched size (0) is read as "to the end of the file".
    uint64_t riff_end = riff_size == 0 ? src.size() : std::min<uint64_t>(8 + uint64_t(riff_size), src.size());

    Found found;
    int streams = 0, matching = 0;
    uint64_t movi_tag = 0, movi_end = 0;
    bool have_movi = false, have_idx1 = false;
    Chunk idx1;
    ChunkWalker top(src, 12, riff_end);
    Chunk c;
    while (top.next(c)) {
        if (c.id == kList && c.list_type == fourcc("hdrl")) {
            ChunkWalker hw(src, c.data + 4, c.data_end);
            Chunk h;
            while (hw.next(h)) {
                if (h.id != kList || h.list_type != fourcc("strl")) continue;
                int number = streams++;
                if (found.have || number > 99) continue;
                Found f;
                if (!read_strl(src, h, f)) return kErrBadFormat;
                if (type != 0 && f.info.fcc_type != type) continue;
                if (matching++ != index) continue;
                f.have = true;
                f.number = number;
                found = std::move(f);
            }
        } else if (c.id == kList && c.list_type == fourcc("movi") && !have_movi) {
            have_movi = true;
            movi_tag = c.data;
            movi_end = c.data_end;
        } else if (c.id == fourcc("idx1") && !have_idx1) {
            have_idx1 = true;
            idx1 = c;
        }
    }
    if (!found.have) return streams == 0 ? kErrBadFormat : kErrNoData;
    if (!found.have_format) return kErrBadFormat;

    out = StreamData{};
    out.info = found.info;
    out.format = std::move(found.format);
    if (have_movi) {
        if (!(have_idx1 && read_idx1(src, idx1, movi_tag, found.number, out))) {
            out.samples.clear();
            scan_movi(src, movi_tag + 4, movi_end, found.number, out, 0);
        }
    }
    out.info.length = uint32_t(out.samples.size());
    return kOk;
}

}  // namespace avi
