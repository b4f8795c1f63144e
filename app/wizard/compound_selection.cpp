#include "app/wizard/compound_selection.h"

#include <algorithm>
#include <cctype>

#include "platform/basic/pattern_match.h"
#include "platform/basic/text_trim.h"

namespace sedtrace {
namespace {

std::string_view without_trailing_blanks(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

}  // namespace

bool same_name(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

int find_compound(const ProjectData& pd, std::string_view typed) {
    for (int c = 1; c <= pd.CompoundCount; ++c)
        if (same_name(basic::trim_blanks(pd.CompoundName(c)), typed)) return c;
    return 0;
}

bool compound_name_taken(const ProjectData& pd, std::string_view typed) {
    if (find_compound(pd, typed) != 0) return true;
    const std::string stored = compound_name_to_store(typed);
    for (int c = 1; c <= pd.CompoundCount; ++c)
        if (same_name(without_trailing_blanks(pd.CompoundName(c)), without_trailing_blanks(stored))) return true;
    return false;
}

int search_compound(const ProjectData& pd, std::string_view typed) {
    if (typed.empty()) return 0;
    const std::string pattern = std::string(typed) + "*";
    for (int c = 1; c <= pd.CompoundCount; ++c)
        if (basic::matches_pattern(pd.CompoundName(c), pattern)) return c;
    return 0;
}

bool is_constituent(const ProjectData& pd, std::string_view name) {
    const std::string_view wanted = basic::trim_blanks(name);
    for (int k = 1; k <= pd.NumContaminants && k <= kMaxConstituents; ++k)
        if (same_name(basic::trim_blanks(pd.ChemName(k)), wanted)) return true;
    return false;
}

CompoundValues compound_values(const ProjectData& pd, int c) {
    CompoundValues values{};
    for (std::size_t n = 0; n < values.size(); ++n) values[n] = (pd.*kCompoundValues[n])(c);
    return values;
}

void set_compound(ProjectData& pd, int c, const std::string& name, const CompoundValues& values) {
    pd.CompoundName(c) = name;
    for (std::size_t n = 0; n < values.size(); ++n) (pd.*kCompoundValues[n])(c) = values[n];
}

bool add_compound(ProjectData& pd, const std::string& name, const CompoundValues& values) {
    if (pd.CompoundCount >= kMaxCompounds) return false;
    set_compound(pd, pd.CompoundCount + 1, name, values);
    ++pd.CompoundCount;
    return true;
}

void delete_compound(ProjectData& pd, int c) {
    for (int j = c; j < pd.CompoundCount; ++j) set_compound(pd, j, pd.CompoundName(j + 1), compound_values(pd, j + 1));
    --pd.CompoundCount;
}

TakenCompounds take_compounds(ProjectData& pd, std::vector<int> selected) {
    if (pd.ProjectFile.empty()) {
        // A project without a file yet gets these names, without a folder.
        pd.ProjectFile = "input.dat";
        pd.LayerFile = "layers.dat";
    }
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    TakenCompounds result;
    for (const int c : selected) {
        if (c < 1 || c > pd.CompoundCount || is_constituent(pd, pd.CompoundName(c))) continue;
        if (pd.NumContaminants >= kMaxConstituents) {
            ++result.left_out;
            continue;
        }
        const int k = ++pd.NumContaminants;
        pd.SelectedCompound = static_cast<int16_t>(c);
        pd.ChemName(k) = pd.CompoundName(c);
        pd.MW(k) = pd.DbMw(c);
        pd.Kow(k) = pd.DbKow(c);
        pd.HLC(k) = pd.DbHLC(c);
        pd.MolecularDiffusivity(k) = pd.DbDm(c);
        pd.ProjectChanged = true;
        ++result.taken;
    }
    return result;
}

}  // namespace sedtrace
