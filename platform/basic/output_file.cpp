#include "platform/basic/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>

namespace basic {
namespace {

bool g_scratch = false;  // replaced files need not reach the disk before the rename

[[noreturn]] void raise_errno(int err) {
    switch (err) {
        case ENOENT:
        case ENOTDIR: raise_error(kPathNotFound);
        case EACCES:
        case EPERM:
        case EROFS: raise_error(kPermissionDenied);
        case ENOSPC:
        case EDQUOT:
        case EFBIG: raise_error(kDiskFull);
        case EIO: raise_error(kDeviceIOError);
        default: raise_error(kPathFileAccessError);
    }
}

// Opens a new, unique file beside path; the name keeps the target's own
// name so a left-over file shows where it came from.
std::FILE* open_temporary(const std::string& path, std::string& temp_path) {
    std::random_device seed;
    std::mt19937 rng(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp_path = path + ".tmp" + std::to_string(rng() % 1000000);
        const int fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            std::FILE* f = ::fdopen(fd, "wb");
            if (!f) {
                const int err = errno;
                ::close(fd);
                ::unlink(temp_path.c_str());
                raise_errno(err);
            }
            return f;
        }
        if (errno != EEXIST) raise_errno(errno);
    }
    raise_error(kPathFileAccessError);
}

}  // namespace

OutputFile::OutputFile(const std::string& path, Mode mode) : m_path(path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) raise_error(kPathFileAccessError);
    if (mode == kReplace) {
        // The rename would get past a file the user made read-only; writing
        // in place would not.
        if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) raise_errno(errno);
        m_file = open_temporary(path, m_temp_path);
    } else {
        m_file = std::fopen(path.c_str(), "ab");
        if (!m_file) raise_errno(errno);
    }
    // Files are written line by line; a larger buffer saves most system calls.
    std::setvbuf(m_file, nullptr, _IOFBF, 64 * 1024);
}

OutputFile::~OutputFile() { discard(); }

void OutputFile::discard() noexcept {
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_temp_path.empty()) {
        ::unlink(m_temp_path.c_str());
        m_temp_path.clear();
    }
}

void OutputFile::print(std::string_view text) {
    if (!m_file) raise_error(kPathFileAccessError);
    if (!text.empty() && ::fwrite_unlocked(text.data(), 1, text.size(), m_file) != text.size()) {
        const int err = errno;
        discard();
        raise_errno(err);
    }
}

void OutputFile::print_line(std::string_view line) {
    print(line);
    print("\r\n");
}

void OutputFile::close() {
    if (!m_file) raise_error(kPathFileAccessError);
    int err = 0;
    if (std::fflush(m_file) != 0) err = errno;
    // The data must be on disk before the rename can replace the old file.
    if (!err && !m_temp_path.empty() && !g_scratch && ::fsync(::fileno(m_file)) != 0) err = errno;
    // A replaced file keeps the permissions it had.
    struct stat old {};
    if (!err && !m_temp_path.empty() && ::stat(m_path.c_str(), &old) == 0 &&
        ::fchmod(::fileno(m_file), old.st_mode & 07777) != 0)
        err = errno;
    if (std::fclose(m_file) != 0 && !err) err = errno;
    m_file = nullptr;
    if (!err && !m_temp_path.empty()) {
        if (::rename(m_temp_path.c_str(), m_path.c_str()) != 0)
            err = errno;
        else
            m_temp_path.clear();
    }
    if (err) {
        discard();
        raise_errno(err);
    }
}

ScratchFiles::ScratchFiles() : m_previous(g_scratch) { g_scratch = true; }
ScratchFiles::~ScratchFiles() { g_scratch = m_previous; }

Status write_file_replacing(const std::string& path, std::string_view content) {
    return run_guarded([&] {
        OutputFile out(path, OutputFile::kReplace);
        out.print(content);
        out.close();
    });
}

}  // namespace basic
