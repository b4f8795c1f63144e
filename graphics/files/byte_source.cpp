#include "graphics/files/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "graphics/raster/tl_state.h"

namespace tl {
namespace {

// Reads up to count bytes at `at`; 0 at the end or on a failure.
size_t read_at(int fd, uint8_t* into, size_t count, uint64_t at) {
    ssize_t n;
    do {
        n = ::pread(fd, into, count, static_cast<off_t>(at));
    } while (n < 0 && errno == EINTR);
    return n > 0 ? static_cast<size_t>(n) : 0;
}

}  // namespace

WorkBuffer work_buffer() {
    if (tl_state.io_buffer != nullptr && tl_state.io_buffer_size > 0)
        return {tl_state.io_buffer, static_cast<size_t>(tl_state.io_buffer_size)};
    return {tl_state.io_buffer_builtin, sizeof tl_state.io_buffer_builtin};
}

ByteSource ByteSource::file(const char* name) {
    if (name == nullptr || *name == '\0') return ByteSource{};
    // Not blocking on a pipe or device that has no end; only plain files are images.
    const int fd = ::open(name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return ByteSource{};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ByteSource{};
    }
    ByteSource s = file_range(fd, 0, static_cast<uint64_t>(st.st_size));
    s.m_owns_fd = true;
    return s;
}

ByteSource ByteSource::io_buffer() {
    // The caller's buffer as it was given, even when it is too small to read into.
    const int32_t size = tl_state.io_buffer_size;
    if (tl_state.io_buffer == nullptr || size <= 0) return memory(tl_state.io_buffer_builtin, 0);
    return memory(tl_state.io_buffer, static_cast<size_t>(size));
}

ByteSource ByteSource::memory(const uint8_t* data, size_t size) {
    ByteSource s;
    s.m_open = true;
    s.m_size = data ? size : 0;
    s.m_window = s.m_next = data;
    s.m_end = data ? data + size : data;
    return s;
}

ByteSource ByteSource::file_range(int fd, uint64_t offset, uint64_t length) {
    ByteSource s;
    if (fd < 0) return s;
    const WorkBuffer fill = work_buffer();
    s.m_open = true;
    s.m_fd = fd;
    s.m_base = offset;
    s.m_size = length;
    s.m_fill = fill.data;
    s.m_fill_size = fill.size;
    s.m_window = s.m_next = s.m_end = s.m_fill;
    return s;
}

ByteSource::ByteSource(ByteSource&& o) noexcept
    : m_open(o.m_open),
      m_size(o.m_size),
      m_window(o.m_window),
      m_next(o.m_next),
      m_end(o.m_end),
      m_window_at(o.m_window_at),
      m_fd(o.m_fd),
      m_owns_fd(o.m_owns_fd),
      m_base(o.m_base),
      m_fill(o.m_fill),
      m_fill_size(o.m_fill_size) {
    o.m_owns_fd = false;
    o.m_open = false;
}

ByteSource::~ByteSource() {
    if (m_owns_fd) ::close(m_fd);
}

bool ByteSource::seek(uint64_t at) {
    if (!m_open || at > m_size) return false;
    const uint64_t in_hand = static_cast<uint64_t>(m_end - m_window);
    if (at >= m_window_at && at - m_window_at <= in_hand) {
        m_next = m_window + (at - m_window_at);
    } else {
        // Only files get here: memory holds every byte in hand.
        m_window_at = at;
        m_window = m_next = m_end = m_fill;
    }
    return true;
}

bool ByteSource::refill() {
    if (m_fd < 0) return false;
    const uint64_t at = position();
    const uint64_t left = m_size - at;
    if (left == 0) return false;
    const size_t got = read_at(m_fd, m_fill, static_cast<size_t>(std::min<uint64_t>(left, m_fill_size)), m_base + at);
    m_window_at = at;
    m_window = m_next = m_fill;
    m_end = m_fill + got;
    // A file that became shorter ends where its bytes end.
    if (got == 0) m_size = at;
    return got > 0;
}

int ByteSource::refill_and_get() { return refill() ? *m_next++ : -1; }

size_t ByteSource::read(void* into, size_t count) {
    uint8_t* to = static_cast<uint8_t*>(into);
    size_t done = 0;
    while (done < count) {
        if (m_next == m_end) {
            const uint64_t left = m_fd >= 0 ? bytes_left() : 0;
            if (left == 0) break;
            // A read larger than a fill goes straight to its destination.
            if (count - done >= m_fill_size) {
                const uint64_t at = position();
                const size_t want = static_cast<size_t>(std::min<uint64_t>(count - done, left));
                const size_t got = read_at(m_fd, to + done, want, m_base + at);
                m_window_at = at + got;
                m_window = m_next = m_end = m_fill;
                if (got == 0) {
                    m_size = at;
                    break;
                }
                done += got;
                continue;
            }
            if (!refill()) break;
        }
        const size_t n = std::min(static_cast<size_t>(m_end - m_next), count - done);
        std::memcpy(to + done, m_next, n);
        m_next += n;
        done += n;
    }
    return done;
}

size_t ByteSource::take(size_t count, uint8_t* spare, const uint8_t*& at) {
    if (static_cast<size_t>(m_end - m_next) >= count) {
        at = m_next;
        m_next += count;
        return count;
    }
    at = spare;
    return read(spare, count);
}

}  // namespace tl
