// The members of an output bundle beside its result file <name>.sdo:
//
//   <name>.sdi          the project's inputs, always in the current layout
//   <name>.p01 ..       byte copies of profile<i>.dat, i in two digits
//   <name>.d01 ..       byte copies of pwprofile<i>.dat
//   <host base>.sdf     host mode only: the line "Sedtrace Data File"
//
// Every name replaces only the last extension of the result file's name
// (a point in a folder name never counts) and keeps the letter case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/core/project_data.h"
#include "platform/basic/run_error.h"

namespace sedtrace {

// CmdArgs(0) + "_" + CmdArgs(4) + ".sdo" (error 9 without those arguments).
basic::Result<std::string> host_output_file_name(const ProjectData& pd);
// CmdArgs(0) + ".sdf".
basic::Result<std::string> marker_file_name(const ProjectData& pd);

// The result file's name with "pro": ProfileFileBase and PwProfileFileBase.
std::string profile_file_base(std::string_view output_file);
// The copy of constituent i's profile: kind 'p' (sediment) or 'd' (pore
// water) and i in two digits in place of the extension.
std::string profile_copy_name(std::string_view output_file, char kind, int i);
// The input copy, "sdi" in place of the extension.
std::string input_copy_name(std::string_view output_file);

// Copies profile<i>.dat and pwprofile<i>.dat of constituents
// 1..NumContaminants from source_folder (ending in "/") to their copy names
// beside the result file output_file, each target replaced whole. With
// remove_sources each source is deleted once it is copied (the host run's
// move). Stops at the first failure and returns it; shows no message.
basic::Status copy_profiles_to_bundle(const ProjectData& pd, const std::string& source_folder,
                                      const std::string& output_file, bool remove_sources);

// Writes the input copy beside the result file output_file in the current
// project layout, whatever the layout of the project's own file. The
// project writer shows its own message on a failure.
basic::Status write_input_copy(ProjectData& pd, const std::string& output_file);

// Writes the host's marker file at path (marker_file_name). Shows no message.
basic::Status write_bundle_marker(const std::string& path);

}  // namespace sedtrace
