#include "app/animation/profile_animation.h"

#include <algorithm>
#include <cmath>

#include "app/core/deep_profiles.h"
#include "app/core/engine_exchange/bundle_files.h"
#include "app/core/engine_exchange/profile_files.h"
#include "platform/basic/format_pattern.h"
#include "platform/basic/format_value.h"
#include "platform/basic/number_parse.h"
#include "platform/basic/number_text.h"
#include "platform/basic/text_trim.h"

namespace sedtrace {
namespace {

constexpr const char* kThreeDigits = "0.00E+00";

// The chart takes its cells as text: the value written in the unit's form and read back.
double as_written(double value, int unit) {
    const std::string text =
        unit == kUnitUgPerM3 ? basic::format_pattern(value, kThreeDigits) : basic::number_text(value);
    const basic::Result<double> read = basic::parse_number(text);
    return read.ok() ? read.value() : value;
}

double three_digits(double value) { return as_written(value, kUnitUgPerM3); }

// Upper bounds of a 0-based dynamic array (-1 when it has no such element).
long times_held(const DynArray2<double>& a, long i) { return i <= a.upper1() ? a.upper2() : -1; }
long times_held(const DynArray3<double>& a, long i) { return i <= a.upper1() ? a.upper2() : -1; }

}  // namespace

std::string concentration_axis_title(int unit) {
    switch (unit) {
        case kUnitMgPerKg: return "Total Sediment Concentration (mg/kg)";
        case kUnitUgPerM3: return "Total Sediment Concentration (ug/m^3)";
        case kUnitMgPerL: return "Total Sediment Concentration (mg/L)";
        default: return "Dissolved Phase Pore Water Concentration (mg/L)";
    }
}

std::string concentration_number_format(int unit) { return unit == kUnitUgPerM3 ? kThreeDigits : ""; }

ProfileAnimation::ProfileAnimation(ProjectData& pd, int16_t constituent, int unit)
    : m_pd(pd), m_constituent(constituent), m_unit(unit) {}

void ProfileAnimation::read_profiles() {
    const int16_t n = m_constituent;
    if (n < 1 || n > kMaxConstituents) return;
    std::string sediment, porewater;
    if (m_pd.OperationMode == 3) {
        // Only the last extension is replaced, as the bundle writer names the copies.
        m_pd.ProfileFileBase = profile_copy_name(m_pd.ProfileFileBase, 'p', n);
        m_pd.PwProfileFileBase = profile_copy_name(m_pd.PwProfileFileBase, 'd', n);
        sediment = m_pd.ProfileFileBase;
        porewater = m_pd.PwProfileFileBase;
    }
    // A file that cannot be opened leaves the arrays of another reading: it must count no times.
    m_pd.ProfileTimeCount(n) = 0;
    m_pd.PwProfileTimeCount(n) = 0;
    ReadProfileFile(m_pd, n, sediment);
    ReadPorewaterProfileFile(m_pd, n, porewater);
}

int16_t ProfileAnimation::time_count() const {
    const int16_t n = m_constituent;
    if (n < 1 || n > kMaxConstituents) return 0;
    const bool porewater = m_unit == kUnitPorewaterMgPerL;
    // The pore-water reader, read last, leaves ProfileTime with its own times.
    const long counted = porewater ? m_pd.PwProfileTimeCount(n) : m_pd.ProfileTimeCount(n);
    const long held =
        std::min(times_held(m_pd.ProfileTime, n), times_held(porewater ? m_pd.PwProfileConc : m_pd.ProfileConc, n));
    return static_cast<int16_t>(std::max(0L, std::min(counted, held)));
}

int16_t ProfileAnimation::first_time() const {
    const int16_t count = time_count();
    const int16_t start = m_pd.ProfileStartIndex(std::clamp<int16_t>(m_constituent, 1, kMaxConstituents));
    return start >= 1 && start <= count ? start : count;
}

ProfilePicture ProfileAnimation::picture(int16_t t) const {
    ProfilePicture p;
    const int16_t n = std::clamp<int16_t>(m_constituent, 1, kMaxConstituents);
    p.title = std::string(basic::trim_blanks(m_pd.ProfileTitle(n))) + " Concentration Profile Below the Mixed Layer";
    p.total_years = "Total Years: " + basic::file_number_text(m_pd.ProfileTotalYears(n));
    p.year = "Year: ";
    if (t < 1 || t > time_count()) return p;
    p.year += basic::FormatValue(m_pd.ProfileTime(n, t), 8, 2);

    const DynArray3<double>& conc = m_unit == kUnitPorewaterMgPerL ? m_pd.PwProfileConc : m_pd.ProfileConc;
    const long rows = std::min<long>(m_pd.ProfilePointCount(n) + 1L, conc.upper3());
    const double step = m_pd.ProfileDepthStep(n);
    for (long i = 1; i <= rows; ++i) {
        const double depth = static_cast<double>(i - 1) * step;
        const double c = conc(n, t, i);
        double value = c / 1000 / 1000;
        if (m_unit == kUnitUgPerM3) {
            value = c;
        } else if (m_unit == kUnitMgPerKg) {
            const double per_mass = (1 - porosity_at(m_pd, depth)) * specific_gravity_at(m_pd, depth) * 1e6;
            // The sediment reader refuses a value above 0 where this is 0; nothing there is 0 mg/kg.
            value = per_mass != 0 ? c / per_mass : 0;
        }
        p.values.push_back(as_written(value, m_unit));
        p.depths.push_back(as_written(depth, kUnitMgPerKg));
    }
    return p;
}

double ProfileAnimation::axis_maximum() const {
    if (time_count() == 0) return 0;
    const int16_t n = m_constituent;
    switch (m_unit) {
        case kUnitMgPerKg: return m_pd.ProfileMaxMgKg(n);
        case kUnitUgPerM3: return three_digits(m_pd.ProfileMaxConc(n));
        case kUnitMgPerL: return m_pd.ProfileMaxConc(n) / 1000 / 1000;
        default: return round_up_three_digits(m_pd.PwProfileMaxConc(n) / 1000 / 1000);
    }
}

double round_up_three_digits(double value) {
    const std::string text = basic::format_pattern(value, kThreeDigits);
    const double rounded = three_digits(value);
    // Within the last bits of the value it is the value itself.
    if (!(value > 0) || rounded >= value * (1 - 1e-12)) return rounded;
    const int exponent = std::stoi(text.substr(text.find('E') + 1));
    return three_digits(rounded + std::pow(10.0, exponent - 2));
}

std::string movie_file_name(const ProjectData& pd) {
    return pd.AviFileName.empty() ? pd.ProgramDir + "/temp.avi" : pd.AviFileName;
}

}  // namespace sedtrace
