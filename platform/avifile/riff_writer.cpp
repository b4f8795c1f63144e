#include "platform/avifile/riff_writer.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace avi {
namespace {

constexpr uint32_t kAvifHasIndex = 0x10;
constexpr size_t kMainHeaderSize = 56;
constexpr size_t kStreamHeaderSize = 56;
constexpr size_t kIndexEntrySize = 16;

class Bytes {
public:
    void u16(uint32_t v) {
        m_b.push_back(uint8_t(v));
        m_b.push_back(uint8_t(v >> 8));
    }
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) m_b.push_back(uint8_t(v >> (8 * i)));
    }
    void tag(const char (&s)[5]) { u32(fourcc(s)); }
    void raw(const void* p, size_t n) {
        auto* c = static_cast<const uint8_t*>(p);
        m_b.insert(m_b.end(), c, c + n);
    }
    // Starts a chunk; returns the position of its size field.
    size_t open(const char (&id)[5]) {
        tag(id);
        u32(0);
        return m_b.size() - 4;
    }
    size_t open_list(const char (&type)[5]) {
        size_t at = open("LIST");
        tag(type);
        return at;
    }
    void close(size_t size_at) {
        uint32_t n = uint32_t(m_b.size() - size_at - 4);
        std::memcpy(&m_b[size_at], &n, 4);
        if (n & 1) m_b.push_back(0);
    }
    size_t size() const { return m_b.size(); }
    std::vector<uint8_t>& data() { return m_b; }

private:
    std::vector<uint8_t> m_b;
};

int16_t clamp16(int32_t v) { return int16_t(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }

std::atomic<unsigned> g_temp_counter{0};

}  // namespace

int32_t AviWriter::create(const std::string& path, uint64_t size_limit, std::unique_ptr<AviWriter>& out) {
    if (path.empty()) return kErrFileOpen;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || ::access(path.c_str(), W_OK) != 0))
        return kErrFileOpen;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temp = path + "." + std::to_string(::getpid()) + "-" + std::to_string(g_temp_counter++) + ".tmp";
        int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            out.reset(new AviWriter(fd, std::move(temp), path, size_limit));
            return kOk;
        }
        if (errno != EEXIST) return kErrFileOpen;
    }
    return kErrFileOpen;
}

AviWriter::AviWriter(int fd, std::string temp, std::string target, uint64_t limit)
    : m_fd(fd), m_temp(std::move(temp)), m_target(std::move(target)), m_limit(limit) {}

AviWriter::~AviWriter() { finish(); }

int32_t AviWriter::set_stream(const StreamInfo& info) {
    if (m_has_stream) return kErrUnsupported;  // one stream per file
    if (info.fcc_type != kTypeVideo) return kErrUnsupported;
    if (info.rate == 0 || info.scale == 0) return kErrBadParam;
    m_info = info;
    m_info.length = 0;
    m_has_stream = true;
    return kOk;
}

int32_t AviWriter::set_format(const void* data, size_t size) {
    if (!m_has_stream) return kErrBadHandle;
    if (!data || size == 0 || size > 0xFFFF) return kErrBadParam;
    auto* p = static_cast<const uint8_t*>(data);
    if (m_header_written) {
        // The header is on disk; only the same format may be set again.
        return m_format.size() == size && std::memcmp(m_format.data(), p, size) == 0 ? kOk : kErrUnsupported;
    }
    m_format.assign(p, p + size);
    return kOk;
}

StreamInfo AviWriter::info() const {
    StreamInfo s = m_info;
    s.length = frames();
    if (m_max_chunk > s.suggested_buffer_size) s.suggested_buffer_size = m_max_chunk;
    return s;
}

