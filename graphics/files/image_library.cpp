// Image library files: many named images in one file, found through a directory
// of 792-byte blocks of 33 entries chained by their end entries, one block of
// which stays cached. Entries are read, inspected and drawn through the same byte
// source and decoders as single image files, the source being the entry's stretch
// of the open library. Libraries come from outside: every offset, size and chain
// is checked before it is followed.
#include "graphics/files/image_library.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "graphics/api/operations.h"
#include "graphics/files/avi_reader.h"
#include "graphics/files/byte_source.h"
#include "graphics/files/flic_player.h"
#include "graphics/files/image_files.h"
#include "graphics/raster/tl_state.h"

namespace tl {

namespace {

// An open library: its descriptor (closed when the library leaves the table),
// its size and the position a read of the next bytes goes on from.
struct LibraryFile {
    int fd = -1;
    uint64_t size = 0;
    uint64_t position = 0;
    LibraryFile() = default;
    LibraryFile(const LibraryFile&) = delete;
    LibraryFile& operator=(const LibraryFile&) = delete;
    ~LibraryFile() {
        if (fd >= 0) ::close(fd);
    }
};

// Open libraries by handle, like the platform's file handles, and the temporary
// copies of movie entries by the id their reader contexts keep.
struct OpenLibraries {
    std::map<int32_t, LibraryFile> files;
    int32_t next_handle = 1;
    std::map<int32_t, std::string> avi_copies;
    int32_t next_copy = 1;
};

OpenLibraries& open_libraries() {
    static OpenLibraries libraries;
    return libraries;
}

// A free id of a table, counted on from `next`.
template <typename Table>
int32_t free_id(const Table& table, int32_t& next) {
    int32_t id = next;
    while (id <= 0 || table.count(id)) id = id <= 0 ? 1 : id + 1;
    next = id + 1;
    return id;
}

constexpr int32_t kReadFailed = -1;
constexpr int32_t kNotFound = -2;
constexpr int32_t kWrongEntry = -3;
constexpr int32_t kNoTemporaryFile = -7;
constexpr size_t kNameBytes = 12;
constexpr size_t kAviProbeBytes = 32 + kAviMainHeaderBytes;
constexpr size_t kPcxHeaderBytes = 128;
constexpr size_t kPcxTrailerBytes = 769;

ImageAddOnState& lib() { return tl_state.imagelib_state; }

LibraryFile* file_of(int32_t handle) {
    auto& files = open_libraries().files;
    const auto found = files.find(handle);
    return found == files.end() ? nullptr : &found->second;
}

uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

LibraryEntry entry_at(const uint8_t* block, int i) {
    const uint8_t* p = block + static_cast<size_t>(i) * kLibraryEntryBytes;
    LibraryEntry e;
    std::memcpy(e.name, p, kNameBytes);
    e.offset = le32(p + 12);
    e.size = le32(p + 16);
    e.type = p[20];
    e.width = static_cast<uint16_t>(p[22] | p[23] << 8);
    return e;
}

// Reads count bytes of the library from `at`; how many there were.
size_t read_at(const LibraryFile& f, uint64_t at, void* into, size_t count) {
    ByteSource source = ByteSource::file_range(f.fd, at, count);
    return source.read(into, count);
}

bool read_block(const LibraryFile& f, uint64_t at) {
    return read_at(f, at, lib().block, kLibraryBlockBytes) == kLibraryBlockBytes;
}

// The name as the directory stores it: upper case, zero-filled, at most 12 bytes.
void set_search_name(const char* name) {
    char* search = lib().search;
    std::memset(search, 0, sizeof lib().search);
    for (size_t i = 0; name != nullptr && i < kNameBytes && name[i] != '\0'; ++i)
        search[i] = name[i] >= 'a' && name[i] <= 'z' ? static_cast<char>(name[i] - 'a' + 'A') : name[i];
}

}  // namespace

int32_t find_entry(const char* name, int32_t handle, LibraryEntry& found) {
    ImageAddOnState& s = lib();
    LibraryFile* f = file_of(handle);
    if (f == nullptr) return kReadFailed;
    set_search_name(name);
    if (s.cached_handle != handle || !s.first_block) {
        s.cached_handle = 0;
        if (!read_block(*f, 0)) return kReadFailed;
        s.cached_handle = handle;
        s.first_block = 1;
    }
    // A chain that comes back to a block it passed, or leaves the file, ends here.
    std::set<uint32_t> visited = {0};
    for (int i = 0;; ++i) {
        if (i == kLibraryEntries) return kNotFound;  // a block without its end entry
        const LibraryEntry e = entry_at(s.block, i);
        if (static_cast<uint8_t>(e.name[0]) == 0xFF) {
            if (e.offset == 0 || !visited.insert(e.offset).second || e.offset > f->size ||
                f->size - e.offset < kLibraryBlockBytes)
                return kNotFound;
            s.first_block = 0;
            if (!read_block(*f, e.offset)) {
                s.cached_handle = 0;
                return kReadFailed;
            }
            i = -1;
            continue;
        }
        if (std::memcmp(e.name, s.search, kNameBytes) == 0) {
            s.entry = i;
            s.bytes_left = e.size;
            f->position = e.offset;
            found = e;
            return 0;
        }
    }
}

ByteSource entry_source(int32_t handle, const LibraryEntry& e) {
    const LibraryFile* f = file_of(handle);
    return ByteSource::file_range(f ? f->fd : -1, e.offset, e.size);
}

namespace {

// Looks the entry up and checks its type: 0, the look-up's code, or -3.
int32_t typed_entry(const char* name, int32_t handle, std::initializer_list<uint8_t> types, LibraryEntry& e) {
    const int32_t found = find_entry(name, handle, e);
    if (found != 0) return found;
    return std::find(types.begin(), types.end(), e.type) != types.end() ? 0 : kWrongEntry;
}

// Up to `count` of the entry's first bytes; how many there were.
size_t read_entry_start(int32_t handle, const LibraryEntry& e, uint8_t* into, size_t count) {
    ByteSource source = entry_source(handle, e);
    return source.read(into, count);
}

// A still-image decoder on an entry; its code c comes back as -(c + 1).
template <typename Decoder>
int32_t show_entry(const char* name, int32_t flags, int32_t handle, uint8_t type, Decoder decode) {
    LibraryEntry e;
    const int32_t found = typed_entry(name, handle, {type}, e);
    if (found != 0) return found;
    ByteSource source = entry_source(handle, e);
    const int32_t code = decode(source, flags & ~kImageInMemory);
    return code == 0 ? 0 : -(code + 1);
}

int32_t show_runs(const char* name, int32_t handle, uint8_t type, RunFormat format) {
    LibraryEntry e;
    const int32_t found = typed_entry(name, handle, {type}, e);
    if (found != 0) return found;
    ByteSource source = entry_source(handle, e);
    show_pixel_runs(source, e.width, format);
    return 0;
}

// A header read through a decoder's own header reader (0, or -2 when wrong).
template <typename Reader>
int32_t entry_header(const char* name, int32_t handle, std::initializer_list<uint8_t> types, uint8_t* into,
                     Reader read) {
    LibraryEntry e;
    const int32_t found = typed_entry(name, handle, types, e);
    if (found != 0) return found;
    if (into == nullptr) return kWrongEntry;
    ByteSource source = entry_source(handle, e);
    return read(source, into) < 0 ? kWrongEntry : 0;
}

// The temporary copy of an AVI entry: the entry name's letters and digits (at
// most 8) and four letters counted up from "AAAA", the first the fastest, made
// new in the temporary folder; empty when every name is taken or the copy fails.
std::string copy_avi_entry(int32_t handle, const LibraryEntry& e) {
    std::string base;
    for (size_t i = 0; i < kNameBytes && e.name[i] != '\0' && e.name[i] != '.' && base.size() < 8; ++i)
        if (std::isalnum(static_cast<unsigned char>(e.name[i]))) base += e.name[i];
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    if (ec) return {};
    char letters[5] = "AAAA";
    for (;;) {
        const std::string path = (folder / (base + letters + ".AVI")).string();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            ByteSource source = entry_source(handle, e);
            uint8_t piece[16384];
            uint64_t left = e.size;
            bool copied = true;
            while (left > 0 && copied) {
                const size_t n = source.read(piece, static_cast<size_t>(std::min<uint64_t>(left, sizeof piece)));
                copied = n > 0 && ::write(fd, piece, n) == static_cast<ssize_t>(n);
                left -= n;
            }
            copied = ::close(fd) == 0 && copied;
            if (copied) return path;
            ::unlink(path.c_str());
            return {};
        }
        if (errno != EEXIST) return {};
        int k = 0;
        while (k < 4 && letters[k] == 'Z') letters[k++] = 'A';
        if (k == 4) return {};
        ++letters[k];
    }
}

}  // namespace

