// The engine's deep-sediment profiles over time: profile<i>.dat (total
// concentration) and pwprofile<i>.dat (pore water), or their copies .pNN and
// .dNN in an output bundle:
//
//   NAPHTHALENE          title line, read whole
//   10                   total years
//   10  .08              N depth intervals, depth step (m)
//   0                    then one block per time: the time and N + 1 values,
//   1 2 3 4 5 6 ...      at depths 0, step, ..., N x step
//
// Items after the title line are separated by blanks, commas or line ends.
// The number of blocks T comes from the item count (the title counting
// one): T = (count - 3) / (N + 2), rounded half to even. Each reader
// re-dimensions ProfileTime (constituents 0..i, times 0..T) and its own
// concentration array (constituents 0..i, times 0..T, points 0..N + 1),
// so only the constituent read last keeps its profiles, and each reader
// discards the other's ProfileTime. Both store the header into
// ProfileTitle, ProfileTotalYears, ProfilePointCount and ProfileDepthStep.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/deep_profiles.h"  // porosity_at, specific_gravity_at
#include "app/core/project_data.h"
#include "platform/basic/input_file.h"
#include "platform/basic/run_error.h"

namespace sedtrace {

enum class ProfileKind { kSediment, kPorewater };

// Read constituent i's profiles. An empty name becomes project_folder +
// "profile" + i + ".dat" ("pwprofile" for the pore water) and is handed
// back. Fills the time and value arrays, the time count and the start index
// (the last time holding a value above 0); the sediment reader also raises
// ProfileMaxConc and ProfileMaxMgKg (the value per mass of sediment at the
// porosity and specific gravity of its depth), the pore-water reader
// PwProfileMaxConc. Only complete blocks are counted. A block past T fails
// with error 9, a file that ends inside a block with error 62. A failure
// shows "Error Reading profile File: " (or "Error Reading pore water profile
// File: ") and the description; the values read before it stay.
basic::Status ReadProfileFile(ProjectData& pd, int16_t i, std::string& name);
basic::Status ReadPorewaterProfileFile(ProjectData& pd, int16_t i, std::string& name);

// The block count T for an item count and N (error 11 when N is -2, 6 when
// T is outside 16 bits).
int16_t profile_block_count(long long item_count, int16_t point_count);

// The reading, without a message box: `counting` and `reading` are two
// openings of the same file (the first is used to count the items).
basic::Status read_profile(basic::InputFile& counting, basic::InputFile& reading, ProjectData& pd, int16_t i,
                           ProfileKind kind);

}  // namespace sedtrace
