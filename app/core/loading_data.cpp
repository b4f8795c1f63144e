#include "app/core/loading_data.h"

#include <algorithm>
#include <cctype>

#include "platform/basic/text_trim.h"

namespace sedtrace {
namespace {

// A name as names are compared: blanks trimmed at both ends, upper case.
std::string comparable_name(std::string_view name) {
    std::string text(basic::trim_blanks(name));
    for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return text;
}

std::optional<double> element(double (FluxSeries::*read)(long) const, const FluxSeries& series, long i) {
    std::optional<double> value;
    (void)basic::run_guarded([&] { value = (series.*read)(i); });
    return value;
}

}  // namespace

LoadingRows series_rows(const FluxSeries& series) {
    LoadingRows rows;
    for (long k = 0; k < series.Count(); ++k)
        rows.push_back({element(&FluxSeries::Time, series, k), element(&FluxSeries::Flux, series, k)});
    return rows;
}

std::optional<std::size_t> first_incomplete_row(const LoadingRows& rows) {
    const auto it = std::find_if(rows.begin(), rows.end(), [](const LoadingRow& r) { return !r[0] || !r[1]; });
    if (it == rows.end()) return std::nullopt;
    return static_cast<std::size_t>(it - rows.begin());
}

void store_series_rows(FluxSeries& series, const LoadingRows& rows) {
    series.Clear();
    for (std::size_t k = 0; k < rows.size(); ++k) {
        series.LetTime(static_cast<long>(k), rows[k][0].value_or(0));
        series.LetFlux(static_cast<long>(k), rows[k][1].value_or(0));
    }
}

LoadingBlock read_loading_block(basic::InputFile& in, std::string_view constituent) {
    LoadingBlock block;
    const std::string wanted = comparable_name(constituent);
    block.status = basic::run_guarded([&] {
        // A file ending in blank lines ends where its last block does.
        while (!in.rest_is_blank()) {
            const std::string name = in.input_item();
            (void)in.input_item();
            const int16_t count = in.input_int16();
            const bool match = comparable_name(name) == wanted;
            for (int16_t k = 0; k < count; ++k) {
                // Times are read whole, fractions and all (0.5 stays 0.5).
                const double time = in.input_number();
                const double flux = in.input_number();
                if (match) block.rows.push_back({time, flux});
            }
            if (match) return;
        }
    });
    return block;
}

LoadingBlock read_loading_block(const std::string& path, std::string_view constituent) {
    LoadingBlock block;
    const basic::Status opened = basic::run_guarded([&] {
        basic::InputFile in(path);
        block = read_loading_block(in, constituent);
    });
    if (!opened) block.status = opened;
    return block;
}

}  // namespace sedtrace
