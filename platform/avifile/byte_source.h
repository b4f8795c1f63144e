// Random-access bytes of a movie being read: a file or a block of memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace avi {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual uint64_t size() const = 0;
    // Reads exactly n bytes at offset; false when they are not all there.
    virtual bool read_at(uint64_t offset, void* dst, size_t n) const = 0;
};

class MemorySource final : public ByteSource {
public:
    MemorySource(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    uint64_t size() const override { return m_size; }
    bool read_at(uint64_t offset, void* dst, size_t n) const override;

private:
    const uint8_t* m_data;
    size_t m_size;
};

class FileSource final : public ByteSource {
public:
    // nullptr when the file cannot be opened for reading.
    static std::unique_ptr<FileSource> open(const std::string& path);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    uint64_t size() const override { return m_size; }
    bool read_at(uint64_t offset, void* dst, size_t n) const override;

private:
    FileSource(int fd, uint64_t size) : m_fd(fd), m_size(size) {}
    int m_fd;
    uint64_t m_size;
};

}  // namespace avi
