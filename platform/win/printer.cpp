#include "platform/win/printer.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <cups/cups.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "platform/win/gdi_objects.h"
#include "platform/win/printer_pages.h"

namespace win {
namespace {

struct Printer {
    std::string name;
    std::string port;
    double width_mm = 210.0, height_mm = 297.0;
    int dpi = 300;
    bool stretches_dibs = true;
    std::string file;  // a file destination's path; empty for a CUPS printer
};

struct Registry {
    std::vector<Printer> files;
    int default_file = -1;
    bool cups = true;
    DWORD last_error = 0;
};

Registry& registry() {
    static Registry r;
    return r;
}

// The page size of a CUPS printer's default media (A4 when it names none we know).
void media_of(const cups_dest_t& dest, Printer& p) {
    const char* media = cupsGetOption("media", dest.num_options, dest.options);
    if (!media) return;
    pwg_media_t* size = pwgMediaForPWG(media);
    if (!size) size = pwgMediaForLegacy(media);
    if (size && size->width > 0 && size->length > 0) {
        p.width_mm = size->width / 100.0;
        p.height_mm = size->length / 100.0;
    }
}

// Every printer: the file destinations first, then CUPS's; `default_index` the default's, or -1.
std::vector<Printer> printers(int& default_index) {
    Registry& r = registry();
    std::vector<Printer> all = r.files;
    default_index = r.default_file;
    if (!r.cups) return all;
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < count; ++i) {
        Printer p;
        p.name = dests[i].name;
        if (dests[i].instance) p.name += std::string("/") + dests[i].instance;
        p.port = "cups:" + p.name;
        media_of(dests[i], p);
        if (dests[i].is_default && default_index < 0) default_index = static_cast<int>(all.size());
        all.push_back(std::move(p));
    }
    cupsFreeDests(count, dests);
    return all;
}

std::optional<Printer> printer_named(const std::string& name) {
    int ignored;
    for (Printer& p : printers(ignored))
        if (p.name == name) return p;
    return std::nullopt;
}

struct Document {
    Printer printer;
    std::string title;
    std::string temporary;  // the PDF being written
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    bool page_open = false;
    int pages = 0;
};

struct PrinterDcs {
    std::map<HDC, Printer> printers;
    std::map<HDC, Document> documents;
    int next_job = 1;
};

PrinterDcs& dcs() {
    static PrinterDcs d;
    return d;
}

Document* document_of(HDC hdc) {
    auto it = dcs().documents.find(hdc);
    return it == dcs().documents.end() ? nullptr : &it->second;
}

void close_document(HDC hdc, bool keep) {
    auto it = dcs().documents.find(hdc);
    if (it == dcs().documents.end()) return;
    Document& doc = it->second;
    if (doc.cr) cairo_destroy(doc.cr);
    if (doc.surface) {
        cairo_surface_finish(doc.surface);
        cairo_surface_destroy(doc.surface);
    }
    if (!keep) ::unlink(doc.temporary.c_str());
    dcs().documents.erase(it);
}

// A PDF in the destination's folder (renamed over it at the end), or in the
// temporary folder for a job that CUPS takes.
std::optional<std::string> make_temporary(const Printer& p) {
    std::string pattern;
    if (!p.file.empty()) {
        const size_t slash = p.file.rfind('/');
        pattern = (slash == std::string::npos ? std::string(".") : p.file.substr(0, slash)) + "/.print-XXXXXX";
    } else {
        const char* tmp = std::getenv("TMPDIR");
        pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tlwvb32-print-XXXXXX";
    }
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return std::nullopt;
    ::close(fd);
    return std::string(name.data());
}

}  // namespace

DWORD GetLastError() { return registry().last_error; }

BOOL EnumPrintersA(DWORD flags, const char*, DWORD level, BYTE* buffer, DWORD size, DWORD* needed, DWORD* returned) {
    if (!needed || !returned || level != 5) return FALSE;
    int default_index = -1;
    std::vector<Printer> all = printers(default_index);
    std::vector<Printer> listed;
    if (flags & PRINTER_ENUM_DEFAULT) {
        if (default_index >= 0) listed.push_back(all[static_cast<size_t>(default_index)]);
    } else {
        listed = std::move(all);
    }
    size_t bytes = listed.size() * sizeof(PRINTER_INFO_5A);
    for (const Printer& p : listed) bytes += p.name.size() + 1 + p.port.size() + 1;
    *needed = static_cast<DWORD>(bytes);
    *returned = 0;
    if (bytes > size || (!buffer && bytes > 0)) {
        registry().last_error = ERROR_INSUFFICIENT_BUFFER;
        return FALSE;
    }
    char* text = reinterpret_cast<char*>(buffer) + listed.size() * sizeof(PRINTER_INFO_5A);
    for (size_t i = 0; i < listed.size(); ++i) {
        PRINTER_INFO_5A info{};
        info.pPrinterName = text;
        std::memcpy(text, listed[i].name.c_str(), listed[i].name.size() + 1);
        text += listed[i].name.size() + 1;
        info.pPortName = text;
        std::memcpy(text, listed[i].port.c_str(), listed[i].port.size() + 1);
        text += listed[i].port.size() + 1;
        std::memcpy(buffer + i * sizeof info, &info, sizeof info);
    }
    *returned = static_cast<DWORD>(listed.size());
    return TRUE;
}

