#include "app/host/ato_file.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "app/core/morphometry.h"
#include "app/core/references/keyed_collection.h"
#include "app/host/deposition.h"
#include "app/host/gid_items.h"
#include "app/host/gid_records.h"
#include "app/host/host_failure.h"
#include "app/host/host_lines.h"
#include "platform/basic/input_file.h"
#include "platform/basic/number_parse.h"
#include "platform/basic/text_trim.h"

namespace sedtrace {
namespace {

constexpr double kMetresPerKilometre = 1000;

bool is_fui(std::string_view name) { return fold_key(basic::trim_blanks(name)) == "fui"; }

// The layout of one set of fields.
struct SetLayout {
    bool grid = false;
    bool cartesian = false;
};

class AtoWalk {
public:
    AtoWalk(ProjectData& pd, basic::InputFile& in, const std::string& source)
        : m_pd(pd), m_in(in), m_source(source), m_square(water_body_square(pd)) {}

    // A later block of the same module is never read.
    void read() {
        if (find_module_block(m_in, m_source)) read_block();
    }

private:
    void read_block() {
        skip_lines(m_in, count_of(m_in.line_input()));
        const int16_t sets = count_of(m_in.line_input());
        for (int16_t s = 0; s < sets; ++s) read_set();
    }

    void read_set() {
        const std::string chemicals_line = m_in.line_input();
        const int16_t chemicals = count_of(item_at(split_items(chemicals_line), 0));
        for (int16_t k = 0; k < chemicals; ++k) {
            (void)m_in.input_item();
            (void)m_in.input_number();
            (void)m_in.input_item();
            (void)m_in.input_number();
            (void)m_in.input_item();
        }
        const std::string header_line = line_after_blank(m_in);
        const std::vector<std::string_view> header = split_items(header_line);
        const std::string kind = fold_key(unquoted(item_at(header, 1)));
        SetLayout layout;
        layout.grid = fold_key(unquoted(item_at(header, 2))) == "grid";
        layout.cartesian = kind == "cartesian";
        const int16_t entries = count_of(item_at(header, 3));
        for (int16_t e = 0; e < entries; ++e) read_entry(layout);
    }

    void read_entry(const SetLayout& layout) {
        const std::string entry_line = m_in.line_input();
        const std::vector<std::string_view> entry = split_items(entry_line);
        const std::string cas = unquoted(item_at(entry, 1));
        const int16_t steps = count_of(item_at(entry, 2));
        const int16_t further_sets = count_of(item_at(entry, 3));
        AirFluxData* series = nullptr;
        for (int c = 1; c <= m_pd.NumContaminants && !series; ++c) {
            if (m_pd.ChemCASID(c) == cas) series = &m_pd.AirFlux(c);
        }
        if (series) series->Clear();
        for (int16_t t = 0; t < steps; ++t) {
            const std::string time_line = m_in.line_input();
            const std::vector<std::string_view> step = split_items(time_line);
            const double time = number_of(item_at(step, 0));
            const int16_t quantities = count_of(item_at(step, 2));
            double sum = 0;
            for (int16_t q = 0; q < quantities; ++q) sum += read_quantity(layout, series != nullptr);
            if (series) {
                series->LetTime(t, time);
                series->LetFlux(t, sum);
            }
        }
        for (int16_t u = 0; u < further_sets; ++u) {
            (void)m_in.line_input();
            for (int16_t t = 0; t < steps; ++t) {
                (void)m_in.input_number();
                (void)m_in.input_item();
                const int16_t quantities = read_count(m_in);
                for (int16_t q = 0; q < quantities; ++q) (void)read_quantity(layout, false);
            }
        }
    }

    // One quantity record; its mean over the water body when it is the
    // deposition rate and wanted, else 0.
    double read_quantity(const SetLayout& layout, bool wanted) {
        const std::string name = m_in.input_item();
        for (int k = 0; k < 3; ++k) (void)m_in.input_item();
        (void)m_in.input_int16();
        (void)m_in.input_item();
        const int16_t rows = layout.grid ? read_count(m_in) : m_in.input_int16();
        (void)m_in.input_item();
        const bool used = wanted && fold_key(name) == "deposition rate";

        if (layout.grid) {
            const std::string axis_line = line_after_blank(m_in);
            std::vector<std::string> lines(static_cast<std::size_t>(rows));
            for (std::string& line : lines) line = m_in.line_input();
            if (!used) return 0;
            const std::vector<std::string_view> axis = split_items(axis_line);
            std::vector<std::vector<std::string_view>> grid;
            grid.reserve(lines.size());
            for (const std::string& line : lines) grid.push_back(split_items(line));
            return (layout.cartesian ? CartesianDepositionOverWaterBody(m_square, axis, grid)
                                     : DepositionOverWaterBody(m_square, axis, grid))
                .value();
        }
        const std::string x_line = line_after_blank(m_in);
        const std::string y_line = m_in.line_input();
        (void)m_in.input_int16();
        const std::string values_line = m_in.line_input();
        if (!used) return 0;
        return PointDepositionOverWaterBody(m_square, split_items(x_line), split_items(y_line),
                                            split_items(values_line))
            .value();
    }

