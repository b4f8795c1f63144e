#include "app/host/gid_records.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "app/core/references/reference_store.h"
#include "app/host/gid_file.h"
#include "app/host/gid_record_text.h"
#include "platform/basic/number_parse.h"
#include "platform/basic/number_text.h"
#include "platform/basic/run_error.h"
#include "tests/support/message_recorder.h"
#include "tests/support/sample_projects.h"

namespace {

using sedtrace::ProjectData;

std::string crlf(std::string text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// The lines of text from the one starting with `first` up to, not
// including, the one starting with `next`.
std::string block(const std::string& text, const std::string& first, const std::string& next) {
    const std::size_t from = text.find("\"" + first + "\"");
    const std::size_t to = text.find("\"" + next + "\"", from);
    return text.substr(from, to - from);
}

class GidRecordsTest : public testing::Test {
protected:
    test_support::ReferenceStoreReset references;
    std::unique_ptr<ProjectData> pd = std::make_unique<ProjectData>();  // every value 0
};

TEST_F(GidRecordsTest, ProjectWithoutConstituentsWritesHeadScalarsProfilesAndBindings) {
    pd->HKEndTime = 12.5;
    pd->HKTimeSteps = 10;
    pd->HKPrintFreq = 5;
    pd->HKPrintLayers = 3;
    pd->HKEnhancedDiff = 1e-5;
    pd->HKEnhancedMixDepth = 2;
    pd->Version = "4.2";  // the records always carry the program's version
    pd->WaterSurfaceArea = 1.5e6;
    pd->MixedSedPorosity = 0.8;
    pd->DeepSedParticleDen = 2.65;
    pd->CalcSettlingVel = 0.1 + 0.2;  // needs 17 digits to read back
    pd->NumVarPor = 1;
    pd->DeepSedPorosityZ(1) = 0.5;
    pd->LDeepSedPorosity(1) = 0.7;
    sedtrace::ProjectFields().Add("KtWzEd1", "Aw", 3, 0, "KtWzEd1_Aw_0");
    sedtrace::ProjectFields().Add("KtWzEd4", "H", 4, 2, "KtWzEd4_H_2");

    EXPECT_EQ(sedtrace::gid_own_records(*pd), crlf(R"("rVersion",1,1,0,0,0,0,0,"n/a","n/a","4.3.4"
"rHKEndTime",1,1,0,0,0,0,0,"yr","yr",12.5
"rHKTimeSteps",1,1,0,0,0,0,0,"yr","yr",10
"rHKPrintFreq",1,1,0,0,0,0,0,"n/a","n/a",5
"rHKPrintLayers",1,1,0,0,0,0,0,"n/a","n/a",3
"rHKEnhancedDiff",1,1,0,0,0,0,0,"cm","cm",1E-05
"rHKenhancedMixDepth",1,1,0,0,0,0,0,"cm","cm",2
"rConstNum",1,1,0,0,0,0,0,"n/a","n/a",0
"rSuspSolidsConcInH2O",1,1,0,0,0,0,0,"g/m^3","g/m^3",0
"rWghtFracCarbonSolidsInH2O",1,1,0,0,0,0,0,"n/a","n/a",0
"rWaterSurfaceArea",1,1,0,0,0,0,0,"m^2","m^2",1500000
"rWaterDepth",1,1,0,0,0,0,0,"m","m",0
"rFlowThrough",1,1,0,0,0,0,0,"m^3/yr","m^3/yr",0
"rTau",1,1,0,0,0,0,0,"yr","yr",0
"rL_contamSedDepth",1,1,0,0,0,0,0,"m","m",0
"rZ_depthOfMixedLayer",1,1,0,0,0,0,0,"cm","cm",0
"rMixedLyrSurfaceArea",1,1,0,0,0,0,0,"m^2","m^2",0
"rMixedSedPorosity",1,1,0,0,0,0,0,"n/a","n/a",.8
"rMixedSedParticleDen",1,1,0,0,0,0,0,"g/m^3","g/m^3",0
"rWghtFracCarbonSolidsInMixed",1,1,0,0,0,0,0,"n/a","n/a",0
"rDeepSedPorosity",1,1,0,0,0,0,0,"n/a","n/a",0
"rDeepSedParticleDen",1,1,0,0,0,0,0,"g/m^3","g/m^3",2.65
"rWghtFracCarbonSolidsInSed",1,1,0,0,0,0,0,"n/a","n/a",0
"rWindSpeed",1,1,0,0,0,0,0,"m/sec","m/sec",0
"rSettlingVelocity",1,1,0,0,0,0,0,"m/yr","m/yr",0
"rBurialVelocity",1,1,0,0,0,0,0,"m/yr","m/yr",0
"rResusVelocity",1,1,0,0,0,0,0,"m/yr","m/yr",0
"rCalcValue1",1,1,0,0,0,0,0,"n/a","n/a",0
"rCalcSettlingVel",1,1,0,0,0,0,0,"m/yr","m/yr",.30000000000000004
"rNumVarPor",1,1,0,0,0,0,0,"n/a","n/a",1
"rDeepSedPorosityZ",1,1,1,0,0,0,0,"n/a","n/a",.5
"rLDeepSedPorosity",1,1,1,0,0,0,0,"n/a","n/a",.7
"rNumVarFoc",1,1,0,0,0,0,0,"n/a","n/a",0
"rNumVarSG",1,1,0,0,0,0,0,"n/a","n/a",0
"rField",1,1,1,3,0,0,0,"n/a","n/a","KtWzEd1_Aw_0"
"rField",1,1,2,4,2,0,0,"n/a","n/a","KtWzEd4_H_2"
)"));
}

TEST_F(GidRecordsTest, ConstituentBlockWithDefaultProfileAndEmptySeries) {
    pd->NumContaminants = 1;
    pd->ChemName(1) = "O\"NEIL  ";  // a quote would end the text early
    pd->MolecularDiffusivity(1) = 7.5e-6;
    pd->HLC(1) = 4.8e-4;
    pd->MW(1) = 128.17;
    pd->Kow(1) = 2000;
    pd->DecayCoeffDissContInH2O(1) = 0.1;
    pd->DecayCoeffDissContInMixed(1) = 0.2;
    pd->DecayCoeffDissContInDeepSed(1) = 0.3;
    pd->DecayCoeffPartContInH2O(1) = 0.4;
    pd->DecayCoeffPartContInMixed(1) = 0.5;
    pd->DecayCoeffPartContInDeepSed(1) = 0.6;
    pd->ContamConcInH2O(1) = 1000;
    pd->WaterInflowConc(1) = 2000;
    pd->ExternalLoad(1) = -1.25;
    pd->InitconcMixedLyr(1) = 3.5;
    pd->DeepSedInitConc(1) = 12;
    pd->KdwPartitionCoeff(1) = 3.085e-5;
    pd->KdmPartitionCoeff(1) = 1.234e-5;
    pd->KdsPartitionCoeff(1) = 2.5e-5;
    pd->L_contamSedDepth = 0.5;
    pd->Z_depthOfMixedLayer = 10;  // cm
    pd->WaterFlux(1).LetTime(0, 0.0);
    pd->WaterFlux(1).LetFlux(0, 2.5);
    pd->WaterFlux(1).LetFlux(1, 3.5);  // a flux without its time is written with time 0

    const std::string text = sedtrace::gid_own_records(*pd);
    EXPECT_EQ(block(text, "rChemName", "rSuspSolidsConcInH2O"), crlf(R"("rChemName",1,1,1,0,0,0,0,"n/a","n/a","O'NEIL  "
"rMolecularDiffusivity",1,1,1,0,0,0,0,"cm^2/sec","cm^2/sec",7.5E-06
"rHLC",1,1,1,0,0,0,0,"atm m^3/mole","atm m^3/mole",.00048
"rMW",1,1,1,0,0,0,0,"g/mole","g/mole",128.17
"rKow",1,1,1,0,0,0,0,"mL/mL","mL/mL",2000
"rDecayCoeffDissContInH2O",1,1,1,0,0,0,0,"1/yr","1/yr",.1
"rDecayCoeffDissContInMixed",1,1,1,0,0,0,0,"1/yr","1/yr",.2
"rDecayCoeffDissContInDeepSed",1,1,1,0,0,0,0,"1/yr","1/yr",.3
"rDecayCoeffPartContInH2O",1,1,1,0,0,0,0,"1/yr","1/yr",.4
"rDecayCoeffPartContInMixed",1,1,1,0,0,0,0,"1/yr","1/yr",.5
"rDecayCoeffPartContInDeepSed",1,1,1,0,0,0,0,"1/yr","1/yr",.6
"rContamConcInH2O",1,1,1,0,0,0,0,"ug/m^3","ug/m^3",1000
"rWaterInfowConc",1,1,1,0,0,0,0,"ug/m^3","ug/m^3",2000
"rExternalLoad",1,1,1,0,0,0,0,"kg/yr","kg/yr",-1.25
"rInitconcMixedLyr",1,1,1,0,0,0,0,"mg/kg","mg/kg",3.5
"rCsO",1,1,1,0,0,0,0,"mg/kg","mg/kg",12
"rKdwPartitionCoeff",1,1,1,0,0,0,0,"m^3/g","m^3/g",3.085E-05
"rKdmPartitionCoeff",1,1,1,0,0,0,0,"m^3/g","m^3/g",1.234E-05
"rKdsPartitionCoeff",1,1,1,0,0,0,0,"m^3/g","m^3/g",2.5E-05
"rNumVarIC",1,1,1,0,0,0,0,"n/a","n/a",1
"rInitConcDeepSedZ",1,1,1,1,0,0,0,"m","m",.4
"rInitConcDeepSed",1,1,1,1,0,0,0,"mg/kg","mg/kg",12
"rNumWaterFlux",1,1,1,0,0,0,0,"n/a","n/a",2
"rWaterFluxTime",1,1,1,0,0,0,0,"yr","yr",0
"rWaterFluxValue",1,1,1,0,0,0,0,"g/yr","g/yr",2.5
"rWaterFluxTime",1,1,1,1,0,0,0,"yr","yr",0
"rWaterFluxValue",1,1,1,1,0,0,0,"g/yr","g/yr",3.5
"rNumAirFlux",1,1,1,0,0,0,0,"n/a","n/a",0
)"));
    // The default profile stays in the project.
    EXPECT_EQ(pd->NumVarIC(1), 1);
    EXPECT_DOUBLE_EQ(pd->InitConcDeepSedZ(1, 1), 0.4);
    EXPECT_EQ(pd->InitConcDeepSed(1, 1), 12);
}

TEST_F(GidRecordsTest, CountsBeyondTheirArraysAreNotWritten) {
    const std::function<void(ProjectData&)> cases[] = {
        [](ProjectData& p) { p.NumContaminants = 21; },
        [](ProjectData& p) { p.NumContaminants = -1; },
        [](ProjectData& p) {
            p.NumContaminants = 1;
            p.NumVarIC(1) = 22;
        },
        [](ProjectData& p) { p.NumVarSG = 22; },
        [](ProjectData& p) { p.NumVarFoc = -2; },
    };
    for (const auto& make : cases) {
        auto p = std::make_unique<ProjectData>();
        make(*p);
        const basic::Status st = basic::run_guarded([&] { (void)sedtrace::gid_own_records(*p); });
        EXPECT_EQ(st.number(), basic::kSubscriptOutOfRange);
    }
}

TEST_F(GidRecordsTest, WrittenRecordsReadBackAndWriteAgainByteForByte) {
    sedtrace::InitProjectData(*pd);
    test_support::fill_profiles_and_series(*pd);
    pd->ChemName(2) = "A \"B\", C";
    pd->AirFlux(2).LetTime(1, 1.0 / 3);
    pd->AirFlux(2).LetFlux(1, 2.0 / 3);
    sedtrace::ProjectFields().Add("KtWzEd1", "Aw", 3, 0, "KtWzEd1_Aw_0");
    sedtrace::ProjectFields().Add("KtWzEd4", "Kow", 5, 2, "KtWzEd4_Kow_2");
    const std::string written = sedtrace::gid_own_records(*pd);

    int records = 0;
    for (const char c : written) records += c == '\n';
    sedtrace::ProjectFields().Clear();
    auto back = test_support::new_project();
    const basic::Result<int16_t> read =
        sedtrace::read_gid_text(*back, "\"SED7\"," + std::to_string(records) + "\r\n" + written, "in", "SED7");
    ASSERT_TRUE(read.ok()) << read.status().description();

    EXPECT_EQ(sedtrace::gid_own_records(*back), written);
    EXPECT_EQ(back->HKEndTime, 25.5);  // the fraction of the period is kept
    EXPECT_EQ(back->ChemName(2), "A 'B', C");
    EXPECT_EQ(back->AirFlux(2).Time(1), 1.0 / 3);
    EXPECT_EQ(back->NumVarIC(2), 3);
    EXPECT_EQ(back->DeepSedSpecGrav(2), 2.4);
    ASSERT_EQ(sedtrace::ProjectFields().Count(), 2);
    const sedtrace::FieldInfo* kow = sedtrace::ProjectFields().Item("KtWzEd4_Kow_2");
    ASSERT_NE(kow, nullptr);
    EXPECT_EQ(kow->formName, "KtWzEd4");
    EXPECT_EQ(kow->fieldName, "Kow");
    EXPECT_EQ(kow->refNumber, 5);
    EXPECT_EQ(kow->constNum, 2);
}

// One record of the own section with fields 4, 5 and 6 and the value.
basic::Status parse(ProjectData& pd, const char* name, const char* f4, const char* f5, const char* value,
                    const char* f6 = "0") {
    sedtrace::GidRecord r;
    r.fields = {name, "1", "1", f4, f5, f6, "0", "0", "n/a", "n/a", value};
    return basic::run_guarded([&] { sedtrace::ParseGidRecord(pd, r); });
}

TEST_F(GidRecordsTest, ParsesRecordsIntoTheProject) {
    ASSERT_TRUE(parse(*pd, "rHKEndTime", "0", "0", "32767.5").ok());
    EXPECT_EQ(pd->HKEndTime, 32767.5);  // kept whole, not rounded to 16 bits
    ASSERT_TRUE(parse(*pd, "rVersion", "0", "0", "4.2").ok());
    EXPECT_EQ(pd->Version, "4.2");
    ASSERT_TRUE(parse(*pd, "rHKTimeSteps", "0", "0", "2.5").ok());
    EXPECT_EQ(pd->HKTimeSteps, 2);
    ASSERT_TRUE(parse(*pd, "rConstNum", "0", "0", "20").ok());
    EXPECT_EQ(pd->NumContaminants, 20);

    // An unused index 0 stands for the first element.
    ASSERT_TRUE(parse(*pd, "rMW", "0", "0", "78.11").ok());
    EXPECT_EQ(pd->MW(1), 78.11);
    ASSERT_TRUE(parse(*pd, "rInitConcDeepSed", "0", "0", "9").ok());
    EXPECT_EQ(pd->InitConcDeepSed(1, 1), 9);
    ASSERT_TRUE(parse(*pd, "rDeepSedFoc", "0", "0", ".02").ok());
    EXPECT_EQ(pd->DeepSedFoc(1), 0.02);
    // Names are compared exactly.
    ASSERT_TRUE(parse(*pd, "rmw", "2", "0", "1").ok());
    ASSERT_TRUE(parse(*pd, " rMW", "2", "0", "1").ok());
    EXPECT_EQ(pd->MW(2), 0);

    // Series pairs are 0-based as written; the count record clears the series.
    ASSERT_TRUE(parse(*pd, "rWaterFluxTime", "3", "0", "1.5").ok());
    ASSERT_TRUE(parse(*pd, "rWaterFluxValue", "3", "4", "-2").ok());
    EXPECT_EQ(pd->WaterFlux(3).Time(0), 1.5);
    EXPECT_EQ(pd->WaterFlux(3).Flux(4), -2);
    EXPECT_EQ(pd->WaterFlux(3).Count(), 5);
    ASSERT_TRUE(parse(*pd, "rNumWaterFlux", "3", "0", "99").ok());
    EXPECT_EQ(pd->WaterFlux(3).Count(), 0);
    EXPECT_EQ(parse(*pd, "rAirFluxTime", "0", "0", "1").number(), basic::kSubscriptOutOfRange);

    ASSERT_TRUE(parse(*pd, "rField", "1", "7", "KtWzEd4_Kow_3", "3").ok());
    const sedtrace::FieldInfo* b = sedtrace::ProjectFields().Item("KtWzEd4_Kow_3");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->formName, "KtWzEd4");
    EXPECT_EQ(b->fieldName, "Kow");
    EXPECT_EQ(b->refNumber, 7);
    EXPECT_EQ(b->constNum, 3);
}

TEST_F(GidRecordsTest, DamagedRecordsFailBeforeAnythingIsStored) {
    pd->NumContaminants = 2;
    pd->NumVarIC(1) = 3;
    pd->NumVarPor = 4;
    sedtrace::ProjectFields().Add("KtWzEd4", "Kow", 1, 3, "KtWzEd4_Kow_3");
    const struct {
        const char* name;
        const char* f4;
        const char* value;
        int error;
    } cases[] = {
        {"rConstNum", "0", "21", basic::kSubscriptOutOfRange},
        {"rConstNum", "0", "-1", basic::kSubscriptOutOfRange},
        {"rNumVarIC", "1", "22", basic::kSubscriptOutOfRange},
        {"rNumVarPor", "0", "-1", basic::kSubscriptOutOfRange},
        {"rNumVarPor", "0", "22", basic::kSubscriptOutOfRange},
        {"rMW", "21", "1", basic::kSubscriptOutOfRange},
        {"rInitConcDeepSedZ", "1", "1", basic::kSubscriptOutOfRange},  // point 22, below
        {"rMW", "1", "heavy", basic::kTypeMismatch},
        {"rMW", "one", "1", basic::kTypeMismatch},
        {"rHKTimeSteps", "0", "40000", basic::kOverflow},
        {"rField", "1", "KtWzEd4_Kow_3", basic::kKeyAlreadyAssociated},
        {"rField", "1", "KtWzEd4", basic::kSubscriptOutOfRange},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.value);
        const char* f5 = std::string(c.name) == "rInitConcDeepSedZ" ? "22" : "0";
        EXPECT_EQ(parse(*pd, c.name, c.f4, f5, c.value).number(), c.error);
    }
    EXPECT_EQ(pd->NumContaminants, 2);
    EXPECT_EQ(pd->NumVarIC(1), 3);
    EXPECT_EQ(pd->NumVarPor, 4);
    EXPECT_EQ(pd->MW(1), 0);
    EXPECT_EQ(sedtrace::ProjectFields().Count(), 1);
}

// The value of a record as the own section reads it.
double read_value(const std::string& text) {
    static const auto pd = std::make_unique<ProjectData>();
    const basic::Status st = parse(*pd, "rHKEnhancedDiff", "0", "0", text.c_str());
    EXPECT_TRUE(st.ok()) << text;
    return pd->HKEnhancedDiff;
}

TEST(GidNumberTextTest, NumbersReadAsTheRuntimeConvertsThem) {
    for (const char* text : {"12.35", "-.25", "5.", ".5", "007", "-0", "1E-05", "2.5D+3", "+4", " 6 ",
                             "123456789012345", "1234567890123456", ".1000000000000000055511151231257827", "1e-400"}) {
        const double value = read_value(text);
        EXPECT_EQ(value, basic::parse_number(text).value()) << text;
        EXPECT_FALSE(value == 0 && std::signbit(value)) << text;  // no -0
    }
}

TEST(GidNumberTextTest, ShortestTextThatReadsBack) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {0.5, ".5"},
        {-0.25, "-.25"},
        {12.5, "12.5"},
        {1e-5, "1E-05"},
        {1.5e15, "1.5E+15"},
        {123456789012345.0, "123456789012345"},
        {0.1 + 0.2, ".30000000000000004"},
        {1.0 / 3, ".3333333333333333"},
        {2.0 / 3, ".6666666666666666"},
        {1e300 * 10, "1E+301"},
        {5e-324, "5E-324"},
        {0.0001, ".0001"},
    };
    for (const auto& c : cases) EXPECT_EQ(sedtrace::gid_number_text(c.value), c.text) << c.value;

    // Any double reads back as itself.
    std::mt19937_64 random(17);
    for (int n = 0; n < 20000; ++n) {
        const double x = std::bit_cast<double>(random());
        if (!std::isfinite(x)) continue;
        const std::string text = sedtrace::gid_number_text(x);
        ASSERT_EQ(read_value(text), x == 0 ? 0.0 : x) << text;
    }
    // Numbers as typed print as the default printed form prints them, and read back.
    for (int n = 0; n < 20000; ++n) {
        const double typed = static_cast<double>(static_cast<int64_t>(random() % 100000000)) /
                             std::pow(10.0, static_cast<int>(random() % 16)) * (n % 2 ? 1 : -1);
        const std::string text = sedtrace::gid_number_text(typed);
        ASSERT_EQ(text, basic::number_text(typed));
        ASSERT_EQ(read_value(text), typed) << text;
    }
}

}  // namespace
