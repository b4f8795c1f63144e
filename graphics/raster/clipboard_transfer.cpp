// Pictures between the clipboard (packed device-independent bitmaps) and the
// active buffer. Rows of the clipboard's picture are stored bottom first; the
// picture's lower-left corner goes to (xmin, ymax) of the rectangle.
#include <algorithm>
#include <cstring>

#include "graphics/api/operations.h"
#include "graphics/raster/bitmap_header.h"
#include "graphics/raster/tl_state.h"
#include "platform/win/clipboard.h"
#include "platform/win/device_context.h"
#include "platform/win/global_memory.h"
#include "platform/win/input_state.h"
#include "platform/win/palette.h"

namespace tl {
namespace {

constexpr int32_t kNoClipboard = -1;
constexpr int32_t kNoPicture = -2;
constexpr int32_t kNoMemory = -2;
constexpr int32_t kDepthMismatch = -3;

constexpr int32_t kKeepPalette = 1;
constexpr int32_t kKeepClipboard = 2;

// Where the parts of a checked clipboard picture lie.
struct Picture {
    int64_t width = 0;
    int64_t height = 0;  // as stored: a top-down picture has no bottom row to start from
    int64_t row_bytes = 0;
    uint32_t colours = 0;  // colour-table entries (0 above 8 bits)
    const uint8_t* table = nullptr;
    const uint8_t* rows = nullptr;
};

// The clipboard's picture is outside data: every part of it must lie in its block.
int32_t check_picture(const uint8_t* dib, size_t size, int32_t depth, Picture& p) {
    win::BITMAPINFOHEADER h;
    if (!dib || size < sizeof h) return kNoPicture;
    std::memcpy(&h, dib, sizeof h);
    if (h.biSize < sizeof h || h.biSize > size) return kNoPicture;
    if (h.biBitCount != depth) return kDepthMismatch;
    if (h.biWidth <= 0 || h.biHeight == 0) return kNoPicture;
    uint64_t offset = h.biSize;
    if (h.biCompression == win::BI_BITFIELDS && h.biSize == 40) offset += 3 * sizeof(win::DWORD);
    if (h.biBitCount <= 8) {
        const uint32_t full = 1u << h.biBitCount;
        if (h.biClrUsed > full) return kNoPicture;
        p.colours = h.biClrUsed != 0 ? h.biClrUsed : full;
        p.table = dib + offset;
        offset += uint64_t{p.colours} * sizeof(win::RGBQUAD);
    }
    p.width = h.biWidth;
    p.height = h.biHeight;
    p.row_bytes = (p.width * h.biBitCount + 31) / 32 * 4;
    if (p.row_bytes <= 0) return kNoPicture;
    const uint64_t stored_rows = static_cast<uint64_t>(p.height < 0 ? -p.height : p.height);
    if (offset > size || (size - offset) / static_cast<uint64_t>(p.row_bytes) < stored_rows) return kNoPicture;
    p.rows = dib + offset;
    return 0;
}

// Copies `bytes` of a row to buffer row y at byte column `column`, dropping what
// falls outside the buffer.
void put_row(int32_t y, int64_t column, const uint8_t* source, int64_t bytes) {
    const TlState& s = tl_state;
    if (y < 0 || y > s.maxy) return;
    const int64_t begin = std::max<int64_t>(0, -column);
    const int64_t end = std::min<int64_t>(bytes, s.rowbytes - column);
    if (end <= begin) return;
    uint8_t* row = s.bits + static_cast<int64_t>(s.rowbytes) * (s.maxy - y);
    std::memcpy(row + column + begin, source + begin, static_cast<size_t>(end - begin));
}

// The reverse: reads a row of the buffer, zeros for what lies outside it.
void get_row(int32_t y, int64_t column, uint8_t* target, int64_t bytes) {
    const TlState& s = tl_state;
    const int64_t begin = y < 0 || y > s.maxy ? bytes : std::max<int64_t>(0, -column);
    const int64_t end = std::max(begin, std::min<int64_t>(bytes, s.rowbytes - column));
    if (begin > 0 || end < bytes) std::memset(target, 0, static_cast<size_t>(bytes));
    if (end <= begin) return;
    const uint8_t* row = s.bits + static_cast<int64_t>(s.rowbytes) * (s.maxy - y);
    std::memcpy(target + begin, row + column + begin, static_cast<size_t>(end - begin));
}

// The clipboard header of the active depth in dib_header; returns its bytes.
size_t build_header(int32_t width, int32_t height) { return active_header(width, height, tl_state.dib_header); }

}  // namespace

int32_t op_clip2vb(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax, int32_t flags) {
    TlState& s = tl_state;
    if (s.active < 0) return 0;
    const int64_t wanted_bytes = (int64_t{xmax} - xmin + 1) * s.depth / 8;
    const int64_t wanted_rows = int64_t{ymax} - ymin + 1;

    if (!win::OpenClipboard(win::GetFocus())) return kNoClipboard;
    const win::HGLOBAL block = win::GetClipboardData(win::CF_DIB);
    if (block == 0) {
        win::CloseClipboard();
        return kNoPicture;
    }
    const auto* dib = static_cast<const uint8_t*>(win::GlobalLock(block));
    Picture picture;
    const int32_t checked = check_picture(dib, win::GlobalSize(block), s.depth, picture);
    if (checked != 0) {
        win::GlobalUnlock(block);
        win::CloseClipboard();
        return checked;
    }

    uint8_t* triplets = s.scratch;
    for (uint32_t i = 0; i < picture.colours; ++i) {
        win::RGBQUAD q;
        std::memcpy(&q, picture.table + 4 * i, sizeof q);
        triplets[3 * i] = q.rgbRed, triplets[3 * i + 1] = q.rgbGreen, triplets[3 * i + 2] = q.rgbBlue;
    }

    const int64_t rows = std::min(wanted_rows, picture.height);
    const int64_t bytes = std::min(wanted_bytes, picture.row_bytes);
    const int64_t column = int64_t{xmin} * s.depth / 8;
    for (int64_t i = 0; i < rows; ++i)
        put_row(static_cast<int32_t>(ymax - i), column, picture.rows + i * picture.row_bytes, bytes);

    win::GlobalUnlock(block);
    if (!(flags & kKeepClipboard)) win::EmptyClipboard();
    win::CloseClipboard();

    if (picture.colours > 10 && !(flags & kKeepPalette))
        op_setdacs(10, static_cast<int32_t>(picture.colours) - 10, triplets + 30);
    return 0;
}

int32_t op_vb2clip(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax) {
    TlState& s = tl_state;
    if (s.active < 0) return 0;
    const int64_t w = int64_t{xmax} - xmin + 1;
    const int64_t h = int64_t{ymax} - ymin + 1;
    if (w < 0 || h < 0) return kNoMemory;
    const int64_t row_bytes = w * s.depth / 8;
    const int64_t pad = (4 - row_bytes % 4) % 4;

    // Row size and row count each stay below the largest block, so their product
    // cannot overflow before it is compared with it.
    const int64_t largest = static_cast<int64_t>(win::kMaxGlobalBlock);
    if (row_bytes + pad > largest || h > largest) return kNoMemory;
    const size_t header_bytes = build_header(static_cast<int32_t>(w), static_cast<int32_t>(h));
    const int64_t total = (row_bytes + pad) * h + 1024 + static_cast<int64_t>(header_bytes);
    if (total > largest) return kNoMemory;
    const win::HGLOBAL block = win::GlobalAlloc(win::GMEM_MOVEABLE, static_cast<size_t>(total));
    auto* out = block ? static_cast<uint8_t*>(win::GlobalLock(block)) : nullptr;
    if (!out) {
        if (block) win::GlobalFree(block);
        return kNoMemory;
    }
    std::memcpy(out, s.dib_header, header_bytes);
    uint8_t* at = out + header_bytes;
    if (s.depth == 8) std::memcpy(at, s.palette_rgbquad, sizeof s.palette_rgbquad);
    if (s.depth == 8) at += sizeof s.palette_rgbquad;
    const int64_t column = int64_t{xmin} * s.depth / 8;
    for (int64_t i = 0; i < h; ++i) {
        get_row(static_cast<int32_t>(ymax - i), column, at, row_bytes);
        std::memset(at + row_bytes, 0xFF, static_cast<size_t>(pad));
        at += row_bytes + pad;
    }
    win::GlobalUnlock(block);

    const win::HPALETTE palette = s.depth == 8 ? win::CreatePalette(&s.logpalette) : 0;
    if (!win::OpenClipboard(win::GetFocus())) {
        win::GlobalFree(block);
        if (palette) win::DeleteObject(palette);
        return kNoClipboard;
    }
    win::EmptyClipboard();
    if (win::SetClipboardData(win::CF_DIB, block) == 0) win::GlobalFree(block);
    if (palette && win::SetClipboardData(win::CF_PALETTE, palette) == 0) win::DeleteObject(palette);
    win::CloseClipboard();
    return 0;
}

}  // namespace tl