    ProjectData& m_pd;
    basic::InputFile& m_in;
    const std::string& m_source;
    const WaterBodySquare m_square;
};

// The water body in metres from the air source, and its square.
void move_water_body(ProjectData& pd, const std::array<double, 3>& source) {
    const double area = effective_water_area(pd);
    if (area < 0) basic::raise_error(basic::kInvalidProcedureCall);
    const double side = std::sqrt(area);
    pd.RivX = (pd.RivX - source[0]) * kMetresPerKilometre;
    pd.RivY = (pd.RivY - source[1]) * kMetresPerKilometre;
    pd.RivZ = (pd.RivZ - source[2]) * kMetresPerKilometre;
    pd.RivXFar = side + pd.RivX;
    pd.RivYFar = pd.RivY - side;
}

// Passes over n lines of a .gid from the reader's position.
void skip_gid_lines(GidItems& items, std::string_view text, int32_t n) {
    std::size_t pos = items.position();
    for (int32_t k = 0; k < n; ++k) {
        if (pos >= text.size()) basic::raise_error(basic::kInputPastEndOfFile);
        pos = text.find_first_of("\r\n", pos);
        if (pos == std::string_view::npos) {
            pos = text.size();
        } else {
            pos += text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
        }
    }
    items.seek(pos);
}

// The location of the module in CmdArgs(0) + ".gid".
basic::Result<std::array<double, 3>> source_location(const ProjectData& pd, const std::string& identity) {
    if (pd.CmdArgs.upper() < 0) return basic::RunError::of(basic::kSubscriptOutOfRange);
    std::unique_ptr<basic::InputFile> gid;
    const basic::Status opened =
        basic::run_guarded([&] { gid = std::make_unique<basic::InputFile>(pd.CmdArgs(0) + ".gid"); });
    if (!opened) return opened.error();
    return read_module_location(gid->text(), identity);
}

}  // namespace

basic::Result<std::array<double, 3>> read_module_location(std::string_view gid_text, const std::string& identity) {
    std::array<double, 3> location{0, 0, 0};
    const basic::Status st = basic::run_guarded([&] {
        GidItems items(gid_text);
        // The key is compared in lower case, so the identity's letters are too.
        const std::string name_key = fold_key(identity.substr(0, 3)) + "name";
        std::optional<std::string> prefix;
        GidRecord record;
        while (!items.at_end()) {
            const std::string_view section = items.text_item();
            const int32_t count = items.int32_item();
            if (count < 0) basic::raise_error(basic::kSubscriptOutOfRange);
            if (!is_fui(section)) {
                skip_gid_lines(items, gid_text, count);
                continue;
            }
            // Bounded by the section's count, so a section without the z
            // record never reads the next header as a record.
            for (int32_t k = 0; k < count; ++k) {
                items.record(record.fields);
                const std::string key = fold_key(record.name());
                if (record.value() == identity && key == name_key) {
                    prefix = key.substr(0, 3);
                } else if (prefix && key.size() == 4 && key.compare(0, 3, *prefix) == 0) {
                    const std::size_t axis = std::string_view("xyz").find(key[3]);
                    if (axis == std::string_view::npos) continue;
                    location[axis] = basic::parse_number(record.value()).value();
                    if (axis == 2) return;
                }
            }
        }
    });
    if (!st) return st.error();
    return location;
}

std::array<double, 3> ReadModuleLocation(ProjectData& pd, const std::string& identity) {
    const basic::Result<std::array<double, 3>> location = source_location(pd, identity);
    if (!location) end_host_run(pd, location.status());
    return location.value();
}

basic::Status read_ato_text(ProjectData& pd, std::string text, const std::string& sourceId) {
    return basic::run_guarded([&] {
        basic::InputFile in = basic::InputFile::from_text(std::move(text));
        AtoWalk(pd, in, sourceId).read();
    });
}

basic::Status read_ato_file(ProjectData& pd, const std::string& base, const std::string& sourceId) {
    return basic::run_guarded([&] {
        move_water_body(pd, source_location(pd, sourceId).value());
        std::error_code ec;
        std::filesystem::remove(base + ".afx", ec);
        if (ec) basic::raise_error(basic::kPermissionDenied);
        basic::InputFile in(base + ".ato");
        AtoWalk(pd, in, sourceId).read();
    });
}

void ReadAtoFile(ProjectData& pd, const std::string& base, const std::string& sourceId) {
    const basic::Status st = read_ato_file(pd, base, sourceId);
    if (!st) end_host_run(pd, st);
}

}  // namespace sedtrace