int32_t op_Iopen(const char* name) {
    if (name == nullptr || *name == '\0') return 0;
    const int fd = ::open(name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return 0;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return 0;
    }
    ImageAddOnState& s = lib();
    OpenLibraries& open = open_libraries();
    const int32_t handle = free_id(open.files, open.next_handle);
    LibraryFile& f = open.files[handle];
    f.fd = fd;
    f.size = static_cast<uint64_t>(st.st_size);
    if (!read_block(f, 0)) {
        open.files.erase(handle);  // closes the file
        if (s.cached_handle == handle) s.cached_handle = 0;
        return -1;
    }
    s.cached_handle = handle;
    s.first_block = 1;
    return handle;
}

int32_t op_Iclose(int32_t handle) {
    open_libraries().files.erase(handle);
    if (lib().cached_handle == handle) lib().cached_handle = 0;
    return 0;
}

int32_t op_Iseek(const char* name, int32_t handle) {
    LibraryEntry e;
    return find_entry(name, handle, e);
}

int32_t op_Ifilesize(const char* name, int32_t handle) {
    LibraryEntry e;
    const int32_t found = find_entry(name, handle, e);
    return found != 0 ? found : static_cast<int32_t>(e.size);
}

int32_t op_Iread(const char* name, void* buffer, int32_t handle) {
    LibraryEntry e;
    const int32_t found = find_entry(name, handle, e);
    if (found != 0) return found;
    if (buffer == nullptr) return kReadFailed;
    LibraryFile* f = file_of(handle);
    const size_t n = read_at(*f, e.offset, buffer, e.size);
    f->position = e.offset + n;
    return n == e.size ? 0 : -3;
}

