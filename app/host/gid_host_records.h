// The host's own sections of a .gid file, as far as the program uses them:
// the module list ("csm": this module's location, sources and sinks), the
// location records ("fui": the water body's place) and the chemical table
// of the constituent-source module, which the project's constituents are
// then matched against.
#pragma once

#include <string>
#include <string_view>

#include "app/core/project_data.h"
#include "app/host/gid_records.h"

namespace sedtrace {

// The state one reading of a .gid keeps between records and sections.
struct GidReading {
    std::string module_id;           // this module's identity in the host (CmdArgs(4))
    std::string base;                // base path of the host's input files (CmdArgs(0))
    std::string constituent_source;  // identity of the module that lists the chemicals
    std::string current_source;      // the source whose type record comes next
    bool own_module = false;         // the module records read are this module's
    bool source_seen = false;        // a source of this module was named
    bool local_river = false;        // the location records read are this water body's
};

// One record of the "csm" section. Of this module's records (from its
// "modid" on): the location texts, the constituent, water flux and air
// deposition sources by id and type, the sink modules (not those whose id
// begins with "sen" or "cpt"). Raises 13/6 for a "modstate" that is not a
// 16-bit number.
void read_module_record(ProjectData& pd, GidReading& reading, std::string_view name, std::string_view value);

// One record of the "fui" section: the constituent-source identity and
// this water body's RivX, RivY and RivZ. Raises 13/6 for a coordinate
// that is not a number.
void read_location_record(ProjectData& pd, GidReading& reading, std::string_view name, std::string_view value);

// One record of the chemical table: NUMCON into GidNumCon (error 9 outside
// 0..20, before it is stored); FSCASID, FSCNAME, CLWM, CLHLC, CLKOW and
// CLDCWAT of chemical field 3 (1..20, else error 9) when field 4 is 0.
// Names are compared in upper case; other records are ignored.
void ParseGidChemRecord(ProjectData& pd, const GidRecord& record);

// Matches the project's constituents with the host's chemicals by name
// (trailing blanks do not count): a match takes the host's CAS id; a
// constituent the host lacks is removed with all its data and its
// reference bindings; then each host chemical the project lacks is
// appended with the host's name, CAS id, molecular weight, Henry's
// constant, Kow and diffusion coefficient and no profile points. Raises 9
// when a 21st constituent would be appended (before it is).
void reconcile_constituents(ProjectData& pd);

}  // namespace sedtrace
