// Printer documents and pages on the default printer or a DC of the caller's,
// and the active buffer stretched onto the page.
#include <cstring>
#include <string>
#include <vector>

#include "graphics/api/operations.h"
#include "graphics/raster/bitmap_header.h"
#include "graphics/raster/tl_state.h"
#include "graphics/raster/window_transfers.h"
#include "platform/win/device_context.h"
#include "platform/win/dib_transfer.h"
#include "platform/win/printer.h"

namespace tl {
namespace {

constexpr int32_t kNoPrinter = -1;
constexpr int32_t kNoDocument = -2;
constexpr int32_t kNoStretch = -3;
constexpr int32_t kNoDc = -4;

enum Code { kEndPage = 1, kEndDocument = 2, kStart = 10, kEndDocumentToo = 11 };

// DCs the library made itself; only those are deleted at the end of a document.
bool g_made_here = false;

// The default printer's name, or empty when there is none.
std::string default_printer() {
    win::DWORD needed = 0, returned = 0;
    std::vector<win::BYTE> info(80);
    if (!win::EnumPrintersA(win::PRINTER_ENUM_DEFAULT, nullptr, 5, info.data(), 80, &needed, &returned)) {
        // A long printer name does not fit the 80 bytes: ask again with room for it.
        if (win::GetLastError() != win::ERROR_INSUFFICIENT_BUFFER || needed <= 80) return {};
        info.resize(needed);
        if (!win::EnumPrintersA(win::PRINTER_ENUM_DEFAULT, nullptr, 5, info.data(), needed, &needed, &returned))
            return {};
    }
    if (returned == 0) return {};  // an empty list is no printer
    win::PRINTER_INFO_5A first;
    std::memcpy(&first, info.data(), sizeof first);
    return first.pPrinterName ? first.pPrinterName : std::string();
}

int32_t start_document() {
    TlState& s = tl_state;
    if (s.printer_dc == 0) {
        const std::string name = default_printer();
        if (name.empty()) return kNoPrinter;
        const win::HDC dc = win::CreateDCA(nullptr, name.c_str(), nullptr, nullptr);
        if (dc == 0) return kNoDc;
        s.printer_dc = dc;
        g_made_here = true;
    }
    if (!(win::GetDeviceCaps(s.printer_dc, win::RASTERCAPS) & win::RC_STRETCHDIB)) return kNoStretch;
    // Only the size is set: the spooler's default document name applies.
    win::DOCINFOA document{};
    document.cbSize = sizeof document;
    if (win::StartDocA(s.printer_dc, &document) < 0) return kNoDocument;
    win::StartPage(s.printer_dc);
    return 0;
}

// A page coordinate in the units' code to printer pixels, in 64 bits; a printer
// that reports no size gives 0.
int64_t to_pixels(int64_t v, int32_t units, int64_t resolution, int64_t size) {
    if (units >= 2 && units <= 6 && size == 0) return 0;
    switch (units) {
        case 1: return v * resolution / 100;
        case 2: return v * 127 * resolution / size / 500;
        case 3: return v * 127 * resolution / size / 5000;
        case 4: return v * resolution / size;
        case 5: return v * resolution / size / 10;
        case 6: return v * resolution / size / 100;
        default: return v;
    }
}

}  // namespace

int32_t op_printdc(uint32_t dc) {
    tl_state.printer_dc = dc;
    g_made_here = false;
    win::SetStretchBltMode(dc, win::COLORONCOLOR);
    return 0;
}

int32_t op_printer(int32_t code) {
    TlState& s = tl_state;
    switch (code) {
        case kStart: return start_document();
        case kEndPage: win::EndPage(s.printer_dc); return 0;
        case kEndDocument:
        case kEndDocumentToo:
            win::EndDoc(s.printer_dc);
            // A caller's DC stays the caller's.
            if (g_made_here) win::DeleteDC(s.printer_dc);
            s.printer_dc = 0;
            g_made_here = false;
            return 0;
        default: return 0;
    }
}

int32_t op_vbprint(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax, int32_t pxmin, int32_t pxmax, int32_t pymin,
                   int32_t pymax, int32_t units) {
    TlState& s = tl_state;
    if (s.active < 0) return 0;
    const win::HDC dc = s.printer_dc;
    const int64_t width_px = win::GetDeviceCaps(dc, win::HORZRES), height_px = win::GetDeviceCaps(dc, win::VERTRES);
    const int64_t width_mm = win::GetDeviceCaps(dc, win::HORZSIZE), height_mm = win::GetDeviceCaps(dc, win::VERTSIZE);
    const int64_t x0 = to_pixels(pxmin, units, width_px, width_mm), x1 = to_pixels(pxmax, units, width_px, width_mm);
    const int64_t y0 = to_pixels(pymin, units, height_px, height_mm),
                  y1 = to_pixels(pymax, units, height_px, height_mm);
    if (x0 < INT32_MIN || x0 > INT32_MAX || y0 < INT32_MIN || y0 > INT32_MAX) return 0;
    const Extents e(xmin, xmax, ymin, ymax, x0, x1, y0, y1);
    if (!e.fit) return 0;

    // The whole buffer's header directly ahead of the library's colour table: at 8
    // bits the pixels are read through that table.
    uint8_t header[108];
    const size_t bytes = active_header(s.width, s.height, header);
    uint8_t* at = reinterpret_cast<uint8_t*>(s.palette_rgbquad) - bytes;
    std::memcpy(at, header, bytes);
    win::StretchDIBits(dc, static_cast<int>(x0), static_cast<int>(y0), e.dest_width, e.dest_height, xmin, e.source_y,
                       e.width, e.height, s.bits, at, win::DIB_RGB_COLORS, win::SRCCOPY);
    return 0;
}

}  // namespace tl
