// Reading input files whole, writing a file in one piece, and turning the
// paths that model.inp lists into paths of this system.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/outcome.h"

namespace sdv {

// The whole file; `label` names it in the failure ("cannot open hk.dat ...").
Outcome<std::string> read_input_file(const std::filesystem::path& path, std::string_view label);

// Writes to a temporary file beside `path` and renames it over `path`, so a
// reader never sees half of it.
Outcome<void> write_file_whole(const std::filesystem::path& path, std::string_view content);

// A path as listed in model.inp.  The program may write "\" as the folder
// separator; such a path is read with "/" unless it exists as written.
// Relative paths are taken from `base` (the folder that holds model.inp).
std::filesystem::path resolve_listed_path(const std::filesystem::path& base, std::string_view listed, bool for_output);

// Removes a file if it exists; errors are ignored (a failed run still reports
// its own reason).
void remove_if_present(const std::filesystem::path& path);

}  // namespace sdv
