#include "app/host/gid_file.h"

#include <cstddef>
#include <memory>
#include <vector>

#include "app/core/format_change.h"
#include "app/core/references/keyed_collection.h"
#include "app/host/gid_host_records.h"
#include "app/host/gid_items.h"
#include "app/host/gid_records.h"
#include "app/host/host_failure.h"
#include "platform/basic/input_file.h"
#include "platform/basic/output_file.h"
#include "platform/basic/text_trim.h"

namespace sedtrace {
namespace {

constexpr int kMaxPasses = 10;
constexpr double kDefaultSpecificGravity = 2.65;

enum class Wanted { kNothing, kModules, kOwnRecords, kChemicals, kLocations };

struct Section {
    std::string_view name;
    int32_t count = 0;     // the host's sections may hold more than 32767 records
    std::size_t body = 0;  // position of its first record
};

class GidReader {
public:
    GidReader(ProjectData& pd, std::string_view text, const std::string& base, const std::string& module_id)
        : m_pd(pd), m_items(text) {
        m_reading.base = base;
        m_reading.module_id = module_id;
    }

    int16_t read() {
        for (int pass = 1; pass <= kMaxPasses && !all_found(); ++pass) {
            // A pass that takes no section changes nothing, so neither would the next.
            if (!read_pass()) break;
        }
        if (m_chemicals) reconcile_constituents(m_pd);
        if (!m_own_records) {
            m_pd.MixedSedParticleDen = kDefaultSpecificGravity;
            m_pd.DeepSedParticleDen = kDefaultSpecificGravity;
        }
        m_pd.SteadyInflow = false;
        if (GetVersionNumber(m_pd).value() < 4.3) {
            const basic::Status converted = ShowFormatChangeWarning(m_pd);
            if (!converted) basic::raise_error(converted.error());
        }
        return m_modules && m_chemicals && m_locations ? 1 : 0;
    }

private:
    bool all_found() const { return m_modules && m_own_records && m_chemicals && m_locations; }

    // Sections already passed over are remembered, so a later pass need not
    // read their records again: it would meet the same items and fail where
    // this one did.
    bool read_pass() {
        for (std::size_t s = 0;; ++s) {
            Section section;
            if (s < m_sections.size()) {
                section = m_sections[s];
            } else {
                m_items.seek(m_scanned_to);
                if (m_items.at_end()) return false;
                section.name = m_items.text_item();
                section.count = m_items.int32_item();
                section.body = m_items.position();
            }
            const Wanted wanted = wanted_section(section.name);
            const bool known = s < m_sections.size();
            if (wanted == Wanted::kNothing && known) continue;
            m_items.seek(section.body);
            GidRecord record;
            for (int32_t k = 0; k < section.count; ++k) {
                m_items.record(record.fields);
                take(wanted, record);
            }
            if (!known) {
                m_sections.push_back(section);
                m_scanned_to = m_items.position();
            }
            if (wanted != Wanted::kNothing) {
                mark_found(wanted);
                return true;
            }
        }
    }

    Wanted wanted_section(std::string_view name) const {
        const std::string_view trimmed = basic::trim_blanks(name);
        if (!m_modules && fold_key(trimmed) == "csm") return Wanted::kModules;
        if (!m_own_records && name == m_reading.module_id) return Wanted::kOwnRecords;
        if (!m_chemicals && trimmed == m_reading.constituent_source) return Wanted::kChemicals;
        if (!m_locations && fold_key(trimmed) == "fui") return Wanted::kLocations;
        return Wanted::kNothing;
    }

    void take(Wanted wanted, const GidRecord& record) {
        switch (wanted) {
            case Wanted::kNothing: break;
            case Wanted::kModules: read_module_record(m_pd, m_reading, record.name(), record.value()); break;
            case Wanted::kOwnRecords: ParseGidRecord(m_pd, record); break;
            case Wanted::kChemicals: ParseGidChemRecord(m_pd, record); break;
            case Wanted::kLocations: read_location_record(m_pd, m_reading, record.name(), record.value()); break;
        }
    }

    void mark_found(Wanted wanted) {
        switch (wanted) {
            case Wanted::kNothing: break;
            case Wanted::kModules: m_modules = true; break;
            case Wanted::kOwnRecords: m_own_records = true; break;
            case Wanted::kChemicals: m_chemicals = true; break;
            case Wanted::kLocations: m_locations = true; break;
        }
    }

    ProjectData& m_pd;
    GidItems m_items;
    GidReading m_reading;
    std::vector<Section> m_sections;
    std::size_t m_scanned_to = 0;
    bool m_modules = false, m_own_records = false, m_chemicals = false, m_locations = false;
};

}  // namespace

basic::Result<int16_t> read_gid_text(ProjectData& pd, std::string_view text, const std::string& base,
                                     const std::string& module_id) {
    int16_t complete = 0;
    const basic::Status st = basic::run_guarded([&] { complete = GidReader(pd, text, base, module_id).read(); });
    if (!st) return st.error();
    return complete;
}

basic::Result<int16_t> read_gid_file(ProjectData& pd, const std::string& base, const std::string& module_id) {
    std::unique_ptr<basic::InputFile> file;
    const basic::Status opened = basic::run_guarded([&] { file = std::make_unique<basic::InputFile>(base + ".gid"); });
    if (!opened) return opened.error();
    return read_gid_text(pd, file->text(), base, module_id);
}

basic::Status write_gid_file(ProjectData& pd, const std::string& path) {
    std::string text;
    basic::Status st = basic::run_guarded([&] { text = gid_own_records(pd); });
    if (st) st = basic::write_file_replacing(path, text);
    if (!st) return st;
    pd.ProjectChanged = false;
    pd.ModelParametersChanged = false;
    return st;
}

int16_t ReadGidFile(ProjectData& pd, const std::string& base) {
    // Without its identity the module cannot find its records.
    if (pd.CmdArgs.upper() < 4 || pd.CmdArgs(4).empty())
        end_host_run(pd, basic::Status::failure(basic::kSubscriptOutOfRange));
    const basic::Result<int16_t> complete = read_gid_file(pd, base, pd.CmdArgs(4));
    if (!complete) end_host_run(pd, complete.status());
    return complete.value();
}

bool WriteGidFile(ProjectData& pd) {
    basic::Status st = basic::Status::failure(basic::kSubscriptOutOfRange);
    if (pd.CmdArgs.upper() >= 1) st = write_gid_file(pd, pd.CmdArgs(1) + ".gid");
    if (!st) end_host_run(pd, st);
    return true;
}

}  // namespace sedtrace
