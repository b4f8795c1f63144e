// Image library files for the tests, since no other program makes them: blocks
// of 792 bytes, each 33 entries of 24 bytes (name in 12 upper-case bytes, data
// offset, size, type, a spare byte, width), ended by an entry whose first byte
// is 0xFF and whose offset names the next block (0 for none); the entries' data
// follows the blocks.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace test_support {

constexpr size_t kLibraryEntryBytes = 24;
constexpr size_t kLibraryBlockBytes = 792;

enum LibraryType : uint8_t { kPcx = 1, kSpr = 3, kPpr = 4, kFli = 5, kFlc = 6, kBmp = 8, kJpeg = 9, kAvi = 10 };

struct LibraryItem {
    std::string name;  // as stored: upper case, at most 12 bytes
    uint8_t type = 0;
    std::string data;
    uint16_t width = 0;  // pixel-run entries
};

// One 24-byte entry.
inline std::string library_entry(const std::string& name, uint32_t offset, uint32_t size, uint8_t type,
                                 uint16_t width = 0) {
    std::string e(kLibraryEntryBytes, '\0');
    std::copy_n(name.begin(), std::min<size_t>(name.size(), 12), e.begin());
    for (int i = 0; i < 4; ++i) {
        e[12 + i] = static_cast<char>(offset >> (8 * i));
        e[16 + i] = static_cast<char>(size >> (8 * i));
    }
    e[20] = static_cast<char>(type);
    e[22] = static_cast<char>(width);
    e[23] = static_cast<char>(width >> 8);
    return e;
}

// The entry that ends a block's list and names the next block.
inline std::string library_end_entry(uint32_t next_block) {
    std::string e = library_entry("", next_block, 0, 0);
    e[0] = static_cast<char>(0xFF);
    return e;
}

// A library of the items, at most `per_block` (1..32) entries a block.
inline std::string make_image_library(const std::vector<LibraryItem>& items, size_t per_block = 32) {
    if (per_block < 1 || per_block > 32) throw std::invalid_argument("1 to 32 entries a block");
    const size_t blocks = std::max<size_t>(1, (items.size() + per_block - 1) / per_block);
    std::string out;
    uint32_t data_at = static_cast<uint32_t>(blocks * kLibraryBlockBytes);
    for (size_t b = 0; b < blocks; ++b) {
        std::string block;
        for (size_t i = b * per_block; i < std::min(items.size(), (b + 1) * per_block); ++i) {
            const LibraryItem& item = items[i];
            block += library_entry(item.name, data_at, static_cast<uint32_t>(item.data.size()), item.type, item.width);
            data_at += static_cast<uint32_t>(item.data.size());
        }
        block += library_end_entry(b + 1 < blocks ? static_cast<uint32_t>((b + 1) * kLibraryBlockBytes) : 0);
        block.resize(kLibraryBlockBytes, '\0');
        out += block;
    }
    for (const LibraryItem& item : items) out += item.data;
    return out;
}

// The type of an image file by its extension (0 when none fits).
inline uint8_t library_type_of(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (ext == ".PCX") return kPcx;
    if (ext == ".SPR") return kSpr;
    if (ext == ".PPR") return kPpr;
    if (ext == ".FLI") return kFli;
    if (ext == ".FLC") return kFlc;
    if (ext == ".BMP") return kBmp;
    if (ext == ".JPG" || ext == ".JPEG") return kJpeg;
    if (ext == ".AVI") return kAvi;
    return 0;
}

// An item made from a file: its name in upper case, its type by extension.
inline LibraryItem library_item(const std::filesystem::path& file, uint16_t width = 0) {
    LibraryItem item;
    item.name = file.filename().string();
    for (char& c : item.name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    item.type = library_type_of(file);
    item.data = read_bytes(file.string());
    item.width = width;
    return item;
}

}  // namespace test_support
