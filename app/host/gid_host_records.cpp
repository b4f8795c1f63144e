#include "app/host/gid_host_records.h"

#include "app/core/constituent_data.h"
#include "app/core/references/keyed_collection.h"
#include "app/core/references/reference_links.h"
#include "app/host/gid_items.h"
#include "platform/basic/number_parse.h"
#include "platform/basic/run_error.h"
#include "platform/basic/text_trim.h"

namespace sedtrace {
namespace {

std::string upper_ascii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

bool is_lower_trimmed(std::string_view name, std::string_view expected) {
    return fold_key(basic::trim_blanks(name)) == expected;
}

bool is_lower(std::string_view name, std::string_view expected) { return fold_key(name) == expected; }

// Names from the compound database are blank-filled to 20 characters.
std::string_view without_trailing_blanks(std::string_view name) {
    const std::size_t last = name.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : name.substr(0, last + 1);
}

bool same_chemical(std::string_view a, std::string_view b) {
    return without_trailing_blanks(a) == without_trailing_blanks(b);
}

void add_sink(ProjectData& pd, std::string_view id) {
    const int16_t count = pd.SinkModuleCount;
    if (count == INT16_MAX) basic::raise_error(basic::kOverflow);
    pd.SinkModuleIDs.redim_preserve(count);
    pd.SinkModuleIDs(count) = std::string(id);
    pd.SinkModuleCount = static_cast<int16_t>(count + 1);
}

void read_source_type(ProjectData& pd, GidReading& r, std::string_view type) {
    const std::string kind = fold_key(basic::trim_blanks(type));
    if (kind == "con") {
        r.constituent_source = r.current_source;
    } else if (kind == "wff") {
        pd.WaterFluxSource = r.current_source;
        pd.WaterFluxFile = r.base + ".wff";
    } else if (kind == "ato") {
        pd.AirFluxSource = r.current_source;
        pd.AirFluxFile = r.base + ".ato";
    }
}

bool is_recorded_sink(std::string_view id) {
    const std::string prefix = fold_key(basic::trim_blanks(id.substr(0, 3)));
    return prefix != "sen" && prefix != "cpt";
}

}  // namespace

void read_module_record(ProjectData& pd, GidReading& r, std::string_view name, std::string_view value) {
    // The first test that holds decides.
    if (is_lower_trimmed(name, "modid") && value == r.module_id) {
        r.own_module = true;
    } else if (is_lower_trimmed(name, "modstate") && r.own_module) {
        (void)basic::parse_int16(value).value();
    } else if (is_lower_trimmed(name, "modlocx") && r.own_module) {
        pd.ModLocX = std::string(value);
    } else if (is_lower_trimmed(name, "modlocy") && r.own_module) {
        pd.ModLocY = std::string(value);
    } else if (is_lower(name, "modsrcid") && r.own_module) {
        r.source_seen = true;
        r.current_source = std::string(value);
    } else if (is_lower(name, "modsrctype") && r.own_module && r.source_seen) {
        read_source_type(pd, r, value);
    } else if (is_lower_trimmed(name, "modsinkid") && r.own_module && is_recorded_sink(value)) {
        add_sink(pd, value);
    } else if (is_lower(name, "modid")) {
        r.own_module = value == r.module_id;
    }
}

void read_location_record(ProjectData& pd, GidReading& r, std::string_view name, std::string_view value) {
    const std::string lower = fold_key(name);
    if (lower == "conname") {
        r.constituent_source = std::string(value);
    } else if (lower == "rivname" && value == r.module_id) {
        r.local_river = true;
    } else if (lower == "rivx" && r.local_river) {
        pd.RivX = basic::parse_number(value).value();
    } else if (lower == "rivy" && r.local_river) {
        pd.RivY = basic::parse_number(value).value();
    } else if (lower == "rivz" && r.local_river) {
        pd.RivZ = basic::parse_number(value).value();
        r.local_river = false;
    }
}

void ParseGidChemRecord(ProjectData& pd, const GidRecord& record) {
    static const struct {
        const char* name;
        PerConstituent<std::string> ProjectData::*text;
        PerConstituent<double> ProjectData::*number;
    } kChemicalRecords[] = {
        {"FSCASID", &ProjectData::GidCASID, nullptr}, {"FSCNAME", &ProjectData::GidChemName, nullptr},
        {"CLWM", nullptr, &ProjectData::GidMW},       {"CLHLC", nullptr, &ProjectData::GidHLC},
        {"CLKOW", nullptr, &ProjectData::GidKow},     {"CLDCWAT", nullptr, &ProjectData::GidDiffCoeffWater},
    };
    const std::string name = upper_ascii(record.name());
    if (name == "NUMCON") {
        const int16_t count = basic::parse_int16(record.value()).value();
        if (count < 0 || count > kMaxConstituents) basic::raise_error(basic::kSubscriptOutOfRange);
        pd.GidNumCon = count;
        return;
    }
    if (gid_int16(record.index(4)) != 0) return;
    for (const auto& r : kChemicalRecords) {
        if (name != r.name) continue;
        const int16_t j = gid_int16(record.index(3));  // the chemical's number
        if (r.text) {
            (pd.*r.text)(j) = std::string(record.value());
        } else {
            double& slot = (pd.*r.number)(j);
            slot = basic::parse_number(record.value()).value();
        }
        return;
    }
}

void reconcile_constituents(ProjectData& pd) {
    for (int i = 1; i <= pd.NumContaminants;) {
        int found = 0;
        for (int j = 1; j <= pd.GidNumCon && found == 0; ++j) {
            if (same_chemical(pd.GidChemName(j), pd.ChemName(i))) found = j;
        }
        if (found != 0) {
            pd.ChemCASID(i) = pd.GidCASID(found);
            ++i;
            continue;
        }
        // The next constituent moves into place i and is looked at next.
        const basic::Status removed = RemoveConstituent(pd, i);
        if (!removed) basic::raise_error(removed.error());
        RemoveConstituentRefs(static_cast<int16_t>(i));
    }
    if (pd.GidNumCon <= pd.NumContaminants) return;
    for (int j = 1; j <= pd.GidNumCon; ++j) {
        bool present = false;
        for (int i = 1; i <= pd.NumContaminants && !present; ++i)
            present = same_chemical(pd.ChemName(i), pd.GidChemName(j));
        if (present) continue;
        if (pd.NumContaminants >= kMaxConstituents) basic::raise_error(basic::kSubscriptOutOfRange);
        const int n = ++pd.NumContaminants;
        pd.ChemName(n) = pd.GidChemName(j);
        pd.ChemCASID(n) = pd.GidCASID(j);
        pd.MW(n) = pd.GidMW(j);
        pd.HLC(n) = pd.GidHLC(j);
        pd.Kow(n) = pd.GidKow(j);
        pd.NumVarIC(n) = 0;
        pd.MolecularDiffusivity(n) = pd.GidDiffCoeffWater(j);  // the host's diffusion coefficient in water
    }
}

}  // namespace sedtrace
