// FLI and FLC playback. Every count, skip and size in a frame comes from the
// file, so each chunk is decoded from its own bytes with bounds checks and every
// run is cut to the frame and to the buffer before it is written.
#include "graphics/files/flic_player.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "graphics/api/operations.h"
#include "graphics/raster/pixel_surface.h"
#include "graphics/raster/tl_state.h"
#include "graphics/raster/window_transfers.h"

namespace tl {
namespace {

constexpr int32_t kOpenFailed = -1, kBadHeader = -2;
constexpr uint16_t kMagicFli = 0xAF11, kMagicFlc = 0xAF12;
constexpr uint16_t kFrameType = 0xF1FA, kPrefixType = 0xF100;
constexpr uint64_t kFirstFrame = 128;
constexpr size_t kFrameHeader = 16, kChunkHeader = 6;
constexpr int32_t kEscape = 1;

enum Chunk : uint16_t {
    kColour256 = 4,
    kDeltaFlc = 7,
    kColour64 = 11,
    kDeltaFli = 12,
    kBlack = 13,
    kByteRun = 15,
    kCopy = 16,
};

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t le32(const uint8_t* p) { return le16(p) | uint32_t{le16(p + 2)} << 16; }

// The caller's context: 16-bit words, positions as two of them.
struct Context {
    uint8_t* bytes;
    uint16_t word(size_t at) const { return le16(bytes + at); }
    uint32_t dword(size_t at) const { return le32(bytes + at); }
    void set_word(size_t at, uint32_t v) const {
        bytes[at] = static_cast<uint8_t>(v);
        bytes[at + 1] = static_cast<uint8_t>(v >> 8);
    }
    void set_dword(size_t at, uint32_t v) const { set_word(at, v), set_word(at + 2, v >> 16); }

    uint16_t handle() const { return word(0); }
    uint32_t position() const { return dword(2); }
    uint16_t width() const { return word(8); }
    uint16_t height() const { return word(10); }
    uint16_t delay() const { return word(12); }
    bool in_memory() const { return word(14) != 0; }
};
Context context_of(int32_t* c) { return Context{reinterpret_cast<uint8_t*>(c)}; }

// Open animations by handle (1 up): the file, the stretch of it that holds the
// animation, and where the next frame starts in it.
struct Stream {
    int fd = -1;
    bool owns_fd = false;
    uint64_t offset = 0, length = 0, position = 0;
};
std::vector<Stream>& streams() {
    static std::vector<Stream> table;
    return table;
}
Stream* stream_of(uint16_t handle) {
    std::vector<Stream>& t = streams();
    if (handle == 0 || handle > t.size() || t[handle - 1u].fd < 0) return nullptr;
    return &t[handle - 1u];
}

// The colour work tables: the file's colours and the map of its indexes to the
// buffer's (identity but at 8 bits after a fit). One animation decodes at a time.
struct ColourState {
    uint8_t colours[256][3]{};
    uint8_t map[256];
    ColourState() { reset_map(); }
    void reset_map() {
        for (int i = 0; i < 256; ++i) map[i] = static_cast<uint8_t>(i);
    }
};
ColourState& colour_state() {
    static ColourState state;
    return state;
}

// Bounded reading of one chunk's bytes: a read past them fails the chunk.
class Bytes {
public:
    Bytes(const uint8_t* p, size_t n) : m_p(p), m_end(p + n) {}
    bool ok() const { return m_ok; }
    uint8_t u8() {
        if (m_p == m_end) return m_ok = false, 0;
        return *m_p++;
    }
    uint16_t u16() {
        if (m_end - m_p < 2) return m_p = m_end, m_ok = false, 0;
        const uint16_t v = le16(m_p);
        m_p += 2;
        return v;
    }
    const uint8_t* take(size_t n) {
        if (static_cast<size_t>(m_end - m_p) < n) return m_p = m_end, m_ok = false, nullptr;
        const uint8_t* at = m_p;
        m_p += n;
        return at;
    }

private:
    const uint8_t* m_p;
    const uint8_t* m_end;
    bool m_ok = true;
};

// Writes runs of palette indexes into the buffer through a pixel table chosen
// for its depth, cut to the frame's width and height and to the buffer.
class LineWriter {
public:
    LineWriter(const Surface& s, int64_t x0, int64_t y0, int width, int height)
        : m_s(s), m_x0(x0), m_y0(y0), m_width(width), m_height(height) {
        refresh();
    }

