#include "app/host/gid_records.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "app/core/deep_profiles.h"
#include "app/core/references/reference_store.h"
#include "app/host/gid_items.h"
#include "app/host/gid_record_text.h"
#include "platform/basic/number_parse.h"
#include "platform/basic/run_error.h"

namespace sedtrace {
namespace {

using ConstituentValues = PerConstituent<double>;
using PointValues = PerPoint<double>;
using SeriesSlots = PerConstituent<FluxSeries>;

// ------------------------------------------------------------ the records

struct ScalarRecord {
    std::string_view name;
    std::string_view unit;
    double ProjectData::*value;
};

struct ConstituentRecord {
    std::string_view name;
    std::string_view unit;
    ConstituentValues ProjectData::*value;
};

struct ProfileRecords {
    std::string_view count_name;
    std::string_view depth_name;
    std::string_view value_name;
    int16_t ProjectData::*count;
    PointValues ProjectData::*depth;
    PointValues ProjectData::*value;
};

struct SeriesRecords {
    std::string_view count_name;
    std::string_view time_name;
    std::string_view value_name;
    SeriesSlots ProjectData::*series;
};

// The per-constituent values between rChemName and rNumVarIC, in file order.
const ConstituentRecord kConstituentRecords[] = {
    {"rMolecularDiffusivity", "cm^2/sec", &ProjectData::MolecularDiffusivity},
    {"rHLC", "atm m^3/mole", &ProjectData::HLC},
    {"rMW", "g/mole", &ProjectData::MW},
    {"rKow", "mL/mL", &ProjectData::Kow},
    {"rDecayCoeffDissContInH2O", "1/yr", &ProjectData::DecayCoeffDissContInH2O},
    {"rDecayCoeffDissContInMixed", "1/yr", &ProjectData::DecayCoeffDissContInMixed},
    {"rDecayCoeffDissContInDeepSed", "1/yr", &ProjectData::DecayCoeffDissContInDeepSed},
    {"rDecayCoeffPartContInH2O", "1/yr", &ProjectData::DecayCoeffPartContInH2O},
    {"rDecayCoeffPartContInMixed", "1/yr", &ProjectData::DecayCoeffPartContInMixed},
    {"rDecayCoeffPartContInDeepSed", "1/yr", &ProjectData::DecayCoeffPartContInDeepSed},
    {"rContamConcInH2O", "ug/m^3", &ProjectData::ContamConcInH2O},
    {"rWaterInfowConc", "ug/m^3", &ProjectData::WaterInflowConc},  // the host knows it by this spelling
    {"rExternalLoad", "kg/yr", &ProjectData::ExternalLoad},
    {"rInitconcMixedLyr", "mg/kg", &ProjectData::InitconcMixedLyr},
    {"rCsO", "mg/kg", &ProjectData::DeepSedInitConc},
    {"rKdwPartitionCoeff", "m^3/g", &ProjectData::KdwPartitionCoeff},
    {"rKdmPartitionCoeff", "m^3/g", &ProjectData::KdmPartitionCoeff},
    {"rKdsPartitionCoeff", "m^3/g", &ProjectData::KdsPartitionCoeff},
};

const SeriesRecords kSeriesRecords[] = {
    {"rNumWaterFlux", "rWaterFluxTime", "rWaterFluxValue", &ProjectData::WaterFlux},
    {"rNumAirFlux", "rAirFluxTime", "rAirFluxValue", &ProjectData::AirFlux},
};

// The values after the constituents, in file order.
const ScalarRecord kScalarRecords[] = {
    {"rSuspSolidsConcInH2O", "g/m^3", &ProjectData::SuspSolidsConcInH2O},
    {"rWghtFracCarbonSolidsInH2O", "n/a", &ProjectData::WghtFracCarbonSolidsInH2O},
    {"rWaterSurfaceArea", "m^2", &ProjectData::WaterSurfaceArea},
    {"rWaterDepth", "m", &ProjectData::WaterDepth},
    {"rFlowThrough", "m^3/yr", &ProjectData::FlowThrough},
    {"rTau", "yr", &ProjectData::Tau},
    {"rL_contamSedDepth", "m", &ProjectData::L_contamSedDepth},
    {"rZ_depthOfMixedLayer", "cm", &ProjectData::Z_depthOfMixedLayer},
    {"rMixedLyrSurfaceArea", "m^2", &ProjectData::MixedLyrSurfaceArea},
    {"rMixedSedPorosity", "n/a", &ProjectData::MixedSedPorosity},
    {"rMixedSedParticleDen", "g/m^3", &ProjectData::MixedSedParticleDen},
    {"rWghtFracCarbonSolidsInMixed", "n/a", &ProjectData::WghtFracCarbonSolidsInMixed},
    {"rDeepSedPorosity", "n/a", &ProjectData::DeepSedPorosity},
    {"rDeepSedParticleDen", "g/m^3", &ProjectData::DeepSedParticleDen},
    {"rWghtFracCarbonSolidsInSed", "n/a", &ProjectData::WghtFracCarbonSolidsInSed},
    {"rWindSpeed", "m/sec", &ProjectData::WindSpeed},
    {"rSettlingVelocity", "m/yr", &ProjectData::SettlingVelocity},
    {"rBurialVelocity", "m/yr", &ProjectData::BurialVelocity},
    {"rResusVelocity", "m/yr", &ProjectData::ResusVelocity},
    {"rCalcValue1", "n/a", &ProjectData::CalcValue1},
    {"rCalcSettlingVel", "m/yr", &ProjectData::CalcSettlingVel},
};

const ProfileRecords kProfileRecords[] = {
    {"rNumVarPor", "rDeepSedPorosityZ", "rLDeepSedPorosity", &ProjectData::NumVarPor, &ProjectData::DeepSedPorosityZ,
     &ProjectData::LDeepSedPorosity},
    {"rNumVarFoc", "rDeepSedFocZ", "rDeepSedFoc", &ProjectData::NumVarFoc, &ProjectData::DeepSedFocZ,
     &ProjectData::DeepSedFoc},
    {"rNumVarSG", "rDeepSedSpecGravZ", "rDeepSedSpecGrav", &ProjectData::NumVarSG, &ProjectData::DeepSedSpecGravZ,
     &ProjectData::DeepSedSpecGrav},
};

// ---------------------------------------------------------------- writing

void require_count(long count, long upper) {
    if (count < 0 || count > upper) basic::raise_error(basic::kSubscriptOutOfRange);
}

// A series whose Time and Flux arrays differ in length reads 0 where an
// array has no element, as a new element would hold, so every pair the
// count promises is written.
double element_or_zero(const FluxSeries& series, bool time, int j) {
    try {
        return time ? series.Time(j) : series.Flux(j);
    } catch (const basic::RunErrorException&) {
        return 0;
    }
}

void write_series(GidRecordWriter& w, const SeriesRecords& r, const FluxSeries& series, int i) {
    const int count = series.Count();
    w.whole(r.count_name, "n/a", count, i);
    for (int j = 0; j < count; ++j) {
        w.number(r.time_name, "yr", element_or_zero(series, true, j), i, j);
        w.number(r.value_name, "g/yr", element_or_zero(series, false, j), i, j);
    }
}

void write_constituent(GidRecordWriter& w, ProjectData& pd, int i) {
    w.text("rChemName", "n/a", pd.ChemName(i), i);
    for (const ConstituentRecord& r : kConstituentRecords) w.number(r.name, r.unit, (pd.*r.value)(i), i);
    give_default_concentration_profile(pd, i);
    w.whole("rNumVarIC", "n/a", pd.NumVarIC(i), i);
    for (int j = 1; j <= pd.NumVarIC(i); ++j) {
        w.number("rInitConcDeepSedZ", "m", pd.InitConcDeepSedZ(i, j), i, j);
        w.number("rInitConcDeepSed", "mg/kg", pd.InitConcDeepSed(i, j), i, j);
    }
    for (const SeriesRecords& r : kSeriesRecords) write_series(w, r, (pd.*r.series)(i), i);
}

// ---------------------------------------------------------------- reading

enum class Kind {
    kVersion,
    kScalar,
    kWhole,
    kProfileCount,
    kConstNum,
    kChemName,
    kConstituentValue,
    kNumVarIC,
    kConcentrationDepth,
    kConcentration,
    kPoint,
    kSeriesCount,
    kSeriesTime,
    kSeriesValue,
    kField,
};

struct Rule {
    Kind kind;
    double ProjectData::*scalar = nullptr;
    int16_t ProjectData::*whole = nullptr;
    ConstituentValues ProjectData::*per_constituent = nullptr;
    PointValues ProjectData::*point = nullptr;
    SeriesSlots ProjectData::*series = nullptr;
};

// Every record of the own section is looked up by its name: an
// open-addressing table over the few names the program writes.
class RuleTable {
public:
    void add(std::string_view name, Rule rule) {
        std::size_t slot = hash(name);
        while (!m_slots[slot].name.empty()) slot = (slot + 1) % kSlots;
        m_slots[slot] = Slot{name, rule};
    }
    const Rule* find(std::string_view name) const {
        for (std::size_t slot = hash(name);; slot = (slot + 1) % kSlots) {
            const Slot& s = m_slots[slot];
            if (s.name.empty()) return nullptr;
            if (s.name == name) return &s.rule;
        }
    }

private:
    static constexpr std::size_t kSlots = 256;  // well above the number of names: probes stay short
    struct Slot {
        std::string_view name;
        Rule rule{Kind::kVersion};
    };
    // The length and three letters tell the names apart well enough.
    static std::size_t hash(std::string_view name) {
        if (name.size() < 2) return name.size();
        const auto at = [&](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(name[i])); };
        return (name.size() * 131 + at(name.size() - 1) * 31 + at(name.size() / 2) * 7 + at(1)) % kSlots;
    }
    Slot m_slots[kSlots];
};

const RuleTable& record_rules() {
    static const RuleTable rules = [] {
        RuleTable r;
        r.add("rVersion", Rule{Kind::kVersion});
        r.add("rHKEndTime", Rule{Kind::kScalar, &ProjectData::HKEndTime});
        r.add("rHKEnhancedDiff", Rule{Kind::kScalar, &ProjectData::HKEnhancedDiff});
        for (const auto& [name, field] : {std::pair{"rHKTimeSteps", &ProjectData::HKTimeSteps},
                                          std::pair{"rHKPrintFreq", &ProjectData::HKPrintFreq},
                                          std::pair{"rHKPrintLayers", &ProjectData::HKPrintLayers},
                                          std::pair{"rHKenhancedMixDepth", &ProjectData::HKEnhancedMixDepth}}) {
            r.add(name, Rule{Kind::kWhole, nullptr, field});
        }
        r.add("rConstNum", Rule{Kind::kConstNum});
        r.add("rChemName", Rule{Kind::kChemName});
        for (const ConstituentRecord& c : kConstituentRecords)
            r.add(c.name, Rule{Kind::kConstituentValue, nullptr, nullptr, c.value});
        r.add("rNumVarIC", Rule{Kind::kNumVarIC});
        r.add("rInitConcDeepSedZ", Rule{Kind::kConcentrationDepth});
        r.add("rInitConcDeepSed", Rule{Kind::kConcentration});
        for (const SeriesRecords& s : kSeriesRecords) {
            r.add(s.count_name, Rule{Kind::kSeriesCount, nullptr, nullptr, nullptr, nullptr, s.series});
            r.add(s.time_name, Rule{Kind::kSeriesTime, nullptr, nullptr, nullptr, nullptr, s.series});
            r.add(s.value_name, Rule{Kind::kSeriesValue, nullptr, nullptr, nullptr, nullptr, s.series});
        }
        for (const ScalarRecord& s : kScalarRecords) r.add(s.name, Rule{Kind::kScalar, s.value});
        for (const ProfileRecords& p : kProfileRecords) {
            r.add(p.count_name, Rule{Kind::kProfileCount, nullptr, p.count});
            r.add(p.depth_name, Rule{Kind::kPoint, nullptr, nullptr, nullptr, p.depth});
            r.add(p.value_name, Rule{Kind::kPoint, nullptr, nullptr, nullptr, p.value});
        }
        r.add("rField", Rule{Kind::kField});
        return r;
    }();
    return rules;
}

// The value as a number, as the runtime converts it. A plain decimal
// ("12.35", "-.5", "1000") of at most 15 digits is converted directly: the
// whole number of its digits and the power of ten of its fraction are exact
// doubles, so their quotient is correctly rounded -- the value the text
// reads as. A longer plain decimal goes to the library's correctly rounded
// conversion; anything else to the runtime's.
double value_number(const GidRecord& record) {
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const std::string_view text = record.value();
    std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    const bool negative = i == 1;
    int64_t digits = 0;
    int count = 0, fraction = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (++count <= 15) {
                digits = digits * 10 + (c - '0');
                fraction += point;
            }
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return basic::parse_number(text).value();
        }
    }
    if (count == 0) return basic::parse_number(text).value();
    double value = 0;
    if (count <= 15) {
        value = static_cast<double>(digits) / kPowersOfTen[fraction];
        return negative && digits != 0 ? -value : value;
    }
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return basic::parse_number(text).value();
    return value == 0 ? 0.0 : value;
}