HDC CreateDCA(const char*, const char* device, const char*, const void*) {
    if (!device) return 0;
    std::optional<Printer> printer = printer_named(device);
    if (!printer) return 0;
    auto dc = std::make_unique<gdi::DeviceContext>();
    dc->kind = gdi::DcKind::Printer;
    const HDC id = handles().add(HandleType::DeviceContext, std::move(dc));
    dcs().printers[id] = std::move(*printer);
    return id;
}

int StartDocA(HDC hdc, const DOCINFOA* info) {
    auto it = dcs().printers.find(hdc);
    if (it == dcs().printers.end() || document_of(hdc)) return SP_ERROR;
    const Printer& p = it->second;
    std::optional<std::string> temporary = make_temporary(p);
    if (!temporary) return SP_ERROR;
    Document doc;
    doc.printer = p;
    doc.title = info && info->lpszDocName ? info->lpszDocName : "Untitled";
    doc.temporary = *temporary;
    doc.surface = cairo_pdf_surface_create(doc.temporary.c_str(), p.width_mm * 72.0 / 25.4, p.height_mm * 72.0 / 25.4);
    if (cairo_surface_status(doc.surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(doc.surface);
        ::unlink(doc.temporary.c_str());
        return SP_ERROR;
    }
    cairo_pdf_surface_set_metadata(doc.surface, CAIRO_PDF_METADATA_TITLE, doc.title.c_str());
    doc.cr = cairo_create(doc.surface);
    // Drawing is in printer pixels.
    cairo_scale(doc.cr, 72.0 / p.dpi, 72.0 / p.dpi);
    dcs().documents[hdc] = std::move(doc);
    return dcs().next_job++;
}

int StartPage(HDC hdc) {
    Document* doc = document_of(hdc);
    if (!doc) return SP_ERROR;
    doc->page_open = true;
    return 1;
}

int EndPage(HDC hdc) {
    Document* doc = document_of(hdc);
    if (!doc) return SP_ERROR;
    if (doc->page_open) {
        cairo_show_page(doc->cr);
        ++doc->pages;
        doc->page_open = false;
    }
    return 1;
}

int EndDoc(HDC hdc) {
    Document* doc = document_of(hdc);
    if (!doc) return SP_ERROR;
    EndPage(hdc);
    cairo_destroy(doc->cr);
    doc->cr = nullptr;
    cairo_surface_finish(doc->surface);
    const bool written = cairo_surface_status(doc->surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(doc->surface);
    doc->surface = nullptr;
    bool delivered = false;
    if (written && !doc->printer.file.empty()) {
        delivered = std::rename(doc->temporary.c_str(), doc->printer.file.c_str()) == 0;
    } else if (written) {
        // One job of the whole document.
        const std::string queue = doc->printer.name.substr(0, doc->printer.name.find('/'));
        delivered = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.c_str(), doc->temporary.c_str(), doc->title.c_str(), 0,
                                   nullptr) > 0;
    }
    close_document(hdc, delivered && !doc->printer.file.empty());
    return delivered ? 1 : SP_ERROR;
}

int AbortDoc(HDC hdc) {
    if (!document_of(hdc)) return SP_ERROR;
    close_document(hdc, false);
    return 1;
}

bool paint_picture_on_page(HDC hdc, const uint32_t* argb, int width, int height, double x, double y, double scale_x,
                           double scale_y) {
    Document* doc = document_of(hdc);
    if (!doc || width <= 0 || height <= 0) return false;
    // Drawing after the end of a page starts the next one.
    doc->page_open = true;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return false;
    }
    cairo_surface_flush(image);
    uint8_t* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int row = 0; row < height; ++row)
        std::memcpy(data + static_cast<size_t>(row) * stride, argb + static_cast<size_t>(row) * width,
                    static_cast<size_t>(width) * 4);
    cairo_surface_mark_dirty(image);
    cairo_t* cr = doc->cr;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale_x, scale_y);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_surface_destroy(image);  // the page keeps its own reference
    return true;
}

int printer_caps(HDC hdc, int index) {
    auto it = dcs().printers.find(hdc);
    if (it == dcs().printers.end()) return 0;
    const Printer& p = it->second;
    switch (index) {
        case HORZSIZE: return static_cast<int>(std::lround(p.width_mm));
        case VERTSIZE: return static_cast<int>(std::lround(p.height_mm));
        case HORZRES: return static_cast<int>(std::lround(p.width_mm * p.dpi / 25.4));
        case VERTRES: return static_cast<int>(std::lround(p.height_mm * p.dpi / 25.4));
        case LOGPIXELSX:
        case LOGPIXELSY: return p.dpi;
        case BITSPIXEL: return 24;
        case PLANES: return 1;
        case RASTERCAPS: return p.stretches_dibs ? RC_STRETCHDIB | RC_STRETCHBLT | RC_DI_BITMAP : RC_DI_BITMAP;
        default: return 0;
    }
}

void printer_dc_deleted(HDC hdc) {
    close_document(hdc, false);
    dcs().printers.erase(hdc);
}

void add_file_printer(const FilePrinter& printer, bool make_default) {
    Printer p;
    p.name = printer.name;
    p.port = printer.path;
    p.file = printer.path;
    p.width_mm = printer.width_mm;
    p.height_mm = printer.height_mm;
    p.dpi = printer.dots_per_inch;
    p.stretches_dibs = printer.stretches_dibs;
    Registry& r = registry();
    r.files.push_back(std::move(p));
    if (make_default) r.default_file = static_cast<int>(r.files.size()) - 1;
}

void remove_file_printers() {
    registry().files.clear();
    registry().default_file = -1;
}

void use_cups_printers(bool on) { registry().cups = on; }

}  // namespace win