    int width() const { return m_width; }
    int height() const { return m_height; }
    int bpp() const { return m_s.bpp; }

    // The pixel of each index, after the palette or the index map changed.
    void refresh() {
        const ColourState& cs = colour_state();
        for (int i = 0; i < 256; ++i) {
            switch (m_s.bpp) {
                case 1: m_pixel[i] = cs.map[i]; break;
                case 2: m_pixel[i] = palette_direct16(i); break;
                default: m_pixel[i] = __builtin_bswap32(tl_state.palette_direct[i]); break;
            }
        }
    }

    // count indexes from `indexes` at frame column x of frame line y.
    void copy(int64_t y, int64_t x, const uint8_t* indexes, size_t count) {
        int64_t from, to;
        uint8_t* p = span(y, x, count, from, to);
        if (!p) return;
        with_pixel_size(m_s.bpp, [&](auto b) {
            constexpr int B = decltype(b)::value;
            for (int64_t i = from; i < to; ++i, p += B) put_pixel<B>(p, m_pixel[indexes[i]]);
        });
    }
    // count pixels of one index.
    void fill(int64_t y, int64_t x, uint8_t index, size_t count) {
        int64_t from, to;
        uint8_t* p = span(y, x, count, from, to);
        if (p) fill_span(p, static_cast<size_t>(to - from), m_s.bpp, m_pixel[index]);
    }
    // count pairs of indexes (a, b).
    void fill_pairs(int64_t y, int64_t x, uint8_t a, uint8_t b, size_t count) {
        const uint8_t pair[2] = {a, b};
        int64_t from, to;
        uint8_t* p = span(y, x, 2 * count, from, to);
        if (!p) return;
        with_pixel_size(m_s.bpp, [&](auto bytes) {
            constexpr int B = decltype(bytes)::value;
            for (int64_t i = from; i < to; ++i, p += B) put_pixel<B>(p, m_pixel[pair[i & 1]]);
        });
    }

private:
    // The part [from, to) of a run of count pixels at (x, y) that lies in the
    // frame and in the buffer, and where its first pixel goes; null for none.
    uint8_t* span(int64_t y, int64_t x, size_t count, int64_t& from, int64_t& to) const {
        if (y < 0 || y >= m_height) return nullptr;
        const int64_t by = m_y0 + y;
        if (by < 0 || by >= m_s.height) return nullptr;
        const int64_t first = std::max<int64_t>({x, 0, -m_x0});
        const int64_t last = std::min<int64_t>({x + static_cast<int64_t>(count), m_width, m_s.width - m_x0});
        if (first >= last) return nullptr;
        from = first - x;
        to = last - x;
        return m_s.row(static_cast<int32_t>(by)) + (m_x0 + first) * m_s.bpp;
    }

