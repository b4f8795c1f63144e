#include "platform/avifile/byte_source.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace avi {

bool MemorySource::read_at(uint64_t offset, void* dst, size_t n) const {
    if (offset > m_size || n > m_size - offset) return false;
    if (n) std::memcpy(dst, m_data + offset, n);
    return true;
}

std::unique_ptr<FileSource> FileSource::open(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<FileSource>(new FileSource(fd, uint64_t(st.st_size)));
}

FileSource::~FileSource() { ::close(m_fd); }

bool FileSource::read_at(uint64_t offset, void* dst, size_t n) const {
    if (offset > m_size || n > m_size - offset) return false;
    auto* p = static_cast<uint8_t*>(dst);
    while (n > 0) {
        ssize_t got = ::pread(m_fd, p, n, off_t(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        p += got;
        offset += uint64_t(got);
        n -= size_t(got);
    }
    return true;
}

}  // namespace avi
