// Image library files: the directory look-up and the byte source over an entry,
// shared by the library's still-image and animation operations.
#pragma once

#include <cstdint>

#include "graphics/files/byte_source.h"

namespace tl {

// Entry types.
constexpr uint8_t kLibraryPcx = 1;
constexpr uint8_t kLibrarySpr = 3;
constexpr uint8_t kLibraryPpr = 4;
constexpr uint8_t kLibraryFli = 5;
constexpr uint8_t kLibraryFlc = 6;
constexpr uint8_t kLibraryBmp = 8;
constexpr uint8_t kLibraryJpeg = 9;
constexpr uint8_t kLibraryAvi = 10;

struct LibraryEntry {
    char name[12];
    uint32_t offset = 0, size = 0;
    uint8_t type = 0;
    uint16_t width = 0;
};

// Finds the entry of a name (compared in upper case on at most 12 bytes) in an
// open library: 0 and the entry; -1 a read failure or no such library; -2 not
// found, or a directory that ends without its end entry, loops or leaves the file.
int32_t find_entry(const char* name, int32_t handle, LibraryEntry& entry);

// The entry's bytes as a byte source over the open library.
ByteSource entry_source(int32_t handle, const LibraryEntry& entry);

}  // namespace tl
