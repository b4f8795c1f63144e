// Host framework files as the host writes them, for the tests: sections of
// eleven-field records (name, the host's counts and element numbers, units,
// value), a module list, locations, a chemical table, and a whole global
// input data file around the program's own records of a project.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/project_data.h"
#include "app/host/gid_records.h"
#include "tests/support/sample_projects.h"
#include "tests/support/temp_dir.h"

namespace test_support::host {

inline std::string q(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A host record: name, field 3 (the host's element number), field 4, value.
inline std::string rec(std::string_view name, const std::string& value, int f3 = 1, int f4 = 0) {
    return q(name) + ",1," + std::to_string(f3) + "," + std::to_string(f4) + ",0,0,0,0,\"n/a\",\"n/a\"," + value +
           "\r\n";
}

inline std::string section(std::string_view name, std::initializer_list<std::string> records) {
    std::string text = q(name) + "," + std::to_string(records.size()) + "\r\n";
    for (const std::string& r : records) text += r;
    return text;
}

// The program's own section (named by its module identity) holding the records of pd.
inline std::string own_section(sedtrace::ProjectData& pd, std::string_view module) {
    const std::string records = sedtrace::gid_own_records(pd);
    int count = 0;
    for (const char c : records) count += c == '\n';
    return q(module) + "," + std::to_string(count) + "\r\n" + records;
}

// A module list naming CHEMSRC as the module's constituent source.
inline std::string module_list(std::string_view module) {
    return section("csm", {rec("modid", q(module)), rec("modsrcid", q("CHEMSRC")), rec("modsrctype", q("con"))});
}

inline std::string locations(std::string_view module) {
    return section("fui", {rec("rivname", q(module)), rec("rivx", "10"), rec("rivy", "20"), rec("rivz", "0")});
}

// The chemical table of CHEMSRC with the given names (numbered from 1).
template <class Names>
std::string chemical_table(const Names& names) {
    std::string records;
    int j = 0;
    for (const auto& name : names) {
        ++j;
        records += rec("FSCNAME", q(name), j) + rec("FSCASID", q("CAS-" + std::to_string(j)), j) +
                   rec("CLWM", std::to_string(100 + j), j) + rec("CLHLC", "1E-03", j) +
                   rec("CLKOW", std::to_string(1000 * j), j) + rec("CLDCWAT", "7.5E-06", j);
    }
    int count = 1;
    for (const char c : records) count += c == '\n';
    return q("CHEMSRC") + "," + std::to_string(count) + "\r\n" + rec("NUMCON", std::to_string(j)) + records;
}
inline std::string chemicals(std::initializer_list<const char*> names) { return chemical_table(names); }

// A complete global input data file for the module: the module list, the
// program's own records of pd, the chemical table of pd's constituents and
// the locations.
inline std::string complete_gid(sedtrace::ProjectData& pd, std::string_view module) {
    std::vector<std::string> names;
    for (int i = 1; i <= pd.NumContaminants; ++i) {
        std::string name = pd.ChemName(i);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        names.push_back(name);
    }
    return module_list(module) + own_section(pd, module) + chemical_table(names) + locations(module);
}

// Writes base + ".gid" for the lake as a host run in the same folder holds it
// (module MOD7): complete, or only the program's own records (readable but
// incomplete). extra_module_records go into the module list after the
// module's constituent source, e.g. water-flux and air-deposition sources.
// adjust changes the lake before it is written.
inline void write_lake_gid(const std::string& base, bool complete, const std::string& extra_module_records = "",
                           const std::function<void(sedtrace::ProjectData&)>& adjust = nullptr) {
    auto lake = new_project();
    fill_host_project(*lake, base.substr(0, base.find_last_of('/')));
    if (adjust) adjust(*lake);
    std::string text = own_section(*lake, "MOD7");
    if (complete) {
        std::string modules = module_list("MOD7");
        if (!extra_module_records.empty()) {
            int count = 0;
            for (const char c : extra_module_records) count += c == '\n';
            modules = q("csm") + "," + std::to_string(3 + count) + modules.substr(modules.find("\r\n")) +
                      extra_module_records;
        }
        text = complete_gid(*lake, "MOD7");
        text.replace(0, module_list("MOD7").size(), modules);
    }
    write_bytes(base + ".gid", text);
}

// Lines as the host writes them, each ended by CR LF.
inline std::string crlf(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (const std::string_view line : lines) (text += line) += "\r\n";
    return text;
}

// A module block of a loading file (.wff, .ato): the module's identity and
// the number of its lines, then the lines (text ends with CR LF).
inline std::string module_block(std::string_view module, const std::string& text) {
    int count = 0;
    for (const char c : text) count += c == '\n';
    return q(module) + "," + std::to_string(count) + "\r\n" + text;
}

}  // namespace test_support::host
