// What the profile animation shows: the deep-sediment concentration profile
// of one constituent at one stored profile time, as concentration against
// depth in one of four units:
//
//   1  mg/kg               C / ((1 - porosity) x specific gravity x 1e6),
//                          both taken at the point's depth
//   2  ug/m^3              C, rounded to three digits ("0.00E+00")
//   3  mg/L of sediment    C / 1000 / 1000
//   4  mg/L of pore water  the pore-water profile's value / 1000 / 1000
//
// (C per cubic metre of sediment as the profile files hold it.) The
// constituent is fixed when the animation is made, and every look-up into
// the profile arrays is checked: a time the profiles read do not hold gives
// a picture without points.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/project_data.h"

namespace sedtrace {

inline constexpr int kUnitMgPerKg = 1;
inline constexpr int kUnitUgPerM3 = 2;
inline constexpr int kUnitMgPerL = 3;
inline constexpr int kUnitPorewaterMgPerL = 4;

inline constexpr const char* kDepthAxisTitle = "Depth (m)";
// The concentration axis of a unit: its title and the number format of its
// labels ("" for the chart's own).
std::string concentration_axis_title(int unit);
std::string concentration_number_format(int unit);

// The picture of one time.
struct ProfilePicture {
    std::string title;              // the chart's title
    std::vector<double> values;     // plotted concentration of each point, from depth 0 down
    std::vector<double> depths;     // m
    std::string total_years, year;  // the captions of the page's two labels
};

class ProfileAnimation {
public:
    ProfileAnimation(ProjectData& pd, int16_t constituent, int unit);

    // Reads the constituent's profiles, the sediment's first, then the pore
    // water's: in view-output mode the bundle's copies (ProfileFileBase and
    // PwProfileFileBase become their names: "run.pro" -> "run.p03",
    // "run.d03"), else the engine's files in the project folder. The readers
    // report their own failures; a file that could not be opened gives its
    // profile no times, one that ends early the times read whole.
    void read_profiles();

    int16_t constituent() const { return m_constituent; }
    int unit() const { return m_unit; }
    // The stored times the unit's profile holds: 1..time_count().
    int16_t time_count() const;
    // The time shown first: the last one holding a value above 0 (the
    // sediment reader's start index), or the last time when that is not one
    // of time_count()'s; 0 without times.
    int16_t first_time() const;
    ProfilePicture picture(int16_t time) const;
    // The concentration axis's end for pictures of every time: the largest
    // value of all times in the unit (unit 2 rounded to three digits as the
    // values are, unit 4 rounded up to three digits); 0 without times.
    double axis_maximum() const;

private:
    ProjectData& m_pd;
    int16_t m_constituent;
    int m_unit;
};

// Rounded up to three significant digits (0.012345 -> 0.0124).
double round_up_three_digits(double value);

// The movie's file: AviFileName, or temp.avi in the program folder.
std::string movie_file_name(const ProjectData& pd);

}  // namespace sedtrace
