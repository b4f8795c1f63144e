// The one place the image decoders take their bytes from: a file by name, the
// library's I/O work buffer holding an image, caller memory, or a stretch of an
// open file (an entry of an image library). Whatever sizes a decoder reads from
// its data, no read goes past the source's end; files are read in fills of the
// I/O work buffer, as the library has always read them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tl {

// The I/O work buffer the image-file operations read and write through: the
// caller's (_TLimagebuf@8) or the built-in one when the caller's is unusable.
struct WorkBuffer {
    uint8_t* data;
    size_t size;
};
WorkBuffer work_buffer();

class ByteSource {
public:
    // A file opened for reading; !is_open() when it cannot be (or is no plain file).
    static ByteSource file(const char* name);
    // The image that lies in the I/O work buffer, all of its bytes.
    static ByteSource io_buffer();
    static ByteSource memory(const uint8_t* data, size_t size);
    // length bytes of an open file from offset on; the file stays open afterwards.
    static ByteSource file_range(int fd, uint64_t offset, uint64_t length);

    ByteSource(ByteSource&& other) noexcept;
    ByteSource& operator=(ByteSource&&) = delete;
    ByteSource(const ByteSource&) = delete;
    ~ByteSource();

    bool is_open() const { return m_open; }
    uint64_t size() const { return m_size; }
    uint64_t position() const { return m_window_at + static_cast<uint64_t>(m_next - m_window); }
    uint64_t bytes_left() const { return m_size - position(); }

    // Moves to `at` from the start; false, with the position unchanged, past the end.
    bool seek(uint64_t at);
    bool skip(uint64_t count) { return count <= bytes_left() && seek(position() + count); }
    // Copies up to count bytes; returns how many there were.
    size_t read(void* into, size_t count);
    // The next byte, or -1 at the end.
    int get() { return m_next != m_end ? *m_next++ : refill_and_get(); }
    // The bytes in hand from the position on, filled from the file when there are
    // none (0 only at the end); advance() passes over bytes of them.
    size_t in_hand(const uint8_t*& at) {
        if (m_next == m_end && !refill()) return 0;
        at = m_next;
        return static_cast<size_t>(m_end - m_next);
    }
    void advance(size_t count) { m_next += count; }
    // The next count bytes: in place when they lie together in memory, otherwise
    // copied into `spare` (count bytes). Returns how many there were.
    size_t take(size_t count, uint8_t* spare, const uint8_t*& at);

private:
    ByteSource() = default;
    bool refill();
    int refill_and_get();

    bool m_open = false;
    uint64_t m_size = 0;
    // Bytes in hand: [m_window, m_end) are the source's bytes from m_window_at on.
    const uint8_t* m_window = nullptr;
    const uint8_t* m_next = nullptr;
    const uint8_t* m_end = nullptr;
    uint64_t m_window_at = 0;
    // Files: the descriptor, where the source starts in it, and the fill buffer.
    int m_fd = -1;
    bool m_owns_fd = false;
    uint64_t m_base = 0;
    uint8_t* m_fill = nullptr;
    size_t m_fill_size = 0;
};

}  // namespace tl
