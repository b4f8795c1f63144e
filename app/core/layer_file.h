// The layer file (.lyr): the deep sediment's depth profiles as blocks of a
// header line (block number and row count), a caption, a rule and the rows,
// laid out in 14-column print zones:
//
//    1             4
//           Z        Concentration is            FIXED
//       ---------    ---------
//   1.0000E-01    2.5000E+07
//
// Block 1 is the concentration per volume of sediment at every depth of
// the porosity, specific-gravity and concentration profiles; blocks 2, 3
// and 4 are the porosity, organic-carbon and specific-gravity profiles.
// The engine's layer.lyr is this file. Both operations report their own
// failure in a message box ("Error Reading Layer File: " / "Error Writing
// Layer File: " and the description) and return it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/project_data.h"
#include "platform/basic/input_file.h"
#include "platform/basic/output_file.h"
#include "platform/basic/run_error.h"

namespace sedtrace {

// Reads path. The porosity, organic-carbon and specific-gravity profiles
// are always stored (counts reset to 0 first; each profile's first value
// also becomes the layer's scalar). With skipConstituents false the
// concentration block goes to constituent 1 as it stands (volume-based),
// its first value to DeepSedInitConc(1), and the caption's kind ("FIXED"
// when the caption holds that word, else "VARIABLE") to LayerFileKind. A
// block 0 ends the file; other block numbers are passed over after their
// count. A count outside 0..21 fails with error 9 before it is stored.
basic::Status read_layer_file(ProjectData& pd, const std::string& path, bool skipConstituents);
inline basic::Status ReadLayerFile(ProjectData& pd, bool skipConstituents) {
    return read_layer_file(pd, pd.LayerFile, skipConstituents);
}

// Writes constituent i's layer file to path, replacing it (the engine's
// layer.lyr). A constituent without concentration points first gets its
// one-point default profile in the project.
basic::Status write_layer_file(ProjectData& pd, const std::string& path, int16_t i);
inline basic::Status WriteLayerFile(ProjectData& pd, int16_t i) { return write_layer_file(pd, pd.LayerFile, i); }

// Sorts list(1..) ascending in place by selection sort (a later element
// replaces the minimum only when strictly smaller); list(0) is not touched.
void SortByDepth(std::vector<double>& list);

// The reading and writing on an open file, without a message box.
basic::Status read_layer(basic::InputFile& in, ProjectData& pd, bool skipConstituents);
basic::Status write_layer(basic::OutputFile& out, ProjectData& pd, int16_t i);

}  // namespace sedtrace
