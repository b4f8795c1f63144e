// Reading project files: version gating and the pre-4.3 conversion, and
// files that are not what the reader expects.
#include "app/core/format_change.h"
#include "app/core/project_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/references/reference_store.h"
#include "tests/support/message_recorder.h"
#include "tests/support/sample_projects.h"
#include "tests/support/temp_dir.h"

namespace {

using sedtrace::ProjectData;
using test_support::read_bytes;
using test_support::write_bytes;

const std::string kFixtures = std::string(SEDTRACE_TEST_DATA_DIR) + "/project_files/";

// text with the first occurrence of from replaced by to.
std::string replace_text(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// text with its first line that reads from replaced by to.
std::string replace_line(const std::string& text, const std::string& from, const std::string& to) {
    return replace_text(text, "\r\n" + from + "\r\n", "\r\n" + to + "\r\n");
}

class ProjectFileReading : public testing::Test {
protected:
    basic::Status read(const std::string& path, bool importMode = false) {
        pd->ProjectFile = path;
        return sedtrace::ReadProjectFile(*pd, importMode);
    }

    test_support::ReferenceStoreReset reset;
    test_support::MessageRecorder messages;
    test_support::TempDir dir;
    std::unique_ptr<ProjectData> pd = test_support::new_project();
};

TEST_F(ProjectFileReading, Version41HasNoBioaccumulationSectionAndIsConverted) {
    ASSERT_TRUE(read(kFixtures + "lake_v41.sdv").ok());
    EXPECT_EQ(pd->Version, "4.1");
    EXPECT_EQ(pd->PreferenceFactor, 0.01);  // the defaults stay
    EXPECT_EQ(pd->LipidContent, 0.15);
    EXPECT_EQ(pd->NumVarPor, 2);
    EXPECT_TRUE(pd->SteadyInflow);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, sedtrace::kFormatChangeNotice);
    EXPECT_EQ(messages.shown[0].style, basic::Information | basic::OKOnly);
    EXPECT_EQ(messages.shown[0].title, "SEDTRACE File Format Warning");

    // Densities become specific gravities; profile values above 100 too.
    EXPECT_DOUBLE_EQ(pd->MixedSedParticleDen, 2.5);
    EXPECT_DOUBLE_EQ(pd->DeepSedParticleDen, 2.6);
    EXPECT_DOUBLE_EQ(pd->DeepSedSpecGrav(1), 2.6);
    EXPECT_EQ(pd->DeepSedSpecGrav(2), 100);  // exactly 100 is not divided
    EXPECT_DOUBLE_EQ(pd->DeepSedSpecGrav(3), 100.5e-6);
    // Volume-based concentrations become mass-based with the porosity and
    // specific gravity at each depth.
    EXPECT_DOUBLE_EQ(pd->InitConcDeepSed(1, 1), 1);  // p .7 (point at .1), g 2.6 (point at .3)
    EXPECT_DOUBLE_EQ(pd->InitConcDeepSed(1, 2), 1);  // p .6 (none deeper: last), g 100 (point at .5)
    EXPECT_DOUBLE_EQ(pd->InitConcDeepSed(1, 3), 2);  // p .6, g 100.5e-6 (none deeper: last)
    EXPECT_DOUBLE_EQ(pd->InitconcMixedLyr(1), 4);    // 2e6 / ((1 - .8) x 2.5 x 1e6)
    EXPECT_DOUBLE_EQ(pd->DeepSedInitConc(1), 1200000 / 780000.0);
    EXPECT_EQ(sedtrace::ProjectRefs().Item("_1_")->shortName, "Old");
}

TEST_F(ProjectFileReading, Version42ReadsTheBioaccumulationSectionAndIsConverted) {
    ASSERT_TRUE(read(kFixtures + "lake_v42.sdv").ok());
    EXPECT_EQ(pd->PreferenceFactor, 0.02);
    EXPECT_EQ(pd->SedimentConc, 0.3);
    EXPECT_EQ(pd->OrganicCarbon, 0.25);
    EXPECT_EQ(pd->LipidContent, 0.1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "SEDTRACE File Format Warning");
    EXPECT_DOUBLE_EQ(pd->InitconcMixedLyr(1), 4);
}

TEST_F(ProjectFileReading, CurrentVersionIsNeitherWarnedNorConverted) {
    ASSERT_TRUE(read(kFixtures + "lake_v42.sdv").ok());
    pd->ProjectFile = dir.file("current.sdv");
    ASSERT_TRUE(sedtrace::WriteProjectFile(*pd).ok());
    messages.shown.clear();
    auto again = test_support::new_project();
    again->ProjectFile = pd->ProjectFile;
    ASSERT_TRUE(sedtrace::ReadProjectFile(*again, false).ok());
    EXPECT_EQ(again->Version, "4.3.4");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_DOUBLE_EQ(again->MixedSedParticleDen, 2.5);
    EXPECT_DOUBLE_EQ(again->InitconcMixedLyr(1), 4);
}

TEST_F(ProjectFileReading, ImportOfAnOldFileConvertsNoneOfTheProjectsOwnConstituents) {
    pd->NumContaminants = 1;
    pd->ChemName(1) = "OWN";
    pd->InitconcMixedLyr(1) = 3;
    pd->DeepSedInitConc(1) = 5;
    pd->NumVarIC(1) = 1;
    pd->InitConcDeepSed(1, 1) = 5;
    ASSERT_TRUE(read(kFixtures + "lake_v41.sdv", true).ok());
    EXPECT_EQ(pd->ChemName(1), "OWN");
    EXPECT_EQ(pd->InitconcMixedLyr(1), 3);
    EXPECT_EQ(pd->DeepSedInitConc(1), 5);
    EXPECT_EQ(pd->InitConcDeepSed(1, 1), 5);
    EXPECT_DOUBLE_EQ(pd->MixedSedParticleDen, 2.5);  // the file's values are converted
    EXPECT_DOUBLE_EQ(pd->DeepSedSpecGrav(1), 2.6);
    EXPECT_FALSE(pd->SteadyInflow);
}

TEST_F(ProjectFileReading, AZeroDivisorLeavesItsValueAndIsReported) {
    pd->NumContaminants = 2;
    pd->MixedSedPorosity = 1;  // (1 - 1) x ... = 0
    pd->MixedSedParticleDen = 2500000;
    pd->DeepSedPorosity = 0.5;
    pd->DeepSedParticleDen = 2000000;
    for (int c = 1; c <= 2; ++c) {
        pd->InitconcMixedLyr(c) = 7;
        pd->DeepSedInitConc(c) = 1000000;
    }
    const basic::Status st = sedtrace::ShowFormatChangeWarning(*pd);
    EXPECT_EQ(st.number(), basic::kDivisionByZero);
    EXPECT_EQ(pd->InitconcMixedLyr(1), 7);
    EXPECT_EQ(pd->InitconcMixedLyr(2), 7);
    EXPECT_DOUBLE_EQ(pd->DeepSedInitConc(1), 1);  // the conversion went on
    EXPECT_DOUBLE_EQ(pd->DeepSedInitConc(2), 1);

    // Read from a file, it is the reader's failure.
    std::string text = read_bytes(kFixtures + "lake_v42.sdv");
    write_bytes(dir.file("porous.sdv"), replace_line(text, " .8", " 1"));
    messages.shown.clear();
    EXPECT_EQ(read(dir.file("porous.sdv")).number(), basic::kDivisionByZero);
    EXPECT_EQ(messages.shown.back().text, "Error Reading Sdx File: Division by zero");
    EXPECT_EQ(pd->InitconcMixedLyr(1), 2000000);
}

TEST_F(ProjectFileReading, MoreThanTwentyConstituentsFailAfterTheTwentieth) {
    auto source = test_support::new_project();
    test_support::fill_profiles_and_series(*source);
    source->NumContaminants = 1;
    source->ProjectFile = dir.file("one.sdv");
    ASSERT_TRUE(sedtrace::WriteProjectFile(*source).ok());
    const std::string text = read_bytes(source->ProjectFile);
    const std::string head = "# Constituent Properties\r\n";
    const std::size_t begin = text.find(head) + head.size();
    const std::size_t end = text.find("# Water Column Properties");
    std::string many = text.substr(0, begin);
    for (int i = 0; i < 21; ++i) many += text.substr(begin, end - begin);
    many += text.substr(end);
    write_bytes(dir.file("many.sdv"), replace_line(many, " 1", " 21"));

    EXPECT_EQ(read(dir.file("many.sdv")).number(), basic::kSubscriptOutOfRange);
    EXPECT_EQ(messages.shown.back().text, "Error Reading Sdx File: Subscript out of range");
    EXPECT_EQ(pd->NumContaminants, 20);
    EXPECT_EQ(pd->ChemName(20), "NAPHTHALENE");

    pd->NumContaminants = 3;
    EXPECT_FALSE(read(dir.file("many.sdv"), true).ok());
    EXPECT_EQ(pd->NumContaminants, 3);  // a failed import keeps the project's count
}

TEST_F(ProjectFileReading, BadInputFailsWithTheReadingMessage) {
    auto source = test_support::new_project();
    test_support::fill_profiles_and_series(*source);
    source->ProjectFile = dir.file("good.sdv");
    ASSERT_TRUE(basic::run_guarded([] { sedtrace::ProjectRefs().Add(1, "a", "b", "_1_"); }).ok());
    ASSERT_TRUE(sedtrace::WriteProjectFile(*source).ok());
    const std::string good = read_bytes(source->ProjectFile);
    const std::size_t profile_end = good.find("# Air Flux Values");

    struct Case {
        const char* name;
        std::string content;
        int error;
        bool import_fails = true;  // false: the value is one an import drops unread
    };
    const Case cases[] = {
        {"empty", "", basic::kInputPastEndOfFile},
        {"only the first header", "# Sedtrace Version\r\n", basic::kInputPastEndOfFile},
        {"cut in a constituent", good.substr(0, profile_end), basic::kInputPastEndOfFile},
        {"cut before the inflow type", good.substr(0, good.find("# Inflow")), basic::kInputPastEndOfFile},
        {"text for a run parameter", replace_line(good, " 100", "many"), basic::kTypeMismatch},
        {"text for a value", replace_line(good, " 128.17", "heavy"), basic::kTypeMismatch, false},
        {"text for a flux count", replace_text(good, "Flux Values\r\n 3\r\n", "Flux Values\r\nthree\r\n"),
         basic::kTypeMismatch},
        {"text in a flux row", replace_line(good, "2.5,205", "2.5,x"), basic::kTypeMismatch, false},
        {"version that is no number", replace_line(good, "4.3.4", "four"), basic::kTypeMismatch},
        {"22 profile points", replace_text(good, "Profile\r\n 2\r\n", "Profile\r\n 22\r\n"),
         basic::kSubscriptOutOfRange},
        {"22 porosity points", replace_text(good, "Porosity Profile\r\n 2\r\n", "Porosity Profile\r\n 22\r\n"),
         basic::kSubscriptOutOfRange},
        {"negative constituent count", replace_text(good, "Constituents\r\n 2\r\n", "Constituents\r\n-1\r\n"),
         basic::kSubscriptOutOfRange},
        {"profile count beyond 16 bits", replace_text(good, "Profile\r\n 2\r\n", "Profile\r\n 70000\r\n"),
         basic::kOverflow},
        {"binary",
         std::string("\x7f"
                     "ELF\x02\x01\x01\x00\x00\x00\r\n\xff\xfe",
                     15),
         basic::kInputPastEndOfFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool importMode : {false, true}) {
            if (importMode && !c.import_fails) continue;
            auto fresh = test_support::new_project();
            fresh->NumContaminants = 2;
            fresh->ProjectFile = dir.file("bad.sdv");
            write_bytes(fresh->ProjectFile, c.content);
            messages.shown.clear();
            const basic::Status st = sedtrace::ReadProjectFile(*fresh, importMode);
            EXPECT_EQ(st.number(), c.error);
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, "Error Reading Sdx File: " + st.description());
            EXPECT_EQ(messages.shown[0].style, basic::OKOnly);
            EXPECT_GE(fresh->NumContaminants, 0);
            EXPECT_LE(fresh->NumContaminants, 20);
            if (importMode) {
                EXPECT_EQ(fresh->NumContaminants, 2);
            }
        }
    }
}

}  // namespace
