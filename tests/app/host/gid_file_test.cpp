#include "app/host/gid_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "app/core/end_program.h"
#include "app/core/references/reference_store.h"
#include "app/core/run_log.h"
#include "app/host/gid_records.h"
#include "platform/basic/run_error.h"
#include "tests/app/host/host_mode_fixture.h"
#include "tests/support/host_files.h"
#include "tests/support/message_recorder.h"
#include "tests/support/sample_projects.h"
#include "tests/support/temp_dir.h"

namespace {

using sedtrace::ProjectData;

constexpr const char* kModule = "SED7";

using test_support::host::chemicals;
using test_support::host::q;
using test_support::host::rec;
using test_support::host::section;

std::string own_section(ProjectData& pd) { return test_support::host::own_section(pd, kModule); }
std::string module_list() { return test_support::host::module_list(kModule); }
std::string locations() { return test_support::host::locations(kModule); }

class GidFileTest : public testing::Test {
protected:
    basic::Result<int16_t> read(const std::string& text) { return sedtrace::read_gid_text(*pd, text, base, kModule); }

    test_support::ReferenceStoreReset references;
    test_support::MessageRecorder messages;
    std::unique_ptr<ProjectData> pd = test_support::new_project();
    std::string base = "/runs/lake";
};

TEST_F(GidFileTest, SectionsInAnyOrderGiveSourcesSinksLocationAndChemicals) {
    auto saved = test_support::new_project();
    test_support::fill_profiles_and_series(*saved);  // NAPHTHALENE and 1,2-DICHLOROETHANE, blank-filled to 20
    sedtrace::ProjectFields().Add("KtWzEd4", "H", 1, 1, "KtWzEd4_H_1");
    sedtrace::ProjectFields().Add("KtWzEd4", "H", 2, 2, "KtWzEd4_H_2");
    sedtrace::ProjectFields().Add("KtWzEd1", "Aw", 3, 0, "KtWzEd1_Aw_0");
    const std::string own = own_section(*saved);
    sedtrace::ProjectFields().Clear();

    const std::string text =
        section("unrelated", {rec("modid", q("AQ1")), rec("x", "3.5")}) +
        section("CHEMSRC", {rec("NUMCON", "2"), rec("FSCNAME", q("NAPHTHALENE"), 1), rec("FSCASID", q("91-20-3"), 1),
                            rec("fscname", q("BENZENE"), 2), rec("FSCASID", q("71-43-2"), 2), rec("CLWM", "78.11", 2),
                            rec("CLHLC", ".00555", 2), rec("CLKOW", "135", 2),
                            rec("CLKOW", "999", 2, 1),  // field 4 not 0: not the chemical's value
                            rec("CLDCWAT", "9.8E-06", 2)}) +
        section("csm", {rec("modid", q("AQ1")),         rec("modsinkid", q("AQSINK")), rec(" modid ", q(kModule)),
                        rec("modsrctype", q("wff")),  // no source named yet
                        rec("modstate", "1"),           rec("modlocx", q("12.5")),     rec("ModLocY", q("-3")),
                        rec("modsrcid", q("CHEMSRC")),  rec("modsrctype", q(" CON ")), rec("modsrcid", q("WFF9")),
                        rec("modsrctype", q("wff")),    rec("modsrcid", q("ATO3")),    rec("modsrctype", q("ato")),
                        rec("modsinkid", q("SENSOR1")), rec("modsinkid", q("cPt2")),   rec("modsinkid", q(" cpt3")),
                        rec("modsinkid", q("AQ1")),     rec(" modid ", q("OTHER")),  // does not end this module
                        rec("modsinkid", q("HUMAN1")),  rec("modid", q("OTHER")),      rec("modsinkid", q("FISH"))}) +
        own +
        section("fui", {rec("rivname", q("OTHERRIVER")), rec("rivx", "99"), rec("rivname", q(kModule)),
                        rec("rivx", "1500.5"), rec("rivy", "-20"), rec("rivz", "3"), rec("rivx", "77")});
    const basic::Result<int16_t> complete = read(text);
    ASSERT_TRUE(complete.ok()) << complete.status().description();
    EXPECT_EQ(complete.value(), 1);

    EXPECT_EQ(pd->ModLocX, "12.5");
    EXPECT_EQ(pd->ModLocY, "-3");
    EXPECT_EQ(pd->WaterFluxSource, "WFF9");
    EXPECT_EQ(pd->WaterFluxFile, base + ".wff");
    EXPECT_EQ(pd->AirFluxSource, "ATO3");
    EXPECT_EQ(pd->AirFluxFile, base + ".ato");
    ASSERT_EQ(pd->SinkModuleCount, 3);
    EXPECT_EQ(pd->SinkModuleIDs(0), " cpt3");
    EXPECT_EQ(pd->SinkModuleIDs(1), "AQ1");
    EXPECT_EQ(pd->SinkModuleIDs(2), "HUMAN1");
    EXPECT_EQ(pd->RivX, 1500.5);
    EXPECT_EQ(pd->RivY, -20);
    EXPECT_EQ(pd->RivZ, 3);

    EXPECT_EQ(pd->GidNumCon, 2);
    EXPECT_EQ(pd->GidChemName(2), "BENZENE");
    EXPECT_EQ(pd->GidKow(2), 135);
    // The chemical table, taken in the pass after the module list and before
    // the own section, is matched with the project's constituents once all
    // are read; the blank-filled name matches the host's.
    ASSERT_EQ(pd->NumContaminants, 2);
    EXPECT_EQ(pd->ChemName(1), "NAPHTHALENE         ");
    EXPECT_EQ(pd->ChemCASID(1), "91-20-3");
    EXPECT_EQ(pd->MW(1), 128.17);
    // The constituent the host lacks is gone, the one it adds appended.
    EXPECT_EQ(pd->ChemName(2), "BENZENE");
    EXPECT_EQ(pd->ChemCASID(2), "71-43-2");
    EXPECT_EQ(pd->MW(2), 78.11);
    EXPECT_EQ(pd->HLC(2), 0.00555);
    EXPECT_EQ(pd->MolecularDiffusivity(2), 9.8e-6);
    EXPECT_EQ(pd->NumVarIC(2), 0);
    EXPECT_EQ(pd->WaterFlux(2).Count(), 0);
    EXPECT_NE(sedtrace::ProjectFields().Item("KtWzEd4_H_1"), nullptr);
    EXPECT_EQ(sedtrace::ProjectFields().Item("KtWzEd4_H_2"), nullptr);
    EXPECT_NE(sedtrace::ProjectFields().Item("KtWzEd1_Aw_0"), nullptr);

    EXPECT_EQ(pd->HKEndTime, 25.5);
    EXPECT_EQ(pd->MixedSedParticleDen, 2.5);  // from the own records
    EXPECT_FALSE(pd->SteadyInflow);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(GidFileTest, ConstituentsTheHostLacksAreRemovedWithTheirDataAndBindings) {
    auto saved = test_support::new_project();
    saved->NumContaminants = 3;
    const char* names[] = {"A   ", "B", "C"};
    for (int i = 1; i <= 3; ++i) {
        saved->ChemName(i) = names[i - 1];
        saved->MW(i) = i;
        saved->KdsPartitionCoeff(i) = 0.1 * i;
        saved->NumVarIC(i) = static_cast<int16_t>(i);
        for (int k = 1; k <= i; ++k) saved->InitConcDeepSed(i, k) = 10 * i + k;
        for (int j = 0; j < i; ++j) saved->WaterFlux(i).LetFlux(j, 100.0 * i + j);
        sedtrace::ProjectFields().Add("KtWzEd4", "Kow", static_cast<int16_t>(10 + i), static_cast<int16_t>(i),
                                      sedtrace::binding_key("KtWzEd4", "Kow", static_cast<int16_t>(i)));
    }
    sedtrace::ProjectFields().Add("KtWzEd4", "H", 9, 3, "KtWzEd4_H_3");
    const std::string own = own_section(*saved);
    sedtrace::ProjectFields().Clear();

    ASSERT_EQ(read(module_list() + own + chemicals({"A", "C", "D"}) + locations()).value_or(-1), 1);
    ASSERT_EQ(pd->NumContaminants, 3);
    EXPECT_EQ(pd->ChemName(1), "A   ");
    EXPECT_EQ(pd->ChemCASID(1), "CAS-1");
    // C moved into place 2 with everything it carries.
    EXPECT_EQ(pd->ChemName(2), "C");
    EXPECT_EQ(pd->ChemCASID(2), "CAS-2");
    EXPECT_EQ(pd->MW(2), 3);
    EXPECT_DOUBLE_EQ(pd->KdsPartitionCoeff(2), 0.3);
    EXPECT_EQ(pd->NumVarIC(2), 3);
    EXPECT_EQ(pd->InitConcDeepSed(2, 3), 33);
    ASSERT_EQ(pd->WaterFlux(2).Count(), 3);
    EXPECT_EQ(pd->WaterFlux(2).Flux(2), 302);
    // D appended from the host's table.
    EXPECT_EQ(pd->ChemName(3), "D");
    EXPECT_EQ(pd->ChemCASID(3), "CAS-3");
    EXPECT_EQ(pd->MW(3), 103);
    EXPECT_EQ(pd->HLC(3), 1e-3);
    EXPECT_EQ(pd->Kow(3), 3000);
    EXPECT_EQ(pd->MolecularDiffusivity(3), 7.5e-6);
    EXPECT_EQ(pd->NumVarIC(3), 0);
    EXPECT_EQ(pd->WaterFlux(3).Count(), 0);
    // B's binding dropped, C's re-keyed to place 2.
    const sedtrace::fields& bindings = sedtrace::ProjectFields();
    EXPECT_EQ(bindings.Count(), 3);
    ASSERT_NE(bindings.Item("KtWzEd4_Kow_1"), nullptr);
    ASSERT_NE(bindings.Item("KtWzEd4_Kow_2"), nullptr);
    EXPECT_EQ(bindings.Item("KtWzEd4_Kow_2")->refNumber, 13);
    ASSERT_NE(bindings.Item("KtWzEd4_H_2"), nullptr);
    EXPECT_EQ(bindings.Item("KtWzEd4_H_2")->constNum, 2);
}

TEST_F(GidFileTest, ATwentyFirstConstituentIsNotAppended) {
    auto saved = test_support::new_project();
    saved->NumContaminants = 2;
    saved->ChemName(1) = saved->ChemName(2) = "C1";  // both match the host's C1
    const std::string own = own_section(*saved);
    const std::string text = module_list() + own +
                             chemicals({"C1",  "C2",  "C3",  "C4",  "C5",  "C6",  "C7",  "C8",  "C9",  "C10",
                                        "C11", "C12", "C13", "C14", "C15", "C16", "C17", "C18", "C19", "C20"}) +
                             locations();
    EXPECT_EQ(read(text).number(), basic::kSubscriptOutOfRange);
    EXPECT_EQ(pd->NumContaminants, 20);
    EXPECT_EQ(pd->ChemName(20), "C19");
}

TEST_F(GidFileTest, MissingPartsAreNoFailure) {
    // Without the location records: 0, and what was read stays.
    EXPECT_EQ(read(module_list() + chemicals({"X"})).value_or(-1), 0);
    EXPECT_EQ(pd->GidNumCon, 1);
    EXPECT_EQ(pd->ChemName(1), "X");

    // Without the own records the project keeps its defaults, with 2.65 for
    // both particle specific gravities.
    pd = test_support::new_project();
    pd->MixedSedParticleDen = pd->DeepSedParticleDen = 1;
    pd->SteadyInflow = true;
    EXPECT_EQ(read(locations() + chemicals({}) + module_list()).value_or(-1), 1);
    EXPECT_EQ(pd->MixedSedParticleDen, 2.65);
    EXPECT_EQ(pd->DeepSedParticleDen, 2.65);
    EXPECT_FALSE(pd->SteadyInflow);
    EXPECT_EQ(pd->RivX, 10);

    // The location records may name the chemical table instead of the module list.
    pd = test_support::new_project();
    EXPECT_EQ(read(chemicals({"Y"}) + section("fui", {rec("conname", q("CHEMSRC"))})).value_or(-1), 0);
    EXPECT_EQ(pd->GidChemName(1), "Y");

    // Once every part is found, the rest of the file is never read.
    pd = test_support::new_project();
    const std::string all = module_list() + own_section(*test_support::new_project()) + chemicals({}) + locations();
    EXPECT_EQ(read(all + "\"broken\",3\r\n\"x\",1,1").value_or(-1), 1);
    // A file that ends in blank lines ends there.
    pd = test_support::new_project();
    EXPECT_EQ(read(locations() + module_list() + "\r\n  \r\n").value_or(-1), 0);
}

TEST_F(GidFileTest, DamagedFilesFailWithTheRuntimesError) {
    const std::string fine = module_list() + chemicals({"A"});
    const struct {
        const char* what;
        std::string text;
        int error;
    } cases[] = {
        {"truncated record", fine + "\"fui\",2\r\n\"rivname\",1,1,0,0,0,0,0,\"n/a\",\"n/a\",\"SED7\"\r\n\"rivx\",1,1,0",
         basic::kInputPastEndOfFile},
        {"fewer records than the header says", "\"other\",3\r\n" + rec("x", "1"), basic::kInputPastEndOfFile},
        {"text in a number field", "\"other\",1\r\n\"x\",1,one,0,0,0,0,0,\"n/a\",\"n/a\",1\r\n", basic::kTypeMismatch},
        {"text for a record count", "\"other\",many\r\n", basic::kTypeMismatch},
        {"index past 16 bits", "\"other\",1\r\n\"x\",1,40000,0,0,0,0,0,\"n/a\",\"n/a\",1\r\n", basic::kOverflow},
        {"text in a coordinate", fine + section("fui", {rec("rivname", q(kModule)), rec("rivx", "east")}),
         basic::kTypeMismatch},
        {"modstate not a number", section("csm", {rec("modid", q(kModule)), rec("modstate", q("on"))}),
         basic::kTypeMismatch},
        {"host chemical count past 20", module_list() + section("CHEMSRC", {rec("NUMCON", "21")}),
         basic::kSubscriptOutOfRange},
        {"chemical number past 20", module_list() + section("CHEMSRC", {rec("FSCNAME", q("Z"), 21)}),
         basic::kSubscriptOutOfRange},
        {"constituent count past 20", section(kModule, {rec("rConstNum", "21")}), basic::kSubscriptOutOfRange},
        {"profile count past 21", section(kModule, {rec("rNumVarFoc", "22")}), basic::kSubscriptOutOfRange},
        {"text in a value", section(kModule, {rec("rWindSpeed", q("calm"))}), basic::kTypeMismatch},
        {"version that is no number", section(kModule, {rec("rVersion", q("four"))}), basic::kTypeMismatch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pd = test_support::new_project();
        sedtrace::ProjectFields().Clear();
        EXPECT_EQ(read(c.text).number(), c.error);
    }
    EXPECT_EQ(pd->NumContaminants, 0);  // nothing of the damaged record was stored
    EXPECT_EQ(sedtrace::read_gid_file(*pd, "/nonexistent/folder/lake", kModule).number(), basic::kPathNotFound);
}

TEST_F(GidFileTest, OwnRecordsOfAnOlderVersionAreConverted) {
    EXPECT_EQ(read(section(kModule, {rec("rVersion", q("4.2")), rec("rMixedSedParticleDen", "2650000"),
                                     rec("rDeepSedParticleDen", "2600000")}))
                  .value_or(-1),
              0);
    EXPECT_EQ(pd->MixedSedParticleDen, 2.65);
    EXPECT_EQ(pd->DeepSedParticleDen, 2.6);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "SEDTRACE File Format Warning");
}

// The host-mode entry points: a failure is logged and ends the program.
using GidHostModeTest = host_test::HostModeTest;  // module SED7

TEST_F(GidHostModeTest, ReadingFailuresGoToTheRunLog) {
    test_support::write_bytes(dir.file("in.gid"), locations() + "\"csm\",1\r\n\"modid\",1,x");
    EXPECT_EQ(logged_end([&] { sedtrace::ReadGidFile(*pd, pd->CmdArgs(0)); }), "13: Type mismatch\r\n");

    ASSERT_TRUE(sedtrace::CreateErrorLog(*pd).ok());
    EXPECT_EQ(logged_end([&] { sedtrace::ReadGidFile(*pd, dir.file("missing")); }), "53: File not found\r\n");

    ASSERT_TRUE(sedtrace::CreateErrorLog(*pd).ok());
    pd->CmdArgs(4) = "";  // no module identity on the command line
    EXPECT_EQ(logged_end([&] { sedtrace::ReadGidFile(*pd, pd->CmdArgs(0)); }), "9: Subscript out of range\r\n");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(GidHostModeTest, ReadsACompleteFile) {
    test_support::write_bytes(dir.file("in.gid"), locations() + module_list() + chemicals({"A"}));
    int16_t complete = -1;
    EXPECT_EQ(logged_end([&] { complete = sedtrace::ReadGidFile(*pd, pd->CmdArgs(0)); }), "returned");
    EXPECT_EQ(complete, 1);
    EXPECT_EQ(pd->ChemName(1), "A");
}

TEST_F(GidHostModeTest, WritesTheOwnRecordsUnderTheOutputName) {
    test_support::fill_profiles_and_series(*pd);
    pd->ProjectChanged = pd->ModelParametersChanged = true;
    bool written = false;
    EXPECT_EQ(logged_end([&] { written = sedtrace::WriteGidFile(*pd); }), "returned");
    EXPECT_TRUE(written);
    EXPECT_FALSE(pd->ProjectChanged);
    EXPECT_FALSE(pd->ModelParametersChanged);
    EXPECT_EQ(test_support::read_bytes(dir.file("out.gid")), sedtrace::gid_own_records(*pd));

    // A target that cannot be replaced: logged, the flags stay set.
    pd->ProjectChanged = true;
    std::filesystem::create_directory(dir.file("blocked.gid"));
    pd->CmdArgs(1) = dir.file("blocked");
    test_support::write_bytes(dir.file("blocked.err"), "Sedtrace Error Log\r\n\r\n");
    EXPECT_EQ(logged_end([&] { sedtrace::WriteGidFile(*pd); }), "75: Path/File access error\r\n");
    EXPECT_TRUE(pd->ProjectChanged);
}

}  // namespace