std::vector<uint8_t> AviWriter::header_bytes() const {
    const StreamInfo s = info();
    int32_t width = s.frame.right - s.frame.left, height = s.frame.bottom - s.frame.top;
    if (m_format.size() >= sizeof(BitmapInfoHeader)) {
        BitmapInfoHeader h;
        std::memcpy(&h, m_format.data(), sizeof h);
        width = h.width;
        height = h.height;
    }
    Bytes b;
    b.open("RIFF");  // size patched by finish()
    b.tag("AVI ");
    size_t hdrl = b.open_list("hdrl");
    size_t avih = b.open("avih");
    double per_second = m_has_stream ? double(s.rate) / s.scale : 0.0;
    b.u32(m_has_stream ? uint32_t(std::lround(1e6 / per_second)) : 0);
    b.u32(uint32_t(std::min(std::ceil(double(m_max_chunk) * per_second), 4294967295.0)));
    b.u32(0);  // padding granularity
    b.u32(kAvifHasIndex);
    b.u32(s.length);
    b.u32(0);  // initial frames
    b.u32(m_has_stream ? 1 : 0);
    b.u32(s.suggested_buffer_size);
    b.u32(uint32_t(width));
    b.u32(uint32_t(height));
    for (int i = 0; i < 4; ++i) b.u32(0);
    b.close(avih);
    if (m_has_stream) {
        size_t strl = b.open_list("strl");
        size_t strh = b.open("strh");
        b.u32(s.fcc_type);
        b.u32(s.fcc_handler);
        b.u32(s.flags);
        b.u16(s.priority);
        b.u16(s.language);
        b.u32(s.initial_frames);
        b.u32(s.scale);
        b.u32(s.rate);
        b.u32(s.start);
        b.u32(s.length);
        b.u32(s.suggested_buffer_size);
        b.u32(s.quality);
        b.u32(s.sample_size);
        b.u16(uint16_t(clamp16(s.frame.left)));
        b.u16(uint16_t(clamp16(s.frame.top)));
        b.u16(uint16_t(clamp16(s.frame.right)));
        b.u16(uint16_t(clamp16(s.frame.bottom)));
        b.close(strh);
        size_t strf = b.open("strf");
        b.raw(m_format.data(), m_format.size());
        b.close(strf);
        b.close(strl);
    }
    b.close(hdrl);
    b.open_list("movi");  // size patched by finish()
    return std::move(b.data());
}

bool AviWriter::write_all(uint64_t offset, const void* data, size_t size) {
    auto* p = static_cast<const uint8_t*>(data);
    while (size > 0) {
        ssize_t n = ::pwrite(m_fd, p, size, off_t(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        offset += uint64_t(n);
        size -= size_t(n);
    }
    return true;
}

bool AviWriter::write_header() {
    std::vector<uint8_t> h = header_bytes();
    if (!write_all(0, h.data(), h.size())) return false;
    if (!m_header_written) m_end = m_header_size = h.size();
    m_header_written = true;
    return true;
}

int32_t AviWriter::write_chunk(bool compressed, const void* data, size_t size, bool key) {
    if (m_finished) return kErrBadHandle;
    if (!m_has_stream) return kErrBadHandle;
    if (m_format.empty()) return kErrBadFormat;
    if (size && !data) return kErrBadParam;
    const uint64_t end = m_header_written ? m_end : uint64_t(header_bytes().size());
    const uint64_t padded = size + (size & 1);
    const uint64_t index_bytes = 8 + kIndexEntrySize * (uint64_t(m_index.size()) + 1);
    if (end + 8 + padded + index_bytes > m_limit) return kErrFileTooLarge;
    if (!m_header_written && !write_header()) return kErrFileWrite;

    const uint32_t id = compressed ? fourcc("00dc") : fourcc("00db");
    uint32_t head[2] = {id, uint32_t(size)};
    static const uint8_t zero = 0;
    iovec parts[3] = {{head, sizeof head}, {const_cast<void*>(data), size}, {const_cast<uint8_t*>(&zero), size & 1}};
    size_t total = 8 + size_t(padded);
    ssize_t n;
    do {
        n = ::pwritev(m_fd, parts, 3, off_t(m_end));
    } while (n < 0 && errno == EINTR);
    // A partly written chunk is overwritten by the next one or cut off by finish().
    if (n != ssize_t(total)) return kErrFileWrite;
    const uint64_t movi_tag = m_header_size - 4;
    m_index.push_back({id, key ? kKeyFrame : 0u, uint32_t(m_end - movi_tag), uint32_t(size)});
    m_end += total;
    if (size > m_max_chunk) m_max_chunk = uint32_t(size);
    return kOk;
}

bool AviWriter::finish() {
    if (m_finished) return true;
    m_finished = true;
    bool ok = true;
    if (!m_header_written) ok = write_header();
    if (ok) {
        const uint64_t movi_size_at = m_header_size - 8;
        Bytes idx;
        size_t at = idx.open("idx1");
        for (const auto& e : m_index) {
            idx.u32(e.id);
            idx.u32(e.flags);
            idx.u32(e.offset);
            idx.u32(e.size);
        }
        idx.close(at);
        const uint32_t movi_size = uint32_t(m_end - movi_size_at - 4);
        const uint32_t riff_size = uint32_t(m_end + idx.size() - 8);
        ok = write_all(m_end, idx.data().data(), idx.size()) && ::ftruncate(m_fd, off_t(m_end + idx.size())) == 0 &&
             write_header() && write_all(4, &riff_size, 4) && write_all(movi_size_at, &movi_size, 4);
    }
    ok = ::close(m_fd) == 0 && ok;
    if (ok) ok = ::rename(m_temp.c_str(), m_target.c_str()) == 0;
    if (!ok) ::unlink(m_temp.c_str());
    return ok;
}

}  // namespace avi
