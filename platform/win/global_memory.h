// Global memory blocks: allocated, locked to a stable address, unlocked, freed.
#pragma once

#include "platform/win/win_types.h"

namespace win {

// Blocks above this size are refused as the 32-bit platform could never hold them.
constexpr size_t kMaxGlobalBlock = size_t{1} << 31;

HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);  // 0 on success, the handle on failure
size_t GlobalSize(HGLOBAL block);
UINT GlobalFlags(HGLOBAL block);  // lock count in the low byte
// Free memory after compaction; a 32-bit process never sees more than 2 GiB.
DWORD GlobalCompact(DWORD min_free);

}  // namespace win
