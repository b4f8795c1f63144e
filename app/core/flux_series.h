// One loading series of one constituent: pairs of a time (years) and a flux.
// The project keeps one series of each kind per constituent slot
// (WaterFlux, AirFlux, GroundWaterFlux); the three kinds behave alike.
//
//   * Time and Flux are two independent 0-based arrays; each grows only when
//     one of its own elements is written (new elements hold 0).
//   * Count is the highest index written + 1 (by either array), 0 when empty.
//   * Writing never fails visibly: a text that is not a number is not stored
//     (the element keeps its value), while Count has already grown; at an
//     index outside 0..32766 nothing is stored.
//   * Reading an index the array does not have raises error 9; callers read
//     only 0..Count-1. A new series has no elements at all; Clear leaves one
//     element 0 holding 0 in each array.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace sedtrace {

class FluxSeries {
public:
    double Time(long i) const;
    double Flux(long i) const;
    void LetTime(long i, double value);
    void LetTime(long i, std::string_view value);  // stored when it converts to a number
    void LetFlux(long i, double value);
    void LetFlux(long i, std::string_view value);
    int16_t Count() const { return m_count; }
    void Clear();

private:
    // Grows `values` to index i and the count past it; false when i cannot be
    // stored (the store is then skipped).
    bool make_room(std::vector<double>& values, long i);

    int16_t m_count = 0;
    std::vector<double> m_times, m_fluxes;
};

using WaterFluxData = FluxSeries;
using AirFluxData = FluxSeries;
using GroundWaterFluxData = FluxSeries;

}  // namespace sedtrace