int16_t value_int16(const GidRecord& record) { return basic::parse_int16(record.value()).value(); }

// A count read from the file, refused (error 9) outside 0..upper before it is stored.
int16_t value_count(const GidRecord& record, int upper) {
    const int16_t count = value_int16(record);
    require_count(count, upper);
    return count;
}

void add_binding(const GidRecord& record, int16_t refNumber) {
    const std::string_view key = record.value();
    const std::size_t first = key.find('_');
    if (first == std::string_view::npos) basic::raise_error(basic::kSubscriptOutOfRange);
    const std::size_t second = key.find('_', first + 1);
    const std::string_view form = key.substr(0, first);
    const std::string_view field =
        key.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
    const int16_t constNum = gid_int16(record.index(6));
    ProjectFields().Add(std::string(form), std::string(field), refNumber, constNum, key);
}

}  // namespace

std::string gid_own_records(ProjectData& pd) {
    require_count(pd.NumContaminants, kMaxConstituents);
    for (int i = 1; i <= pd.NumContaminants; ++i) require_count(pd.NumVarIC(i), kMaxProfilePoints);
    for (const ProfileRecords& p : kProfileRecords) require_count(pd.*p.count, kMaxProfilePoints);

    // About 60 bytes a record; the loading series are the bulk.
    std::size_t records = 100 + static_cast<std::size_t>(ProjectFields().Count());
    for (int i = 1; i <= pd.NumContaminants; ++i)
        records += 70 + 2u * static_cast<std::size_t>(pd.WaterFlux(i).Count() + pd.AirFlux(i).Count());
    GidRecordWriter w(records * 60);
    w.text("rVersion", "n/a", kProgramVersion);
    w.number("rHKEndTime", "yr", pd.HKEndTime);
    w.whole("rHKTimeSteps", "yr", pd.HKTimeSteps);
    w.whole("rHKPrintFreq", "n/a", pd.HKPrintFreq);
    w.whole("rHKPrintLayers", "n/a", pd.HKPrintLayers);
    w.number("rHKEnhancedDiff", "cm", pd.HKEnhancedDiff);
    w.whole("rHKenhancedMixDepth", "cm", pd.HKEnhancedMixDepth);
    w.whole("rConstNum", "n/a", pd.NumContaminants);
    for (int i = 1; i <= pd.NumContaminants; ++i) write_constituent(w, pd, i);
    for (const ScalarRecord& r : kScalarRecords) w.number(r.name, r.unit, pd.*r.value);
    for (const ProfileRecords& p : kProfileRecords) {
        w.whole(p.count_name, "n/a", pd.*p.count);
        for (int j = 1; j <= pd.*p.count; ++j) {
            w.number(p.depth_name, "n/a", (pd.*p.depth)(j), j);
            w.number(p.value_name, "n/a", (pd.*p.value)(j), j);
        }
    }
    long k = 0;
    for (const FieldInfo& b : ProjectFields())
        w.text("rField", "n/a", binding_key(b.formName, b.fieldName, b.constNum), ++k, b.refNumber, b.constNum);
    return w.take();
}

