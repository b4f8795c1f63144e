// Names of the files the program derives from another file's name: the
// layer file and the movie from a project ("lake.sdv" -> "lake.lyr",
// "lake.avi"), the input copy and profile copies from an output bundle
// ("lake.sdo" -> "lake.sdi", "lake.p01"), and the old project layout told
// by a file's name.
#pragma once

#include <string>
#include <string_view>

namespace sedtrace {

// path with the last extension of its file-name part replaced by extension
// (given without its point), or with "." and extension appended when the
// file name has none. Points in folder names never count, a leading point
// of the file name ("/x/.hidden") starts no extension, and the rest of the
// path keeps its letter case: "/Data.v2/LAKE.SDV" -> "/Data.v2/LAKE.lyr".
std::string derived_file_name(std::string_view path, std::string_view extension);

// True when the file-name part of path holds ".sdx" in any letter case: a
// project of the old layout ("/data/LAKE.SDX"); a folder's name never counts.
bool is_old_layout_name(std::string_view path);

}  // namespace sedtrace
