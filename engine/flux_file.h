// input.afx / input.wfx: a loading series of the constituent.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/outcome.h"

namespace sdv {

// Points sorted by time (stable).  Between points the flux is linear in
// time; before the first and after the last time it holds the end value.
class FluxSeries {
public:
    FluxSeries() = default;
    FluxSeries(std::vector<double> time, std::vector<double> flux);

    double at(double t) const;
    // The limit from the left at t: differs from at(t) where two points share
    // the time t (a jump).
    double before(double t) const;
    size_t size() const { return m_time.size(); }
    const std::vector<double>& time() const { return m_time; }
    const std::vector<double>& flux() const { return m_flux; }

private:
    std::vector<double> m_time;
    std::vector<double> m_flux;
};

struct FluxFile {
    std::string name;
    std::string cas;
    FluxSeries series;
};

// Head record "name","CAS",count and count records t,f.  `label` names the
// file in failures.
Outcome<FluxFile> parse_flux(std::string_view content, std::string_view label);

}  // namespace sdv
