// Printers: the default printer and the printer list come from CUPS; a
// document's pages are drawn into a PDF (cairo) that goes to the printer as one
// job when the document ends. Besides CUPS's printers the program (or a test)
// may add file destinations, which write the document's PDF to a file.
#pragma once

#include <string>

#include "platform/win/win_types.h"

namespace win {

constexpr DWORD PRINTER_ENUM_DEFAULT = 0x00000001;
constexpr DWORD PRINTER_ENUM_LOCAL = 0x00000002;

struct PRINTER_INFO_5A {
    char* pPrinterName;
    char* pPortName;
    DWORD Attributes;
    DWORD DeviceNotSelectedTimeout;
    DWORD TransmissionRetryTimeout;
};

constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
DWORD GetLastError();

// Level 5 only. The records come first in the buffer, their texts after them;
// a buffer too small fails with ERROR_INSUFFICIENT_BUFFER and *needed set.
BOOL EnumPrintersA(DWORD flags, const char* name, DWORD level, BYTE* buffer, DWORD size, DWORD* needed,
                   DWORD* returned);

// A DC for the printer named `device`; 0 when there is no such printer.
HDC CreateDCA(const char* driver, const char* device, const char* output, const void* mode);

struct DOCINFOA {
    int cbSize;
    const char* lpszDocName;
    const char* lpszOutput;
    const char* lpszDatatype;
    DWORD fwType;
};

constexpr int SP_ERROR = -1;
// A positive job number, or SP_ERROR.
int StartDocA(HDC hdc, const DOCINFOA* info);
int StartPage(HDC hdc);
int EndPage(HDC hdc);
int EndDoc(HDC hdc);
int AbortDoc(HDC hdc);

// GetDeviceCaps of a printer DC.
constexpr int HORZSIZE = 4;  // page width in millimetres
constexpr int VERTSIZE = 6;  // page height in millimetres
constexpr int RASTERCAPS = 38;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int RC_DI_BITMAP = 0x0080;
constexpr int RC_STRETCHBLT = 0x0800;
constexpr int RC_STRETCHDIB = 0x2000;

// A printer whose documents are written as PDF files to `path`.
struct FilePrinter {
    std::string name;
    std::string path;
    double width_mm = 210.0, height_mm = 297.0;  // A4
    int dots_per_inch = 300;
    bool stretches_dibs = true;
};
void add_file_printer(const FilePrinter& printer, bool make_default);
void remove_file_printers();
// Whether CUPS's printers are listed (on by default).
void use_cups_printers(bool on);

}  // namespace win
