// The host's concentration files written after an unattended run, under
// CmdArgs(1): surface water (.wcf) and sediment (.scf).
//
// Each opens with the result banner (result_text.h) and the number of
// location blocks, two per receiving module (SinkModuleIDs): a total and a
// dissolved block, each a location record and, per constituent, a record
// of its name, CAS identifier, units and row count, and its rows of a time
// and a value.
//
//   .wcf  "Surface Water-Total"  the water column's concentration (g/ml)
//         "Surface Water"        its dissolved part (x Fdw)
//   .scf  "Sediment"             the mixed layer's concentration (mg/kg),
//                                from the engine's sedcon<c>.out
//         "Sediment-Dissolved"   its pore water's (mg/L, x Fdpm)
//
// The water body's depth and side are the effective ones (the derived value
// where the variable is 0). The total block carries the module's location
// as numbers, the dissolved block as the texts the host gave.
#pragma once

#include <cstdint>

#include "app/core/project_data.h"

namespace sedtrace {

// Write the files; a failure goes to the run log and ends the program,
// leaving no file of that name. Results that cannot be read, or fractions
// that cannot be derived, are logged and the file is written on (with no
// rows, or with the fractions as they were).
void WriteWcfFile(ProjectData& pd);
void WriteScfFile(ProjectData& pd);

// Reads constituent c's sedcon<c>.out from the project's folder (where the
// engine driver puts the engine's outputs) into SedconTime and SedconConc
// from 1 and returns the number of records (pairs of a time and a value).
// More than 15,000 records, a text that is not a number or a missing file
// go to the run log and end the program.
int16_t ReadSedconOut(ProjectData& pd, int16_t c);

}  // namespace sedtrace
