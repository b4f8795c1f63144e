// Reading back the movie files the library writes: the file's bytes, its RIFF
// chunks in file order, and outside programs (ffprobe, ffmpeg) run over it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/external_program.h"

namespace movie_files {

inline std::vector<uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
    uint32_t v = 0;
    if (at + 4 <= b.size()) std::memcpy(&v, b.data() + at, 4);
    return v;
}

struct Chunk {
    std::string id;  // "LIST" chunks are named by their list type ("hdrl", "movi", ...)
    size_t data_at;  // first byte after the id and size (after the type of a list)
    uint32_t size;   // as the chunk's size field says
};

// The chunks inside the RIFF form, lists and their contents in file order.
inline std::vector<Chunk> chunks(const std::vector<uint8_t>& b) {
    std::vector<Chunk> out;
    auto walk = [&](auto& self, size_t at, size_t end) -> void {
        while (at + 8 <= end) {
            std::string id(reinterpret_cast<const char*>(&b[at]), 4);
            const uint32_t size = le32(b, at + 4);
            const size_t next = at + 8 + size + (size & 1);
            if (id == "LIST" && at + 12 <= end) {
                out.push_back({std::string(reinterpret_cast<const char*>(&b[at + 8]), 4), at + 12, size});
                self(self, at + 12, std::min(next, end));
            } else {
                out.push_back({id, at + 8, size});
            }
            at = next;
        }
    };
    if (b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0) walk(walk, 12, b.size());
    return out;
}

inline const Chunk* find(const std::vector<Chunk>& all, const std::string& id, int nth = 0) {
    for (const Chunk& c : all)
        if (c.id == id && nth-- == 0) return &c;
    return nullptr;
}

// The chunks must outlive the pointer.
const Chunk* find(std::vector<Chunk>&&, const std::string&, int = 0) = delete;

inline int count(const std::vector<Chunk>& all, const std::string& id) {
    int n = 0;
    for (const Chunk& c : all) n += c.id == id;
    return n;
}

using test_support::find_program;
using test_support::quoted;
using test_support::run_capture;

}  // namespace movie_files
