#include "engine/flux_file.h"

#include <algorithm>
#include <numeric>

#include "engine/input_text.h"

namespace sdv {

FluxSeries::FluxSeries(std::vector<double> time, std::vector<double> flux) {
    std::vector<size_t> order(time.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return time[a] < time[b]; });
    m_time.reserve(order.size());
    m_flux.reserve(order.size());
    for (size_t k : order) {
        m_time.push_back(time[k]);
        m_flux.push_back(flux[k]);
    }
}

double FluxSeries::at(double t) const {
    if (m_time.empty()) return 0.0;
    if (t >= m_time.back()) return m_flux.back();
    if (t < m_time.front()) return m_flux.front();
    // The last point at or before t; the next one lies strictly after t.
    const size_t j = static_cast<size_t>(std::upper_bound(m_time.begin(), m_time.end(), t) - m_time.begin()) - 1;
    const double w = (t - m_time[j]) / (m_time[j + 1] - m_time[j]);
    return m_flux[j] + w * (m_flux[j + 1] - m_flux[j]);
}

double FluxSeries::before(double t) const {
    if (m_time.empty()) return 0.0;
    if (t <= m_time.front()) return m_flux.front();
    if (t > m_time.back()) return m_flux.back();
    // The last point strictly before t; the next one lies at or after t.
    const size_t j = static_cast<size_t>(std::lower_bound(m_time.begin(), m_time.end(), t) - m_time.begin()) - 1;
    const double w = (t - m_time[j]) / (m_time[j + 1] - m_time[j]);
    return m_flux[j] + w * (m_flux[j + 1] - m_flux[j]);
}

namespace {

// Fields of a comma-separated record; a field in double quotes may hold commas.
bool split_record(std::string_view line, std::vector<std::string_view>& fields) {
    fields.clear();
    size_t i = 0;
    while (true) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        size_t end = i;
        if (i < line.size() && line[i] == '"') {
            const auto close = line.find('"', i + 1);
            if (close == std::string_view::npos) return false;
            start = i + 1;
            end = close;
            i = close + 1;
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
            if (i < line.size() && line[i] != ',') return false;
            fields.push_back(line.substr(start, end - start));
        } else {
            const auto comma = line.find(',', i);
            end = comma == std::string_view::npos ? line.size() : comma;
            fields.push_back(trim_blanks(line.substr(start, end - start)));
            i = end;
        }
        if (i >= line.size()) return true;
        ++i;  // the comma
    }
}

}  // namespace

Outcome<FluxFile> parse_flux(std::string_view content, std::string_view label) {
    const auto lines = split_lines(content);
    const std::string file(label);
    std::vector<std::string_view> fields;
    if (lines.empty()) return fail(file + " is empty");
    if (!split_record(lines[0], fields) || fields.size() != 3)
        return fail(file + " head record " + quote_for_message(lines[0]) + " is not \"name\",\"CAS\",count");
    const auto count = parse_whole_number(fields[2]);
    if (!count || *count < 0)
        return fail(file + " head record count " + quote_for_message(fields[2]) + " is not a count");

    FluxFile result;
    result.name = std::string(fields[0]);
    result.cas = std::string(fields[1]);
    if (static_cast<unsigned long long>(*count) > lines.size() - 1)
        return fail(file + " promises " + std::to_string(*count) + " records but holds fewer");
    std::vector<double> time;
    std::vector<double> flux;
    time.reserve(static_cast<size_t>(*count));
    flux.reserve(static_cast<size_t>(*count));
    size_t i = 1;
    for (; i <= static_cast<size_t>(*count); ++i) {
        std::optional<double> t;
        std::optional<double> f;
        if (split_record(lines[i], fields) && fields.size() == 2) {
            t = parse_number(fields[0]);
            f = parse_number(fields[1]);
        }
        if (!t || !f)
            return fail(file + " line " + std::to_string(i + 1) + " " + quote_for_message(lines[i]) +
                        " is not a record time,flux");
        time.push_back(*t);
        flux.push_back(*f);
    }
    for (; i < lines.size(); ++i) {
        if (!trim_blanks(lines[i]).empty())
            return fail(file + " holds more records than its count " + std::to_string(*count));
    }
    result.series = FluxSeries(std::move(time), std::move(flux));
    return result;
}

}  // namespace sdv