int32_t op_Ireadnext(void* buffer, int32_t count, int32_t handle) {
    LibraryFile* f = file_of(handle);
    if (f == nullptr || buffer == nullptr || count < 0) return kReadFailed;
    const size_t n = read_at(*f, f->position, buffer, static_cast<size_t>(count));
    f->position += n;
    return n == static_cast<size_t>(count) ? 0 : -2;
}

int32_t op_Ibmphead(const char* name, uint8_t* header, int32_t handle) {
    return entry_header(name, handle, {kLibraryBmp}, header, bmp_header);
}

int32_t op_Ipcxhead(const char* name, uint8_t* header, int32_t handle) {
    return entry_header(name, handle, {kLibraryPcx}, header, pcx_header);
}

int32_t op_Ijpeghead(const char* name, uint8_t* record, int32_t handle) {
    return entry_header(name, handle, {kLibraryJpeg}, record, jpeg_header);
}

int32_t op_Iflichead(const char* name, uint8_t* header, int32_t handle) {
    return entry_header(name, handle, {kLibraryFli, kLibraryFlc}, header, flic_header);
}

int32_t op_Iavihead(const char* name, uint8_t* header, int32_t handle) {
    LibraryEntry e;
    const int32_t found = typed_entry(name, handle, {kLibraryAvi}, e);
    if (found != 0) return found;
    uint8_t start[kAviProbeBytes];
    const size_t n = read_entry_start(handle, e, start, sizeof start);
    if (header == nullptr || avi_main_header(start, n, header) != 0) return kWrongEntry;
    return 0;
}

int32_t op_Ibmppal(const char* name, uint8_t* triplets, int32_t handle) {
    LibraryEntry e;
    const int32_t found = typed_entry(name, handle, {kLibraryBmp}, e);
    if (found != 0) return found;
    ByteSource source = entry_source(handle, e);
    const int32_t colours = bmp_palette(source, triplets);
    return colours < 0 ? kWrongEntry : colours;
}

int32_t op_Ipcxpal(const char* name, uint8_t* triplets, int32_t handle) {
    LibraryEntry e;
    const int32_t found = typed_entry(name, handle, {kLibraryPcx}, e);
    if (found != 0) return found;
    ByteSource source = entry_source(handle, e);
    uint8_t header[kPcxHeaderBytes];
    if (source.read(header, sizeof header) != sizeof header || header[0] != 0x0A) return kWrongEntry;
    // Version 5 and more, unless 16-colour planes: the 256 colours after the picture.
    if (header[1] >= 5 && header[65] != 4) {
        uint8_t trailer[kPcxTrailerBytes];
        if (e.size >= kPcxTrailerBytes && source.seek(e.size - kPcxTrailerBytes) &&
            source.read(trailer, sizeof trailer) == sizeof trailer && trailer[0] == 0x0C) {
            if (triplets != nullptr) std::memcpy(triplets, trailer + 1, 768);
            return 256;
        }
    }
    if (triplets != nullptr) std::memcpy(triplets, header + 16, 48);
    return 16;
}

int32_t op_Iavipal(const char* name, uint8_t* triplets, int32_t handle) {
    LibraryEntry e;
    const int32_t found = typed_entry(name, handle, {kLibraryAvi}, e);
    if (found != 0) return found;
    uint8_t start[kAviPaletteWindow];
    const size_t n = read_entry_start(handle, e, start, sizeof start);
    const int32_t colours = avi_palette(start, n, triplets);
    return colours < 0 ? kWrongEntry : colours;
}

int32_t op_Ishowbmp(const char* name, int32_t flags, int32_t handle) {
    return show_entry(name, flags, handle, kLibraryBmp, show_bmp);
}

