#include <cmath>
#include <vector>

#include "app/core/references/keyed_collection.h"
#include "app/host/host_failure.h"
#include "app/host/host_lines.h"
#include "app/host/wff_file.h"
#include "platform/basic/input_file.h"
#include "platform/basic/text_trim.h"

namespace sedtrace {
namespace {

class WffWalk {
public:
    WffWalk(ProjectData& pd, basic::InputFile& in, const std::string& source, const std::string& module_id)
        : m_pd(pd), m_in(in), m_source(source), m_module(fold_key(module_id)) {}

    // A block without a location for this module leads on to the next.
    void read() {
        while (find_module_block(m_in, m_source)) {
            if (read_block()) return;
        }
    }

private:
    // True when a location of this module was read.
    bool read_block() {
        skip_lines(m_in, line_count());
        const int16_t locations = line_count();
        for (int16_t k = 0; k < locations; ++k) {
            const std::string line = m_in.line_input();
            const std::vector<std::string_view> fields = split_items(line);
            const std::string_view quoted = item_at(fields, 0);
            if (quoted.size() < 2) basic::raise_error(basic::kInvalidProcedureCall);
            const std::string name = fold_key(quoted.substr(1, quoted.size() - 2));
            const int16_t constituents = count_of(item_at(fields, 10));
            if (name == "all" || name == m_module) {
                read_location(constituents);
                return true;
            }
            skip_location(constituents);
        }
        return false;
    }

    // A line holding a count (its first item).
    int16_t line_count() {
        const std::string line = m_in.line_input();
        return count_of(item_at(split_items(line), 0));
    }

    void skip_flow() {
        const std::string line = m_in.line_input();
        skip_lines(m_in, count_of(item_at(split_items(line), 2)));
    }

    // A record line's count field (0-based).
    int16_t record_count(std::size_t field) {
        const std::string line = m_in.line_input();
        return count_of(item_at(split_items(line), field));
    }

    void skip_location(int16_t constituents) {
        skip_flow();
        for (int16_t c = 0; c < constituents; ++c) {
            const std::string line = m_in.line_input();
            const std::vector<std::string_view> fields = split_items(line);
            const int16_t n = count_of(item_at(fields, 4));
            const int16_t series = count_of(item_at(fields, 6));
            skip_lines(m_in, n);
            for (int16_t s = 0; s < series; ++s) skip_lines(m_in, record_count(4));
        }
    }

    void read_location(int16_t constituents) {
        skip_flow();  // the flow of the upstream module is not the water body's
        for (int16_t b = 0; b < constituents; ++b) {
            (void)m_in.input_item();
            const std::string cas = m_in.input_item();
            (void)m_in.input_item();
            (void)m_in.input_item();
            const int16_t n = read_count(m_in);
            const int16_t columns = m_in.input_int16();
            const int16_t series = read_count(m_in);
            WaterFluxData* target = nullptr;
            for (int c = 1; c <= m_pd.NumContaminants && !target; ++c) {
                if (m_pd.ChemCASID(c) == cas) target = &m_pd.WaterFlux(c);
            }
            if (target) target->Clear();
            for (int16_t p = 0; p < n; ++p) {
                const std::string line = m_in.line_input();
                if (target) store_point(*target, p, line, columns);
            }
            for (int16_t s = 0; s < series; ++s) {
                for (int k = 0; k < 4; ++k) (void)m_in.input_item();
                const int16_t m = read_count(m_in);
                (void)m_in.input_int16();
                (void)m_in.input_item();
                (void)m_in.input_item();
                skip_lines(m_in, m);
            }
        }
    }

    static void store_point(WaterFluxData& series, int16_t p, const std::string& line, int16_t columns) {
        const std::vector<std::string_view> fields = split_items(line);
        const double time = number_of(item_at(fields, 0));
        double flux = 0;
        if (columns > 1) {
            const std::string_view second = item_at(fields, 2);
            if (!basic::trim_blanks(second).empty()) flux = number_of(item_at(fields, 1)) + number_of(second);
        } else {
            flux = number_of(item_at(fields, 1));
        }
        if (!std::isfinite(flux)) basic::raise_error(basic::kOverflow);
        series.LetTime(p, time);
        series.LetFlux(p, flux);
    }

    ProjectData& m_pd;
    basic::InputFile& m_in;
    const std::string& m_source;
    const std::string m_module;
};

}  // namespace

basic::Status read_wff_text(ProjectData& pd, std::string text, const std::string& sourceId,
                            const std::string& module_id) {
    return basic::run_guarded([&] {
        basic::InputFile in = basic::InputFile::from_text(std::move(text));
        WffWalk(pd, in, sourceId, module_id).read();
    });
}

void ReadWffFile(ProjectData& pd, const std::string& base, const std::string& sourceId) {
    const basic::Status st = basic::run_guarded([&] {
        if (pd.CmdArgs.upper() < 4) basic::raise_error(basic::kSubscriptOutOfRange);
        basic::InputFile in(base + ".wff");
        WffWalk(pd, in, sourceId, pd.CmdArgs(4)).read();
    });
    if (!st) end_host_run(pd, st);
}

}  // namespace sedtrace