    Surface m_s;
    int64_t m_x0, m_y0;
    int m_width, m_height;
    uint32_t m_pixel[256];
};

// COLOR_256 and COLOR_64: packets of a skip and a count of colours. Entries past
// 255 are read and dropped. Deeper than 8 bits each packet goes to the palette at
// once; at 8 bits the colours are fitted into entries 10 to 245 afterwards.
bool decode_colours(Bytes& in, bool six_bits, int bpp, int32_t flags) {
    ColourState& cs = colour_state();
    const int packets = in.u16();
    int index = 0;
    for (int p = 0; p < packets; ++p) {
        index += in.u8();
        const uint8_t n = in.u8();
        const int count = n == 0 ? 256 : n;
        const uint8_t* rgb = in.take(3u * count);
        if (!rgb) return false;
        const int first = index, stored = std::clamp(256 - index, 0, count);
        for (int i = 0; i < stored; ++i)
            for (int c = 0; c < 3; ++c) {
                const int v = rgb[3 * i + c];
                cs.colours[first + i][c] = static_cast<uint8_t>(six_bits ? std::min(v * 255 / 63, 255) : v);
            }
        index += count;
        if (bpp > 1 && stored > 0) op_setdacs(first, stored, cs.colours[first]);
    }
    if (bpp == 1) {
        if (flags & kFlicDirectColours) {
            cs.reset_map();
            op_setdacs(10, 236, cs.colours[10]);
        } else {
            uint8_t fitted[236][3];
            fit_colours(cs.colours, cs.map, fitted);
            op_setdacs(10, 236, fitted[0]);
        }
    }
    return true;
}

// DELTA_FLI: lines from a first one, each a count of packets of a column skip and
// a signed count (copy that many indexes, or repeat one -count times).
bool decode_delta_fli(Bytes& in, LineWriter& out) {
    const int64_t first = in.u16(), lines = in.u16();
    for (int64_t l = 0; l < lines && in.ok(); ++l) {
        const int64_t y = first + l;
        const int packets = in.u8();
        int64_t x = 0;
        for (int p = 0; p < packets && in.ok(); ++p) {
            x += in.u8();
            const int count = static_cast<int8_t>(in.u8());
            if (count > 0) {
                const uint8_t* run = in.take(static_cast<size_t>(count));
                if (!run) return false;
                out.copy(y, x, run, static_cast<size_t>(count));
                x += count;
            } else if (count < 0) {
                const uint8_t v = in.u8();
                if (in.ok()) out.fill(y, x, v, static_cast<size_t>(-count));
                x -= count;
            }
        }
    }
    return in.ok();
}

// DELTA_FLC: lines that carry data, each led by words that skip lines (top bits
// 11) or set the line's last pixel (10) before its packet count; packets copy or
// repeat pairs of indexes.
bool decode_delta_flc(Bytes& in, LineWriter& out) {
    const int lines = in.u16();
    int64_t y = 0;
    for (int l = 0; l < lines && in.ok(); ++l) {
        int packets = -1;
        while (packets < 0) {
            const uint16_t w = in.u16();
            if (!in.ok()) return false;
            switch (w >> 14) {
                case 3: y -= static_cast<int16_t>(w); break;
                case 2: out.fill(y, out.width() - 1, static_cast<uint8_t>(w), 1); break;
                case 0: packets = w; break;
                default: return false;  // 01 means nothing
            }
        }
        int64_t x = 0;
        for (int p = 0; p < packets && in.ok(); ++p) {
            x += in.u8();
            const int count = static_cast<int8_t>(in.u8());
            if (count > 0) {
                const uint8_t* run = in.take(2u * static_cast<size_t>(count));
                if (!run) return false;
                out.copy(y, x, run, 2u * static_cast<size_t>(count));
                x += 2 * count;
            } else if (count < 0) {
                const uint8_t a = in.u8(), b = in.u8();
                if (in.ok()) out.fill_pairs(y, x, a, b, static_cast<size_t>(-count));
                x -= 2 * count;
            }
        }
        ++y;
    }
    return in.ok();
}

// BYTE_RUN: every line, a packet count (not used) and signed counts until the
// line is full: positive repeats the next index, negative copies -count of them.
bool decode_byte_run(Bytes& in, LineWriter& out) {
    for (int y = 0; y < out.height() && in.ok(); ++y) {
        in.u8();
        int64_t x = 0;
        while (x < out.width() && in.ok()) {
            const int count = static_cast<int8_t>(in.u8());
            if (count > 0) {
                const uint8_t v = in.u8();
                if (in.ok()) out.fill(y, x, v, static_cast<size_t>(count));
                x += count;
            } else if (count < 0) {
                const uint8_t* run = in.take(static_cast<size_t>(-count));
                if (!run) return false;
                out.copy(y, x, run, static_cast<size_t>(-count));
                x -= count;
            }
        }
    }
    return in.ok();
}

bool decode_copy(Bytes& in, LineWriter& out) {
    const size_t width = static_cast<size_t>(out.width());
    for (int y = 0; y < out.height(); ++y) {
        const uint8_t* line = in.take(width);
        if (!line) return false;
        out.copy(y, 0, line, width);
    }
    return true;
}

void decode_black(LineWriter& out) {
    for (int y = 0; y < out.height(); ++y) out.fill(y, 0, 0, static_cast<size_t>(out.width()));
}

// Where the frames come from in one call: the I/O work buffer or the stream.
class FrameSource {
public:
    FrameSource(Context ctx, Stream* stream)
        : m_ctx(ctx),
          m_stream(stream),
          m_source(stream ? ByteSource::file_range(stream->fd, stream->offset, stream->length)
                          : ByteSource::io_buffer()) {
        m_ok = m_source.seek(stream ? stream->position : ctx.position());
    }
    ~FrameSource() {
        // The next frame's position, in the context too (the offset of memory mode).
        if (!m_ok) return;
        if (m_stream) m_stream->position = m_source.position();
        m_ctx.set_dword(2, static_cast<uint32_t>(m_source.position()));
    }
    bool ok() const { return m_ok; }
    ByteSource& bytes() { return m_source; }

private:
    Context m_ctx;
    Stream* m_stream;
    ByteSource m_source;
    bool m_ok;
};

enum class Frame { picture, prefix, end };

// Reads the next block's header; a prefix block is passed over whole. `size` is the block's.
Frame next_block(ByteSource& src, uint64_t& at, uint32_t& size, uint16_t& chunks) {
    at = src.position();
    uint8_t h[kFrameHeader];
    if (src.read(h, sizeof h) != sizeof h) {
        src.seek(at);
        return Frame::end;
    }
    size = le32(h);
    const uint16_t type = le16(h + 4);
    chunks = le16(h + 6);
    if (size < kFrameHeader || (type != kFrameType && type != kPrefixType)) {
        src.seek(at);
        return Frame::end;
    }
    if (type == kPrefixType) {
        if (!src.seek(at + size)) {
            src.seek(at);
            return Frame::end;
        }
        return Frame::prefix;
    }
    return Frame::picture;
}

// Takes up to count frames, passing over prefix blocks; take(at, size, chunks)
// returns false for a frame it cannot take, which ends the run with the source
// back at that frame. Returns the frames taken.
template <typename Take>
int32_t for_frames(ByteSource& src, int32_t count, Take take) {
    int32_t taken = 0;
    while (taken < count) {
        uint64_t at;
        uint32_t size;
        uint16_t chunks;
        const Frame kind = next_block(src, at, size, chunks);
        if (kind == Frame::end) break;
        if (kind == Frame::prefix) continue;
        if (!take(at, size, chunks)) {
            src.seek(at);
            break;
        }
        ++taken;
    }
    return taken;
}

// The chunks of one frame; false when a chunk runs past its size or the frame's.
bool decode_frame(ByteSource& src, uint64_t frame_end, uint16_t chunks, int32_t flags, LineWriter& out,
                  std::vector<uint8_t>& spare) {
    for (uint16_t i = 0; i < chunks; ++i) {
        const uint64_t at = src.position();
        uint8_t h[kChunkHeader];
        if (at + kChunkHeader > frame_end || src.read(h, sizeof h) != sizeof h) return false;
        const uint32_t size = le32(h);
        const uint16_t type = le16(h + 4);
        if (size < kChunkHeader || at + size > frame_end) return false;
        const size_t data_size = size - kChunkHeader;
        const bool known = type == kColour256 || type == kColour64 || type == kDeltaFli || type == kDeltaFlc ||
                           type == kBlack || type == kByteRun || type == kCopy;
        const bool colours = type == kColour256 || type == kColour64;
        if (!known || (colours && (flags & kFlicIgnoreColours))) {
            if (!src.skip(data_size)) return false;
            continue;
        }
        if (data_size > src.bytes_left()) return false;
        if (spare.size() < data_size) spare.resize(data_size);
        const uint8_t* data = nullptr;
        if (src.take(data_size, spare.data(), data) != data_size) return false;
        Bytes in(data, data_size);
        bool ok = true;
        switch (type) {
            case kColour256:
            case kColour64:
                ok = decode_colours(in, type == kColour64, out.bpp(), flags);
                out.refresh();
                break;
            case kDeltaFli: ok = decode_delta_fli(in, out); break;
            case kDeltaFlc: ok = decode_delta_flc(in, out); break;
            case kBlack: decode_black(out); break;
            case kByteRun: ok = decode_byte_run(in, out); break;
            default: ok = decode_copy(in, out); break;
        }
        if (!ok) return false;
    }
    return true;
}

}  // namespace

int32_t flic_header(ByteSource& source, uint8_t* header) {
    const size_t got = source.read(header, kFlicHeaderSize);
    if (got < kFlicHeaderSize) return kBadHeader;
    const uint16_t magic = le16(header + 4);
    return magic == kMagicFli || magic == kMagicFlc ? 0 : kBadHeader;
}

int32_t flic_open_stream(int fd, bool owns_fd, uint64_t offset, uint64_t length, int32_t* context) {
    uint8_t h[kFlicHeaderSize];
    {
        ByteSource source = ByteSource::file_range(fd, offset, length);
        if (flic_header(source, h) != 0) return kBadHeader;
    }
    std::vector<Stream>& t = streams();
    auto free_slot = std::find_if(t.begin(), t.end(), [](const Stream& s) { return s.fd < 0; });
    if (free_slot == t.end()) {
        if (t.size() >= 0xFFFF) return kBadHeader;
        free_slot = t.insert(t.end(), Stream{});
    }
    *free_slot = Stream{fd, owns_fd, offset, length, kFirstFrame};
    const uint16_t handle = static_cast<uint16_t>(free_slot - t.begin() + 1);

    // Delay in 55 ms ticks: FLI speed in 1/70 s, FLC speed in milliseconds.
    const bool fli = le16(h + 4) == kMagicFli;
    const uint64_t delay = fli ? uint64_t{le16(h + 16)} * 1429 / 5500 : uint64_t{le32(h + 16)} / 55;
    const Context ctx = context_of(context);
    ctx.set_word(0, handle);
    ctx.set_dword(2, kFirstFrame);
    ctx.set_word(6, le16(h + 6));
    ctx.set_word(8, le16(h + 8));
    ctx.set_word(10, le16(h + 10));
    ctx.set_word(12, static_cast<uint32_t>(std::min<uint64_t>(delay, 0xFFFF)));
    ctx.set_word(14, 0);
    ctx.set_dword(16, kFirstFrame);
    colour_state().reset_map();
    return 0;
}

namespace {

// Opens a plain file for reading; -1 when it cannot be (or is no plain file).
int open_file(const char* name, uint64_t& size) {
    if (name == nullptr || *name == '\0') return -1;
    const int fd = ::open(name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    size = static_cast<uint64_t>(st.st_size);
    return fd;
}

}  // namespace

int32_t op_flichead(const char* name, uint8_t* header) {
    ByteSource source = ByteSource::file(name);
    if (!source.is_open()) return kOpenFailed;
    if (header == nullptr) return kBadHeader;
    return flic_header(source, header);
}

int32_t op_flicsize(const uint8_t* header, int32_t* width, int32_t* height) {
    const uint16_t magic = header ? le16(header + 4) : 0;
    const bool ok = magic == kMagicFli || magic == kMagicFlc;
    if (width) *width = ok ? le16(header + 8) : -1;
    if (height) *height = ok ? le16(header + 10) : -1;
    return 0;
}

int32_t op_flicopen(const char* name, int32_t* context) {
    uint64_t size = 0;
    const int fd = open_file(name, size);
    if (fd < 0) return kOpenFailed;
    if (context == nullptr || flic_open_stream(fd, true, 0, size, context) != 0) {
        ::close(fd);
        return kBadHeader;
    }
    return 0;
}

int32_t op_flicplay(int32_t* context, int32_t count, int32_t flags) {
    Surface s;
    if (context == nullptr || !active_surface(s) || count <= 0) return 0;
    const Context ctx = context_of(context);
    ctx.set_word(14, flags & kFlicInMemory ? 1 : 0);
    Stream* stream = ctx.in_memory() ? nullptr : stream_of(ctx.handle());
    if (!ctx.in_memory() && !stream) return 0;
    FrameSource frames(ctx, stream);
    if (!frames.ok()) return 0;
    ByteSource& src = frames.bytes();

    if (flags & (kFlicIgnoreColours | kFlicDirectColours)) colour_state().reset_map();
    const bool at_cursor = flags & kFlicAtCursor;
    LineWriter out(s, at_cursor ? tl_state.xpos : 0, at_cursor ? tl_state.ypos : 0, ctx.width(), ctx.height());
    std::vector<uint8_t> spare;
    return for_frames(src, count, [&](uint64_t at, uint32_t size, uint16_t chunks) {
        if (!decode_frame(src, at + size, chunks, flags, out, spare)) return false;
        if (!src.seek(at + size)) src.seek(src.size());
        if (!(flags & kFlicNoWait)) op_waitfor(ctx.delay());
        return true;
    });
}

int32_t op_flicskip(int32_t* context, int32_t count) {
    if (context == nullptr) return 0;
    const Context ctx = context_of(context);
    Stream* stream = ctx.in_memory() ? nullptr : stream_of(ctx.handle());
    if (count < 0) {
        if (stream) stream->position = kFirstFrame;
        ctx.set_dword(2, kFirstFrame);
        return 0;
    }
    if (count == 0 || (!ctx.in_memory() && !stream)) return 0;
    FrameSource frames(ctx, stream);
    if (!frames.ok()) return 0;
    ByteSource& src = frames.bytes();
    return for_frames(src, count, [&](uint64_t at, uint32_t size, uint16_t) { return src.seek(at + size); });
}

int32_t op_flicdone(int32_t* context) {
    if (context == nullptr) return 0;
    const Context ctx = context_of(context);
    if (Stream* stream = stream_of(ctx.handle())) {
        if (stream->owns_fd) ::close(stream->fd);
        *stream = Stream{};
    }
    ctx.set_word(0, 0);
    return 0;
}

void play_flic(int32_t* context, int32_t repeat, int32_t flags) {
    const int32_t width = tl_state.width, height = tl_state.height;
    const win::RECT client = WindowTarget().client();
    bool played_in_pass = false;
    for (;;) {
        if (op_flicplay(context, 1, flags) == 1) {
            played_in_pass = true;
            op_vbscale(0, width - 1, 0, height - 1, 0, client.right - 1, 0, client.bottom - 1);
            if (op_kbtest(kEscape)) break;
            continue;
        }
        // The end of the animation. A pass that played nothing would never play anything.
        if (!played_in_pass) break;
        played_in_pass = false;
        if (repeat == 1) break;
        if (repeat > 1) --repeat;
        // The first frame is skipped: the last one (the ring frame) leads back to it.
        op_flicskip(context, -1);
        op_flicskip(context, 1);
    }
    op_flicdone(context);
}

int32_t op_showflic(const char* name, int32_t repeat, int32_t flags) {
    int32_t context[5];
    const int32_t opened = op_flicopen(name, context);
    if (opened != 0) return opened;
    play_flic(context, repeat, flags);
    return 0;
}

}  // namespace tl
