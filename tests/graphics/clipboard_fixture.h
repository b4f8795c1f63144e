// Library tests that use the clipboard: packed DIBs built byte by byte, put on
// the clipboard and read back, pixels of the active buffer, and a clipboard left
// closed and empty after every test.
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "tests/graphics/library_fixture.h"

class ClipboardTest : public LibraryTest {
protected:
    void TearDown() override {
        win::CloseClipboard();
        win::OpenClipboard(0);
        win::EmptyClipboard();
        win::CloseClipboard();
        LibraryTest::TearDown();
    }

    struct Dib {
        uint32_t header_size = 40;
        int32_t width = 0, height = 0;
        int bits = 24;
        uint32_t compression = win::BI_RGB;
        std::vector<uint32_t> masks;  // written right after the header
        uint32_t colours_used = 0;
        std::vector<win::RGBQUAD> table;
        // Byte k of stored row r (bottom row first); rows padded to 4 bytes.
        std::function<uint8_t(int r, int k)> byte = [](int r, int k) { return static_cast<uint8_t>(r * 16 + k); };
    };

    static int row_bytes(int width, int bits) { return (width * bits + 31) / 32 * 4; }

    static std::vector<uint8_t> pack(const Dib& d) {
        std::vector<uint8_t> out(d.header_size);
        win::BITMAPINFOHEADER h{};
        h.biSize = d.header_size;
        h.biWidth = d.width;
        h.biHeight = d.height;
        h.biPlanes = 1;
        h.biBitCount = static_cast<win::WORD>(d.bits);
        h.biCompression = d.compression;
        h.biClrUsed = d.colours_used;
        std::memcpy(out.data(), &h, std::min<size_t>(sizeof h, out.size()));
        for (uint32_t m : d.masks) append(out, &m, 4);
        for (const win::RGBQUAD& q : d.table) append(out, &q, 4);
        const int stride = row_bytes(d.width, d.bits);
        for (int r = 0; r < (d.height < 0 ? -d.height : d.height); ++r)
            for (int k = 0; k < stride; ++k) out.push_back(d.byte(r, k));
        return out;
    }

    // Puts the bytes on the clipboard as CF_DIB.
    static void put_dib(const std::vector<uint8_t>& bytes) {
        const win::HGLOBAL block = win::GlobalAlloc(win::GMEM_MOVEABLE, bytes.size());
        std::memcpy(win::GlobalLock(block), bytes.data(), bytes.size());
        win::GlobalUnlock(block);
        ASSERT_TRUE(win::OpenClipboard(0));
        win::EmptyClipboard();
        ASSERT_EQ(win::SetClipboardData(win::CF_DIB, block), block);
        win::CloseClipboard();
    }

    // The clipboard's CF_DIB bytes (empty when there is none).
    static std::vector<uint8_t> clipboard_dib() {
        std::vector<uint8_t> bytes;
        if (!win::OpenClipboard(0)) return bytes;
        if (const win::HGLOBAL block = win::GetClipboardData(win::CF_DIB)) {
            const auto* p = static_cast<const uint8_t*>(win::GlobalLock(block));
            bytes.assign(p, p + win::GlobalSize(block));
            win::GlobalUnlock(block);
        }
        win::CloseClipboard();
        return bytes;
    }

    static bool clipboard_is_closed() {
        const win::HWND other = win::register_window(win::WindowInfo{});
        const bool closed = win::OpenClipboard(other);
        if (closed) win::CloseClipboard();
        win::DestroyWindow(other);
        return closed;
    }

    static uint8_t* pixel(int x, int y) {
        using tl::tl_state;
        return tl_state.bits + tl_state.rowbytes * (tl_state.maxy - y) + x * (tl_state.depth / 8);
    }

    // The active buffer's pixel bytes, for checks that nothing changed.
    static std::vector<uint8_t> buffer_bytes() {
        using tl::tl_state;
        return std::vector<uint8_t>(tl_state.bits, tl_state.bits + tl_state.size);
    }

    // A palette whose 256 colours are all distinct, also as RGB 5-6-5.
    static std::vector<uint8_t> distinct_palette() {
        std::vector<uint8_t> rgb;
        for (int i = 0; i < 256; ++i) rgb.insert(rgb.end(), {uint8_t((i & 31) << 3), uint8_t((i >> 5) << 5), 8});
        return rgb;
    }

private:
    static void append(std::vector<uint8_t>& out, const void* p, size_t n) {
        const auto* c = static_cast<const uint8_t*>(p);
        out.insert(out.end(), c, c + n);
    }
};
