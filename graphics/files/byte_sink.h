// An image file written through the I/O work buffer, which is written out
// whenever it is full. The bytes go to a temporary file in the target's folder
// that finish() renames over the target, so a failed write never loses the file
// it would have replaced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tl {

class ByteSink {
public:
    // !is_open() when the file cannot be created (or is there and read-only).
    explicit ByteSink(const char* name);
    ByteSink(const ByteSink&) = delete;
    ByteSink& operator=(const ByteSink&) = delete;
    // A file that was not finished is removed.
    ~ByteSink();

    bool is_open() const { return m_fd >= 0; }
    void put(uint8_t b) {
        if (m_next == m_end) flush();
        *m_next++ = b;
    }
    void write(const void* data, size_t count);
    // Writes what is left and puts the file in place; false when anything failed.
    bool finish();

private:
    void flush();
    void discard();

    std::string m_target, m_temp;
    int m_fd = -1;
    bool m_failed = false;
    uint8_t* m_buffer = nullptr;
    uint8_t* m_next = nullptr;
    uint8_t* m_end = nullptr;
};

}  // namespace tl
