// The rules of the compound database page and the compound dialog, without
// Qt: finding compounds by name, the incremental search, keeping the
// database in memory up to date, and taking compounds into the project as
// constituents. The pages show the outcome and write the file.
//
// Names are compared without regard to (ASCII) letter case, a stored name
// (compound or constituent) after removing its leading and trailing blanks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/core/compound_database.h"
#include "app/core/project_data.h"

namespace sedtrace {

bool same_name(std::string_view a, std::string_view b);

// The compound named by the typed text: the first c whose trimmed name
// equals the text as typed; 0 when there is none.
int find_compound(const ProjectData& pd, std::string_view typed);

// Whether a new compound of this typed name would repeat one: a compound is
// named by the text, or one already holds the name the text is stored as
// (upper case, cut to 20, trailing blanks trimmed).
bool compound_name_taken(const ProjectData& pd, std::string_view typed);

// The incremental search: the first c whose stored name matches the typed
// text followed by "*" (so the text's own wildcards act as wildcards); 0
// when the text is empty, nothing matches or the text is no pattern at all
// (an unmatched "[").
int search_compound(const ProjectData& pd, std::string_view typed);

// Whether one of the project's constituents 1..NumContaminants has the name.
bool is_constituent(const ProjectData& pd, std::string_view name);

CompoundValues compound_values(const ProjectData& pd, int c);
// Stores name and values as compound c.
void set_compound(ProjectData& pd, int c, const std::string& name, const CompoundValues& values);
// Stores a new compound after the last one; false, with nothing stored,
// when the database already holds its 300 compounds.
bool add_compound(ProjectData& pd, const std::string& name, const CompoundValues& values);
// Removes compound c (1..CompoundCount); the later ones move down one number.
void delete_compound(ProjectData& pd, int c);

struct TakenCompounds {
    int taken = 0;     // new constituents
    int left_out = 0;  // selected compounds not taken because the project was full
};

// Takes the selected compounds (numbers, any order) into the project, in
// number order: each one whose name no constituent has yet becomes the next
// constituent with its name as stored, molecular weight, Kow, Henry's
// constant and diffusivity (nothing else of it, the rest of the slot as it
// stands), up to the 20th constituent. A project without a file first gets
// the names "input.dat" and "layers.dat". ProjectChanged is set when a
// compound was taken.
TakenCompounds take_compounds(ProjectData& pd, std::vector<int> selected);

}  // namespace sedtrace
