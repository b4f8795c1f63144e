#include "app/core/flux_series.h"

#include "platform/basic/number_parse.h"
#include "platform/basic/run_error.h"

namespace sedtrace {
namespace {

double element(const std::vector<double>& values, long i) {
    if (i < 0 || i >= static_cast<long>(values.size())) basic::raise_error(basic::kSubscriptOutOfRange);
    return values[static_cast<std::size_t>(i)];
}

}  // namespace

double FluxSeries::Time(long i) const { return element(m_times, i); }
double FluxSeries::Flux(long i) const { return element(m_fluxes, i); }

bool FluxSeries::make_room(std::vector<double>& values, long i) {
    // The index is a 16-bit integer: a negative one cannot size the array,
    // and the count cannot pass 32767.
    if (i < 0 || i > 32767) return false;
    if (static_cast<long>(values.size()) <= i) values.resize(static_cast<std::size_t>(i) + 1, 0.0);
    if (i > m_count - 1) {
        if (i + 1 > 32767) return false;
        m_count = static_cast<int16_t>(i + 1);
    }
    return true;
}

void FluxSeries::LetTime(long i, double value) {
    if (make_room(m_times, i)) m_times[static_cast<std::size_t>(i)] = value;
}

void FluxSeries::LetTime(long i, std::string_view value) {
    if (!make_room(m_times, i)) return;
    const basic::Result<double> number = basic::parse_number(value);
    if (number) m_times[static_cast<std::size_t>(i)] = number.value();
}

void FluxSeries::LetFlux(long i, double value) {
    if (make_room(m_fluxes, i)) m_fluxes[static_cast<std::size_t>(i)] = value;
}

void FluxSeries::LetFlux(long i, std::string_view value) {
    if (!make_room(m_fluxes, i)) return;
    const basic::Result<double> number = basic::parse_number(value);
    if (number) m_fluxes[static_cast<std::size_t>(i)] = number.value();
}

void FluxSeries::Clear() {
    m_count = 0;
    m_times.assign(1, 0.0);
    m_fluxes.assign(1, 0.0);
}

}  // namespace sedtrace
