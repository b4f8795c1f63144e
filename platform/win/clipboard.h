// The one process-wide clipboard: bitmaps (CF_BITMAP), packed device-independent
// bitmaps in global memory (CF_DIB) and palettes (CF_PALETTE). Data put on it
// belongs to the clipboard, which frees it when it is emptied or replaced. A
// CF_DIB is made on request from a CF_BITMAP, at the bitmap's own depth.
#pragma once

#include "platform/win/win_types.h"

namespace win {

constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_DIB = 8;
constexpr UINT CF_PALETTE = 9;

// Fails while another window has the clipboard open; window 0 opens it for no
// particular window.
BOOL OpenClipboard(HWND window);
BOOL CloseClipboard();
// Frees everything on the clipboard; the clipboard must be open.
BOOL EmptyClipboard();
// The clipboard must be open; the handle must be of the format's kind (a bitmap,
// a global memory block, a palette). Returns the handle, or 0 on failure.
HANDLE SetClipboardData(UINT format, HANDLE data);
// The clipboard must be open; 0 when the format is not there.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);

}  // namespace win
