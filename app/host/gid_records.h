// The program's own records in the host's global input data file (.gid):
// the whole project as records whose names begin with "r", written in a
// fixed order and read back from the program's own section.
//
// A record is one line of eleven comma-separated fields:
//
//   "rChemName",1,1,3,0,0,0,0,"n/a","n/a","NAPHTHALENE"
//
// the name, 1, 1, five index fields (constituent, point or pair, reference
// binding's constituent; 0 when unused), the unit twice and the value:
// quoted text for names, the version and binding keys, else a number with
// "." as its decimal point (whole-number fields without one). Lines end in
// CR LF; a double quote inside a text is written as "'" (the format has no
// escape) and line breaks as blanks.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "app/core/project_data.h"
#include "app/host/gid_items.h"

namespace sedtrace {

// One record as the reader hands it on: its eleven fields as text, in file
// order (quotes removed). The views must outlive the call they are passed to.
struct GidRecord {
    GidFields fields;

    std::string_view name() const { return fields[0]; }
    std::string_view index(int k) const { return fields[static_cast<std::size_t>(k - 1)]; }  // field k, 1..11
    std::string_view value() const { return fields[10]; }
};

// The project as the program's records, in their fixed order, without a
// section header. A constituent without concentration-profile points gets
// its one-point default profile in the project first. Raises error 9 when
// a count lies outside its array (more than 20 constituents, a profile
// count outside 0..21), before anything is formatted.
std::string gid_own_records(ProjectData& pd);

// Stores one record of the program's own section into the project (the
// record names are compared exactly; an unknown name is ignored). Fields 4
// and 5 that read 0 stand for 1, except in the loading-series records,
// which take them as written (pair numbers are 0-based). Raises the
// run-time error that stops the reading: 13/6 for a number field or value
// that is not a number of its kind, 9 for an index outside its array or a
// count outside 0..20 constituents / 0..21 points (nothing is stored
// then), 457 for a binding key already in ProjectFields.
void ParseGidRecord(ProjectData& pd, const GidRecord& record);

}  // namespace sedtrace
