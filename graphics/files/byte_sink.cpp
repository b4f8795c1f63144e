#include "graphics/files/byte_sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

#include "graphics/files/byte_source.h"

namespace tl {

ByteSink::ByteSink(const char* name) {
    if (name == nullptr || *name == '\0') return;
    m_target = name;
    struct stat old {};
    const bool exists = ::stat(name, &old) == 0;
    // Creating over a folder, or over a file its owner made read-only, fails as it always has.
    if (exists && (S_ISDIR(old.st_mode) || ::access(name, W_OK) != 0)) return;
    std::random_device seed;
    std::mt19937 pick(seed());
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        m_temp = m_target + ".tmp" + std::to_string(pick() % 1000000);
        m_fd = ::open(m_temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0 && errno != EEXIST) break;
    }
    if (m_fd < 0) return;
    // A replaced file keeps its permissions.
    if (exists) (void)::fchmod(m_fd, old.st_mode & 07777);
    const WorkBuffer buffer = work_buffer();
    m_buffer = m_next = buffer.data;
    m_end = buffer.data + buffer.size;
}

ByteSink::~ByteSink() { discard(); }

void ByteSink::discard() {
    if (m_fd < 0) return;
    ::close(m_fd);
    ::unlink(m_temp.c_str());
    m_fd = -1;
}

void ByteSink::flush() {
    const uint8_t* p = m_buffer;
    while (!m_failed && p < m_next) {
        const ssize_t n = ::write(m_fd, p, static_cast<size_t>(m_next - p));
        if (n > 0)
            p += n;
        else if (n < 0 && errno == EINTR)
            continue;
        else
            m_failed = true;
    }
    m_next = m_buffer;
}

void ByteSink::write(const void* data, size_t count) {
    const uint8_t* from = static_cast<const uint8_t*>(data);
    while (count > 0) {
        if (m_next == m_end) flush();
        const size_t n = std::min(count, static_cast<size_t>(m_end - m_next));
        std::memcpy(m_next, from, n);
        m_next += n, from += n, count -= n;
    }
}

bool ByteSink::finish() {
    if (m_fd < 0) return false;
    flush();
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    if (m_failed || !closed || ::rename(m_temp.c_str(), m_target.c_str()) != 0) {
        ::unlink(m_temp.c_str());
        return false;
    }
    return true;
}

}  // namespace tl