int32_t op_Ishowjpeg(const char* name, int32_t flags, int32_t handle) {
    return show_entry(name, flags, handle, kLibraryJpeg, show_jpeg);
}

int32_t op_Ishowpcx(const char* name, int32_t flags, int32_t handle) {
    return show_entry(name, flags, handle, kLibraryPcx, show_pcx);
}

int32_t op_Iloadpcx(const char* name, int32_t flags, int32_t handle) {
    return show_entry(name, flags, handle, kLibraryPcx, show_pcx);
}

int32_t op_Ishowspr(const char* name, int32_t handle) {
    return show_runs(name, handle, kLibrarySpr, RunFormat::standard);
}

int32_t op_Ishowppr(const char* name, int32_t handle) {
    return show_runs(name, handle, kLibraryPpr, RunFormat::packed);
}

int32_t op_Iflicopen(const char* name, int32_t* context, int32_t handle) {
    LibraryEntry e;
    const int32_t found = typed_entry(name, handle, {kLibraryFli, kLibraryFlc}, e);
    if (found != 0) return found;
    // The animation plays from the open library; closing it leaves the library open.
    if (context == nullptr || flic_open_stream(file_of(handle)->fd, false, e.offset, e.size, context) != 0)
        return kWrongEntry;
    return 0;
}

int32_t op_Iflicskip(int32_t* context, int32_t count) { return op_flicskip(context, count); }

int32_t op_Ishowflic(const char* name, int32_t repeat, int32_t flags, int32_t handle) {
    int32_t context[5];
    const int32_t opened = op_Iflicopen(name, context, handle);
    if (opened != 0) return opened;
    play_flic(context, repeat, flags);
    return 0;
}

int32_t op_Iaviopen(const char* name, int32_t* context, int32_t handle) {
    LibraryEntry e;
    // Only movies: the copy is handed to the movie reader.
    const int32_t found = typed_entry(name, handle, {kLibraryAvi}, e);
    if (found != 0) return found;
    if (context == nullptr) return kWrongEntry;
    const std::string copy = copy_avi_entry(handle, e);
    if (copy.empty()) return kNoTemporaryFile;
    const int32_t opened = op_aviopen(copy.c_str(), context);
    if (opened != 0) {
        ::unlink(copy.c_str());
        return opened - 1;
    }
    OpenLibraries& open = open_libraries();
    const int32_t id = free_id(open.avi_copies, open.next_copy);
    open.avi_copies[id] = copy;
    context[kAviReserved] = id;
    return 0;
}

int32_t op_Iavidone(int32_t* context) {
    if (context == nullptr) return 0;
    auto& copies = open_libraries().avi_copies;
    const auto copy = copies.find(context[kAviReserved]);
    // Only a reader context is closed (word 0 holds its width).
    if (context[kAviWidth] != 0) close_reader(context);
    if (copy != copies.end()) {
        ::unlink(copy->second.c_str());
        copies.erase(copy);
    }
    context[kAviReserved] = 0;
    return 0;
}

int32_t op_Ishowavi(const char* name, int32_t repeat, int32_t flags, int32_t handle) {
    LibraryEntry e;
    const int32_t found = typed_entry(name, handle, {kLibraryAvi}, e);
    if (found != 0) return found;
    const std::string copy = copy_avi_entry(handle, e);
    if (copy.empty()) return kNoTemporaryFile;
    const int32_t shown = op_showavi(copy.c_str(), repeat, flags);
    ::unlink(copy.c_str());
    return shown == 0 ? 0 : shown - 1;
}

int32_t op_Idisplay(const char* name, int32_t flags, int32_t handle) {
    LibraryEntry e;
    const int32_t found = find_entry(name, handle, e);
    if (found != 0) return found;
    int32_t shown = kWrongEntry;
    switch (e.type) {
        case kLibraryPcx: shown = op_Ishowpcx(name, flags, handle); break;
        case kLibrarySpr: shown = op_Ishowspr(name, handle); break;
        case kLibraryPpr: shown = op_Ishowppr(name, handle); break;
        case kLibraryFli:
        case kLibraryFlc: shown = op_Ishowflic(name, 1, flags, handle); break;
        case kLibraryBmp: shown = op_Ishowbmp(name, flags, handle); break;
        case kLibraryJpeg: shown = op_Ishowjpeg(name, flags, handle); break;
        case kLibraryAvi: shown = op_Ishowavi(name, 1, flags, handle); break;
        default: break;
    }
    return shown == 0 ? 0 : kWrongEntry;
}

int32_t op_Iversion(int32_t* major, int32_t* minor) {
    *major = 6;
    *minor = 2;
    return 0;
}

}  // namespace tl
