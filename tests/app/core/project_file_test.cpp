#include "app/core/project_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/core/references/reference_store.h"
#include "tests/support/message_recorder.h"
#include "tests/support/sample_projects.h"
#include "tests/support/temp_dir.h"

namespace {

using sedtrace::ProjectData;
using sedtrace::ProjectFields;
using sedtrace::ProjectRefs;
using test_support::read_bytes;
using test_support::write_bytes;

std::string lines(const std::vector<std::string>& all) {
    std::string text;
    for (const std::string& line : all) text += line + "\r\n";
    return text;
}

void add_sample_references() {
    ASSERT_TRUE(basic::run_guarded([] {
                    ProjectRefs().Add(1, "Smith 1990", "Smith, J. (1990). Lakes, vol. 2", "_1_");
                    ProjectRefs().Add(4, "Jones", "Jones, K. (2001)", "_4_");
                    ProjectFields().Add("KtWzEd1", "Aw", 1, 0, "KtWzEd1_Aw_0");
                    ProjectFields().Add("KtWzEd4", "Kow", 4, 2, "KtWzEd4_Kow_2");
                    ProjectFields().Add("KtWzEd4", "H", 1, 1, "KtWzEd4_H_1");
                }).ok());
}

class ProjectFile : public testing::Test {
protected:
    void SetUp() override { pd->ProjectFile = dir.file("lake.sdv"); }

    // Reads path into a fresh project, as when a project is opened.
    std::unique_ptr<ProjectData> read_fresh(const std::string& path) {
        auto fresh = test_support::new_project();
        fresh->ProjectFile = path;
        const basic::Status st = sedtrace::ReadProjectFile(*fresh, false);
        EXPECT_TRUE(st.ok()) << st.description();
        return fresh;
    }