void ParseGidRecord(ProjectData& pd, const GidRecord& record) {
    // The loading series take fields 4 and 5 as written; everything else
    // reads an unused 0 as the first element.
    const int16_t raw4 = gid_int16(record.index(4));
    const int16_t raw5 = gid_int16(record.index(5));
    const int16_t i4 = raw4 == 0 ? int16_t{1} : raw4;
    const int16_t i5 = raw5 == 0 ? int16_t{1} : raw5;

    const Rule* found = record_rules().find(record.name());
    if (!found) return;
    const Rule& rule = *found;
    switch (rule.kind) {
        case Kind::kVersion: pd.Version = std::string(record.value()); break;
        case Kind::kScalar: pd.*rule.scalar = value_number(record); break;
        case Kind::kWhole: pd.*rule.whole = value_int16(record); break;
        case Kind::kProfileCount: pd.*rule.whole = value_count(record, kMaxProfilePoints); break;
        case Kind::kConstNum: pd.NumContaminants = value_count(record, kMaxConstituents); break;
        case Kind::kChemName: pd.ChemName(i4) = std::string(record.value()); break;
        case Kind::kConstituentValue: {
            double& slot = (pd.*rule.per_constituent)(i4);
            slot = value_number(record);
            break;
        }
        case Kind::kNumVarIC: {
            int16_t& slot = pd.NumVarIC(i4);
            slot = value_count(record, kMaxProfilePoints);
            break;
        }
        case Kind::kConcentrationDepth: {
            double& slot = pd.InitConcDeepSedZ(i4, i5);
            slot = value_number(record);
            break;
        }
        case Kind::kConcentration: {
            double& slot = pd.InitConcDeepSed(i4, i5);
            slot = value_number(record);
            break;
        }
        case Kind::kPoint: {
            double& slot = (pd.*rule.point)(i4);
            slot = value_number(record);
            break;
        }
        case Kind::kSeriesCount: (pd.*rule.series)(raw4).Clear(); break;
        case Kind::kSeriesTime: {
            FluxSeries& series = (pd.*rule.series)(raw4);
            series.LetTime(raw5, value_number(record));
            break;
        }
        case Kind::kSeriesValue: {
            FluxSeries& series = (pd.*rule.series)(raw4);
            series.LetFlux(raw5, value_number(record));
            break;
        }
        case Kind::kField: add_binding(record, i5); break;
    }
}

}  // namespace sedtrace
