// The host-run sample of examples/host: the files a host framework hands
// the lake (module MOD7) for an unattended run.
//
//   lake.gid  the module list (the lake's location, its constituent source
//             CHEM1, water-flux source RIV1, air-deposition source AIR1,
//             its receiving module SINK1 and a sensitivity module it does
//             not report to), the lake's own records, the chemical table of
//             CHEM1 and the locations of the lake and of AIR1 (kilometres)
//   lake.wff  RIV1's outflow of naphthalene into the lake over ten years
//   lake.ato  AIR1's deposition of both constituents on a polar grid of 36
//             rays and 10 radii (100 m to 1 km), at 0, 5 and 10 years
//
// The lake lies 200 m east and 300 m north of the air source, so its square
// of 500 m spans x 200..700 m, y -200..300 m in the source's frame.
#pragma once

#include <cmath>
#include <string>

#include "app/core/project_data.h"
#include "app/host/gid_records.h"
#include "platform/basic/format_pattern.h"
#include "tests/support/host_files.h"
#include "tests/support/sample_projects.h"

namespace test_support::host {

inline void fill_sample_lake(sedtrace::ProjectData& pd) {
    fill_example_lake(pd);
    for (int c = 1; c <= 2; ++c) pd.WaterFlux(c).Clear();  // the host's loading comes with the .wff
}

inline std::string sample_gid() {
    auto lake = new_project();
    fill_sample_lake(*lake);
    const std::string modules =
        section("csm", {rec("modid", q("RIV1")), rec("modlocx", "9.1"), rec("modlocy", "20.3"), rec("modid", q("MOD7")),
                        rec("modstate", "1"), rec("modlocx", "10.2"), rec("modlocy", "20.3"),
                        rec("modsrcid", q("CHEM1")), rec("modsrctype", q("con")), rec("modsrcid", q("RIV1")),
                        rec("modsrctype", q("wff")), rec("modsrcid", q("AIR1")), rec("modsrctype", q("ato")),
                        rec("modsinkid", q("SINK1")), rec("modsinkid", q("sen4"))});
    std::string chemicals = rec("NUMCON", "2");
    const char* const names[] = {"NAPHTHALENE", "PHENANTHRENE"};
    const char* const cas[] = {"91-20-3", "85-01-8"};
    const char* const mw[] = {"128.17", "178.23"};
    for (int j = 1; j <= 2; ++j) {
        chemicals += rec("FSCNAME", q(names[j - 1]), j) + rec("FSCASID", q(cas[j - 1]), j) + rec("CLWM", mw[j - 1], j) +
                     rec("CLHLC", j == 1 ? "4.8E-04" : "3.9E-05", j) + rec("CLKOW", j == 1 ? "2300" : "28800", j) +
                     rec("CLDCWAT", j == 1 ? "7.5E-06" : "6.1E-06", j);
    }
    const std::string table = q("CHEM1") + ",13\r\n" + chemicals;
    const std::string places = section(
        "fui", {rec("conname", q("CHEM1")), rec("rivname", q("MOD7")), rec("rivx", "10.2"), rec("rivy", "20.3"),
                rec("rivz", "0"), rec("airname", q("AIR1")), rec("airx", "10"), rec("airy", "20"), rec("airz", "0")});
    return modules + own_section(*lake, "MOD7") + table + places;
}

inline std::string sample_wff() {
    return module_block("RIV1", crlf({"2", "\" River reach RIV1\"", "\" outflow to the lake\"", "1",
                                      R"("All","Surface Water",12,"m",1.5,"m",0,"m",0,"m/yr",1)", R"("yr","m^3/yr",2)",
                                      "0,1.2E+06", "10,1.2E+06", R"("NAPHTHALENE","91-20-3","yr","g/y",4,2,0)",
                                      "0.000E+000, 1.000E+003, 4.000E+003", "2.000E+000, 4.000E+003, 1.600E+004",
                                      "5.000E+000, 1.600E+003, 6.400E+003", "1.000E+001, 4.000E+002, 1.600E+003"}));
}

// The deposition rate (kg/m^2/yr) at r metres and the angle a (degrees) at
// time t: falling off with distance, strongest to the north-east, halving
// over the ten years.
inline double sample_deposition(int constituent, double r, double a, double t) {
    const double scale = constituent == 1 ? 4e-9 : 1.5e-9;
    return scale * std::exp(-r / 600) * (1.5 + std::cos((a - 45) * 3.14159 / 180)) * std::pow(0.5, t / 10);
}

inline std::string sample_ato() {
    std::string text = crlf({"1", "\" Air source AIR1: deposition around the stack\"", "1", "2,chemicals",
                             R"("NAPHTHALENE",128.17,"91-20-3",0,"")", R"("PHENANTHRENE",178.23,"85-01-8",0,"")",
                             R"("Deposition","polar","grid",2)"});
    const char* const names[] = {"NAPHTHALENE", "PHENANTHRENE"};
    const char* const cas[] = {"91-20-3", "85-01-8"};
    for (int c = 1; c <= 2; ++c) {
        text += "\"" + std::string(names[c - 1]) + "\",\"" + cas[c - 1] + "\",3,0\r\n";
        for (const int t : {0, 5, 10}) {
            text += std::to_string(t) + ",\"yr\",1\r\n";
            text += crlf({R"("deposition rate","kg/m^2/yr","total","")", R"(1,"m",36,"deg")",
                          "100,200,300,400,500,600,700,800,900,1000"});
            for (int k = 0; k < 36; ++k) {
                std::string row = std::to_string(10 * k);
                for (int i = 1; i <= 10; ++i) {
                    row += "," + basic::format_pattern(sample_deposition(c, 100.0 * i, 10.0 * k, t), "0.0000E+00");
                }
                text += row + "\r\n";
            }
        }
    }
    return module_block("AIR1", text);
}

}  // namespace test_support::host