    test_support::ReferenceStoreReset reset;
    test_support::MessageRecorder messages;
    test_support::TempDir dir;
    std::unique_ptr<ProjectData> pd = test_support::new_project();
};

TEST_F(ProjectFile, WriterPutsEveryValueInItsPlace) {
    ProjectData& p = *pd;
    p.HKEndTime = 1.5;
    p.HKTimeSteps = 2;
    p.HKPrintFreq = 3;
    p.HKPrintLayers = 4;
    p.HKEnhancedDiff = 5e-6;
    p.HKEnhancedMixDepth = 6;
    p.NumContaminants = 1;
    p.ChemName(1) = "  BENZENE           ";
    double v = 101;
    for (auto* field :
         {&p.MolecularDiffusivity, &p.HLC, &p.MW, &p.Kow, &p.DecayCoeffDissContInH2O, &p.DecayCoeffDissContInMixed,
          &p.DecayCoeffDissContInDeepSed, &p.DecayCoeffPartContInH2O, &p.DecayCoeffPartContInMixed,
          &p.DecayCoeffPartContInDeepSed, &p.ContamConcInH2O, &p.WaterInflowConc, &p.ExternalLoad, &p.InitconcMixedLyr,
          &p.DeepSedInitConc, &p.KdwPartitionCoeff, &p.KdmPartitionCoeff, &p.KdsPartitionCoeff}) {
        (*field)(1) = v++;
    }
    p.ExternalLoad(1) = -0.25;
    p.NumVarIC(1) = 1;
    p.InitConcDeepSedZ(1, 1) = 0.4;
    p.InitConcDeepSed(1, 1) = 12;
    p.WaterFlux(1).LetTime(0, 0.0);
    p.WaterFlux(1).LetFlux(0, 1e-5);
    p.WaterFlux(1).LetTime(1, 2.5);
    p.WaterFlux(1).LetFlux(1, -3.0);
    v = 201;
    for (double* field : {&p.SuspSolidsConcInH2O,
                          &p.WghtFracCarbonSolidsInH2O,
                          &p.WaterSurfaceArea,
                          &p.WaterDepth,
                          &p.FlowThrough,
                          &p.Tau,
                          &p.L_contamSedDepth,
                          &p.Z_depthOfMixedLayer,
                          &p.MixedLyrSurfaceArea,
                          &p.MixedSedPorosity,
                          &p.MixedSedParticleDen,
                          &p.WghtFracCarbonSolidsInMixed,
                          &p.DeepSedPorosity,
                          &p.DeepSedParticleDen,
                          &p.WghtFracCarbonSolidsInSed,
                          &p.WindSpeed,
                          &p.SettlingVelocity,
                          &p.BurialVelocity,
                          &p.ResusVelocity,
                          &p.CalcValue1,
                          &p.CalcSettlingVel,
                          &p.PreferenceFactor,
                          &p.SedimentConc,
                          &p.OrganicCarbon,
                          &p.LipidContent}) {
        *field = v++;
    }
    p.NumVarPor = 1;
    p.DeepSedPorosityZ(1) = 0.5;
    p.LDeepSedPorosity(1) = 0.75;
    p.SteadyInflow = false;

    ASSERT_TRUE(sedtrace::WriteProjectFile(p).ok());
    EXPECT_EQ(read_bytes(p.ProjectFile), lines({"# Sedtrace Version",
                                                "4.3.4",
                                                "# Model Parameters",
                                                " 1.5",
                                                " 2",
                                                " 3",
                                                " 4",
                                                " 5E-06",
                                                " 6",
                                                "# Number of Constituents",
                                                " 1",
                                                "# Constituent Properties",
                                                "\"BENZENE\"",
                                                " 101",
                                                " 102",
                                                " 103",
                                                " 104",
                                                " 105",
                                                " 106",
                                                " 107",
                                                " 108",
                                                " 109",
                                                " 110",
                                                " 111",
                                                " 112",
                                                "-.25",
                                                " 114",
                                                " 115",
                                                " 116",
                                                " 117",
                                                " 118",
                                                "# Concentration Profile",
                                                " 1",
                                                " .4",
                                                " 12",
                                                "# Water Flux Values",
                                                " 2",
                                                "0,1E-05",
                                                "2.5,-3",
                                                "# Air Flux Values",
                                                " 0",
                                                "# Water Column Properties",
                                                " 201",
                                                " 202",
                                                " 203",
                                                " 204",
                                                " 205",
                                                " 206",
                                                "# Mixed Sediment Properties",
                                                " 207",
                                                " 208",
                                                " 209",
                                                " 210",
                                                " 211",
                                                " 212",
                                                "# Deep Sediment Properties",
                                                " 213",
                                                " 214",
                                                " 215",
                                                "# System Properties",
                                                " 216",
                                                " 217",
                                                " 218",
                                                " 219",
                                                " 220",
                                                " 221",
                                                "# Bioaccumulation Parameters",
                                                " 222",
                                                " 223",
                                                " 224",
                                                " 225",
                                                "# Porosity Profile",
                                                " 1",
                                                " .5",
                                                " .75",
                                                "# Organic Carbon Profile",
                                                " 0",
                                                "# Density Profile",
                                                " 0",
                                                "# Inflow Concentration Type",
                                                " 0"}));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ProjectFile, ConstituentWithoutProfileGetsOnePointThatStaysInTheProject) {
    pd->NumContaminants = 1;
    pd->ChemName(1) = "PHENOL";
    pd->DeepSedInitConc(1) = 7.5;
    pd->L_contamSedDepth = 0.5;
    pd->Z_depthOfMixedLayer = 10;  // cm
    ASSERT_TRUE(sedtrace::WriteProjectFile(*pd).ok());
    EXPECT_EQ(pd->NumVarIC(1), 1);
    EXPECT_DOUBLE_EQ(pd->InitConcDeepSedZ(1, 1), 0.4);
    EXPECT_EQ(pd->InitConcDeepSed(1, 1), 7.5);
    EXPECT_NE(read_bytes(pd->ProjectFile).find("# Concentration Profile\r\n 1\r\n .4\r\n 7.5\r\n# Water Flux Values"),
              std::string::npos);
}

TEST_F(ProjectFile, ProjectWithoutConstituentsGoesOnWithTheWaterColumn) {
    ASSERT_TRUE(sedtrace::WriteProjectFile(*pd).ok());
    EXPECT_NE(read_bytes(pd->ProjectFile)
                  .find("# Number of Constituents\r\n 0\r\n# Constituent Properties\r\n# Water Column Properties\r\n"),
              std::string::npos);
    const auto back = read_fresh(pd->ProjectFile);
    EXPECT_EQ(back->NumContaminants, 0);
}

TEST_F(ProjectFile, WriteReadWriteGivesIdenticalBytes) {
    test_support::fill_profiles_and_series(*pd);
    pd->ChemName(1) = "Say \"x\"\r\nnext";  // would break the file as it stands
    add_sample_references();
    ASSERT_TRUE(basic::run_guarded([] {
                    sedtrace::ProjectRefs().Add(9, "The \"Lake\" book", "Line one\nline two", "_9_");
                }).ok());
    ASSERT_TRUE(sedtrace::WriteProjectFile(*pd).ok());
    const std::string first = read_bytes(pd->ProjectFile);

    ProjectRefs().Clear();
    ProjectFields().Clear();
    const auto back = read_fresh(pd->ProjectFile);
    EXPECT_EQ(back->Version, "4.3.4");
    EXPECT_EQ(back->NumContaminants, 2);
    EXPECT_EQ(back->ChemName(1), "Say 'x'  next");
    EXPECT_EQ(back->ChemName(2), "1,2-DICHLOROETHANE");
    EXPECT_EQ(back->KdsPartitionCoeff(2), pd->KdsPartitionCoeff(2));
    EXPECT_EQ(back->NumVarIC(2), 3);
    EXPECT_EQ(back->InitConcDeepSed(2, 3), pd->InitConcDeepSed(2, 3));
    ASSERT_EQ(back->WaterFlux(2).Count(), 6);
    EXPECT_EQ(back->WaterFlux(2).Flux(5), 205);
    EXPECT_EQ(back->AirFlux(1).Flux(0), 2.5e-9);
    EXPECT_EQ(back->DeepSedSpecGrav(2), 2.4);
    EXPECT_EQ(back->LipidContent, 0.1);
    EXPECT_TRUE(back->SteadyInflow);
    ASSERT_EQ(ProjectRefs().Count(), 3);
    EXPECT_EQ(ProjectRefs().Item("_1_")->Value, "Smith, J. (1990). Lakes, vol. 2");
    EXPECT_EQ(ProjectRefs().Item("_9_")->shortName, "The 'Lake' book");
    EXPECT_EQ(ProjectRefs().Item("_9_")->Value, "Line one line two");
    ASSERT_EQ(ProjectFields().Count(), 3);
    EXPECT_EQ(ProjectFields().Item("KtWzEd4_Kow_2")->refNumber, 4);
    EXPECT_TRUE(messages.shown.empty());

    back->ProjectFile = dir.file("again.sdv");
    ASSERT_TRUE(sedtrace::WriteProjectFile(*back).ok());
    EXPECT_EQ(read_bytes(back->ProjectFile), first);
}

TEST_F(ProjectFile, NormalReadReplacesLoadingSeriesAndReferences) {
    test_support::fill_profiles_and_series(*pd);
    ASSERT_TRUE(sedtrace::WriteProjectFile(*pd).ok());  // constituent 1: 3 water points, no references
    auto other = test_support::new_project();
    for (int j = 0; j < 5; ++j) other->WaterFlux(1).LetFlux(j, 99.0);
    add_sample_references();
    other->ProjectFile = pd->ProjectFile;
    ASSERT_TRUE(sedtrace::ReadProjectFile(*other, false).ok());
    ASSERT_EQ(other->WaterFlux(1).Count(), 3);
    EXPECT_EQ(other->WaterFlux(1).Flux(2), 102);
    EXPECT_EQ(ProjectRefs().Count(), 0);
    EXPECT_EQ(ProjectFields().Count(), 0);
}

TEST_F(ProjectFile, ImportTakesOnlyTheValuesOfTheWaterBodyAndMergesReferences) {
    // The file to import: two constituents, references bound to per-constituent
    // and shared fields.
    test_support::fill_profiles_and_series(*pd);
    pd->WaterDepth = 7.25;
    pd->NumVarPor = 1;
    ASSERT_TRUE(basic::run_guarded([] {
                    ProjectRefs().Add(1, "Kow only", "cited by Kow", "_1_");
                    ProjectRefs().Add(2, "Shared", "cited by Kow and Aw", "_2_");
                    ProjectRefs().Add(3, "Depth", "cited by Zw", "_3_");
                    ProjectFields().Add("KtWzEd4", "Kow", 1, 1, "KtWzEd4_Kow_1");
                    ProjectFields().Add("KtWzEd4", "Kow", 2, 2, "KtWzEd4_Kow_2");
                    ProjectFields().Add("KtWzEd1", "Aw", 2, 0, "KtWzEd1_Aw_0");
                    ProjectFields().Add("KtWzEd1", "Zw", 3, 0, "KtWzEd1_Zw_0");
                }).ok());
    ASSERT_TRUE(sedtrace::WriteProjectFile(*pd).ok());

    // The project that imports it: one constituent of its own, references 1 and 5.
    ProjectRefs().Clear();
    ProjectFields().Clear();
    ASSERT_TRUE(basic::run_guarded([] {
                    ProjectRefs().Add(1, "Own", "own reference", "_1_");
                    ProjectRefs().Add(5, "Own area", "own area reference", "_5_");
                    ProjectFields().Add("KtWzEd1", "Aw", 5, 0, "KtWzEd1_Aw_0");
                    ProjectFields().Add("KtWzEd4", "H", 1, 1, "KtWzEd4_H_1");
                }).ok());
    auto own = test_support::new_project();
    own->NumContaminants = 1;
    own->ChemName(1) = "OWN";
    own->Kow(1) = 5;
    own->WaterFlux(1).LetFlux(3, 1.0);
    own->SteadyInflow = true;
    own->ProjectFile = pd->ProjectFile;
    ASSERT_TRUE(sedtrace::ReadProjectFile(*own, true).ok());

    EXPECT_EQ(own->NumContaminants, 1);
    EXPECT_EQ(own->ChemName(1), "OWN");
    EXPECT_EQ(own->Kow(1), 5);
    EXPECT_EQ(own->WaterFlux(1).Count(), 4);
    EXPECT_EQ(own->ChemName(2), "0");  // the file's second constituent was dropped too
    EXPECT_EQ(own->NumVarIC(1), 0);
    EXPECT_FALSE(own->SteadyInflow);
    EXPECT_EQ(own->WaterDepth, 7.25);
    EXPECT_EQ(own->HKEndTime, 25.5);
    EXPECT_EQ(own->NumVarPor, 1);

    // Reference 1 (Kow only) is gone; 2 and 3 joined under the project's next numbers.
    EXPECT_EQ(sedtrace::ProjectRefs().Count(), 4);
    ASSERT_NE(ProjectRefs().Item("_6_"), nullptr);
    EXPECT_EQ(ProjectRefs().Item("_6_")->shortName, "Shared");
    ASSERT_NE(ProjectRefs().Item("_7_"), nullptr);
    EXPECT_EQ(ProjectRefs().Item("_7_")->shortName, "Depth");
    EXPECT_EQ(ProjectRefs().Item("_1_")->shortName, "Own");
    // Per-constituent bindings of the file are stripped; its shared ones cite the new numbers.
    EXPECT_EQ(ProjectFields().Count(), 3);
    EXPECT_EQ(ProjectFields().Item("KtWzEd1_Aw_0")->refNumber, 6);
    EXPECT_EQ(ProjectFields().Item("KtWzEd1_Zw_0")->refNumber, 7);
    EXPECT_EQ(ProjectFields().Item("KtWzEd4_H_1")->refNumber, 1);
    EXPECT_EQ(ProjectFields().Item("KtWzEd4_Kow_1"), nullptr);
}

TEST_F(ProjectFile, AnImportDoesNotConvertTheConstituentValuesItDrops) {
    test_support::fill_profiles_and_series(*pd);
    pd->WaterDepth = 7.25;
    ASSERT_TRUE(sedtrace::WriteProjectFile(*pd).ok());
    // Damage only what an import reads and drops: a constituent value, a
    // profile point and a loading-series row.
    std::string text = read_bytes(pd->ProjectFile);
    const std::pair<std::string, std::string> damages[] = {
        {"\r\n 128.17\r\n", "\r\nnot a number\r\n"},
        {"# Concentration Profile\r\n 2\r\n .1\r\n", "# Concentration Profile\r\n 2\r\nnot a number\r\n"},
        {"\r\n0,100\r\n", "\r\nnot,a number\r\n"},
    };
    for (const auto& [from, to] : damages) {
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    write_bytes(pd->ProjectFile, text);

    auto own = test_support::new_project();
    own->NumContaminants = 1;
    own->ProjectFile = pd->ProjectFile;
    EXPECT_TRUE(sedtrace::ReadProjectFile(*own, true).ok());
    EXPECT_EQ(own->WaterDepth, 7.25);
    EXPECT_EQ(own->NumContaminants, 1);
    EXPECT_TRUE(messages.shown.empty());

    // A normal read stores those values and so fails on them.
    own->ProjectFile = pd->ProjectFile;
    EXPECT_EQ(sedtrace::ReadProjectFile(*own, false).number(), basic::kTypeMismatch);
}

TEST_F(ProjectFile, ADamagedReferenceSectionKeepsWhatWasReadAndSaysSoOnce) {
    test_support::fill_profiles_and_series(*pd);
    add_sample_references();  // records: Reference 1, Reference 4, Field Aw, Field Kow, Field H
    ASSERT_TRUE(sedtrace::WriteProjectFile(*pd).ok());
    const std::string good = read_bytes(pd->ProjectFile);
    const auto damaged = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct {
        const char* name;
        std::string content;
        int record;
        const char* error;
        int refs_kept, fields_kept;
    } cases[] = {
        {"bad reference number", damaged("4,\"Jones\"", "four,\"Jones\""), 2, "Type mismatch", 1, 0},
        {"repeated reference number", damaged("4,\"Jones\"", "1,\"Jones\""), 2,
         "This key is already associated with an element of this collection", 1, 0},
        {"bad field number", damaged("\"Aw\",1,0", "\"Aw\",x,0"), 3, "Type mismatch", 2, 0},
        {"cut inside a record", good.substr(0, good.find("\"Kow\",4,2") + 6), 4, "Input past end of file", 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write_bytes(pd->ProjectFile, c.content);
        messages.shown.clear();
        auto back = test_support::new_project();
        back->ProjectChanged = false;
        ASSERT_TRUE(sedtrace::read_project_file(*back, pd->ProjectFile, false).ok());
        EXPECT_EQ(back->NumContaminants, 2);  // the rest of the project is there
        EXPECT_EQ(back->LipidContent, 0.1);
        EXPECT_EQ(ProjectRefs().Count(), c.refs_kept);
        EXPECT_EQ(ProjectFields().Count(), c.fields_kept);
        EXPECT_TRUE(back->ProjectChanged);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "The references of the project file could not be read from record " +
                                              std::to_string(c.record) + " on (" + c.error +
                                              "). The references and field bindings before it were kept; saving the "
                                              "project writes it without the rest.");
        EXPECT_EQ(messages.shown[0].style, unsigned{basic::OKOnly | basic::Exclamation});
    }

    // An import of a damaged file takes none of its references.
    ProjectRefs().Clear();
    ProjectFields().Clear();
    ASSERT_TRUE(basic::run_guarded([] { ProjectRefs().Add(7, "Own", "own reference", "_7_"); }).ok());
    messages.shown.clear();
    auto own = test_support::new_project();
    ASSERT_TRUE(sedtrace::read_project_file(*own, dir.file("lake.sdv"), true).ok());
    EXPECT_EQ(ProjectRefs().Count(), 1);
    EXPECT_EQ(ProjectFields().Count(), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "The references of the imported file could not be read (record 4: Input past end of file). None of them "
              "were taken.");

    // An intact file changes nothing and says nothing.
    write_bytes(pd->ProjectFile, good);
    messages.shown.clear();
    auto intact = test_support::new_project();
    intact->ProjectChanged = false;
    ASSERT_TRUE(sedtrace::read_project_file(*intact, pd->ProjectFile, false).ok());
    EXPECT_FALSE(intact->ProjectChanged);
    EXPECT_EQ(ProjectFields().Count(), 3);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ProjectFile, ACurrentFileIsRecognisedByItsFirstField) {
    struct Case {
        const char* name;
        const char* content;
        bool current;
    };
    const Case cases[] = {
        {"written by the program", "# Sedtrace Version\r\n4.3.4\r\n", true},
        {"other letter case", "# SEDTRACE VERSION\n4.2\n", true},
        {"old layout", " 0\r\n 3000000\r\n", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        write_bytes(pd->ProjectFile, c.content);
        EXPECT_EQ(sedtrace::IsCurrentFormat(*pd), c.current) << c.name;
    }
    pd->ProjectFile = dir.file("missing.sdv");
    EXPECT_FALSE(sedtrace::IsCurrentFormat(*pd));
}

TEST_F(ProjectFile, AFailedWriteIsReportedAndTheOldFileSurvives) {
    write_bytes(pd->ProjectFile, "old contents\r\n");
    test_support::fill_profiles_and_series(*pd);
    pd->NumContaminants = 21;  // the writer fails at constituent 21
    const basic::Status st = sedtrace::WriteProjectFile(*pd);
    EXPECT_EQ(st.number(), basic::kSubscriptOutOfRange);
    EXPECT_EQ(read_bytes(pd->ProjectFile), "old contents\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no temporary left
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Error Writing Sdx File: Subscript out of range");

    pd->NumContaminants = 2;
    pd->ProjectFile = dir.file("missing/lake.sdv");
    EXPECT_EQ(sedtrace::WriteProjectFile(*pd).number(), basic::kPathNotFound);
    EXPECT_EQ(messages.shown.back().text, "Error Writing Sdx File: Path not found");
}

}  // namespace
