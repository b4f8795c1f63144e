// Operations of the parts built apart from the program shell that the
// start-up and saving call: the host framework link and two page methods.
// Each part connects its entries in program_parts.cpp (one line each); an
// entry that is not connected is reported on stderr where it is needed, and
// the caller goes on as its road allows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/core/project_data.h"

namespace sedtrace {

struct ProgramLinks {
    // Host framework link.
    std::function<int16_t(ProjectData&, const std::string& base)> ReadGidFile;  // 1 complete, 0 not
    std::function<void(ProjectData&, const std::string& base, const std::string& source)> ReadWffFile;
    std::function<void(ProjectData&, const std::string& base, const std::string& source)> ReadAtoFile;
    std::function<void(ProjectData&)> WriteWcfFile;
    std::function<void(ProjectData&)> WriteScfFile;
    std::function<void(ProjectData&)> WriteWffFile;
    std::function<bool(ProjectData&)> WriteGidFile;
    // The run page's unattended run of every constituent (the page is loaded).
    std::function<void(ProjectData&)> RunPELIX;
    // The constituent-property page's Recalculate for CurContaminant.
    std::function<void(ProjectData&)> Recalculate;
};

ProgramLinks& program_links();

// Notes on stderr that a part of the program is not there yet.
void report_missing_link(const char* name);

}  // namespace sedtrace
