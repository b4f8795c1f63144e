// Reading back the movie files the library writes: the file's bytes, its RIFF
// chunks in file order, and outside programs (ffprobe, ffmpeg) run over it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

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

inline std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Full path of a program on PATH, or empty.
inline std::string find_program(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t colon = dirs.find(':', start);
    if (colon == std::string::npos) colon = dirs.size();
    const std::string candidate = dirs.substr(start, colon - start) + "/" + name;
    if (colon > start && std::ifstream(candidate).good()) return candidate;
    start = colon + 1;
  }
  return {};
}

// Standard output of a shell command, nullopt when it fails.
inline std::optional<std::vector<uint8_t>> run_capture(const std::string& command) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::vector<uint8_t> out;
  uint8_t buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.insert(out.end(), buffer, buffer + n);
  if (::pclose(pipe) != 0) return std::nullopt;
  return out;
}

}  // namespace movie_files
