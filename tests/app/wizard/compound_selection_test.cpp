#include "app/wizard/compound_selection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/sample_projects.h"

namespace {

using sedtrace::ProjectData;

class CompoundSelection : public testing::Test {
protected:
    CompoundSelection() {
        // Names as the database holds them; "benzene" was typed into a hand-made file.
        for (const char* name :
             {"NAPHTHALENE", "1,2-DICHLOROBENZENE", "benzene", " TOLUENE", "PCB 153", "BENZO(A)PYRENE", "[BRACKETED]"})
            add(name);
    }
    void add(const std::string& name) {
        const int c = pd->CompoundCount + 1;
        sedtrace::CompoundValues values{};
        for (std::size_t n = 0; n < values.size(); ++n) values[n] = c * 10 + static_cast<double>(n);
        ASSERT_TRUE(sedtrace::add_compound(*pd, sedtrace::fixed_compound_name(name), values));
    }

    std::unique_ptr<ProjectData> pd = test_support::new_project();
};

TEST_F(CompoundSelection, TheSearchTakesTheTypedTextAsThePatternOfANamesStart) {
    const std::pair<const char*, int> cases[] = {
        {"naph", 1}, {"BEN", 3},  {"benzo", 6}, {"1,2", 2},    {"?,2", 2}, {"#,#", 2}, {"*153", 5},   {"b*pyr", 6},
        {"[np]", 1}, {"[!n]", 2}, {"TOL", 0},   {"xylene", 0}, {"", 0},    {"[", 0},   {"[BRACK", 0}, {"[[]", 7},
    };
    for (const auto& [typed, found] : cases) EXPECT_EQ(sedtrace::search_compound(*pd, typed), found) << typed;
}

TEST_F(CompoundSelection, NamesAreFoundTrimmedAndWithoutRegardToCase) {
    EXPECT_EQ(sedtrace::find_compound(*pd, "Benzene"), 3);
    EXPECT_EQ(sedtrace::find_compound(*pd, "toluene"), 4);   // the stored leading blank does not count
    EXPECT_EQ(sedtrace::find_compound(*pd, " toluene"), 0);  // a typed one does
    EXPECT_EQ(sedtrace::find_compound(*pd, "BENZENE "), 0);
    EXPECT_EQ(sedtrace::find_compound(*pd, ""), 0);

    // Add refuses the name as it would be stored: upper case, cut to 20, trailing blanks gone.
    const std::pair<const char*, bool> taken[] = {
        {"BENZENE", true},  {"benzene   ", true}, {"1,2-dichlorobenzene ortho", true}, {"toluene", true},
        {" TOLUENE", true}, {"  TOLUENE", false}, {"1,3-DICHLOROBENZENE", false},
    };
    for (const auto& [typed, refused] : taken) EXPECT_EQ(sedtrace::compound_name_taken(*pd, typed), refused) << typed;
}

TEST_F(CompoundSelection, DeletingMovesTheLaterCompoundsDown) {
    const sedtrace::CompoundValues fifth = sedtrace::compound_values(*pd, 5);
    sedtrace::delete_compound(*pd, 4);
    EXPECT_EQ(pd->CompoundCount, 6);
    EXPECT_EQ(pd->CompoundName(4), sedtrace::fixed_compound_name("PCB 153"));
    EXPECT_EQ(sedtrace::compound_values(*pd, 4), fifth);
    EXPECT_EQ(pd->CompoundName(6), sedtrace::fixed_compound_name("[BRACKETED]"));
    sedtrace::delete_compound(*pd, 6);  // the last one: nothing moves
    EXPECT_EQ(pd->CompoundCount, 5);
    EXPECT_EQ(pd->CompoundName(5), sedtrace::fixed_compound_name("BENZO(A)PYRENE"));
}

TEST_F(CompoundSelection, TheDatabaseNeverTakesA301stCompound) {
    while (pd->CompoundCount < sedtrace::kMaxCompounds) add("X" + std::to_string(pd->CompoundCount));
    EXPECT_FALSE(sedtrace::add_compound(*pd, sedtrace::fixed_compound_name("ONE TOO MANY"), {}));
    EXPECT_EQ(pd->CompoundCount, 300);
    EXPECT_EQ(pd->CompoundName(300), sedtrace::fixed_compound_name("X299"));
}

TEST_F(CompoundSelection, TakenCompoundsBringOnlyNameAndFourPropertiesAndNeverComeTwice) {
    pd->NumContaminants = 1;
    pd->ChemName(1) = "Benzene";
    pd->DecayCoeffDissContInH2O(2) = 7;
    pd->ContamConcInH2O(2) = 3;
    pd->ProjectChanged = false;
    // Selected: benzene (already a constituent), PCB 153 and naphthalene (twice), out of order.
    const sedtrace::TakenCompounds result = sedtrace::take_compounds(*pd, {3, 5, 1, 1});
    EXPECT_EQ(result.taken, 2);
    EXPECT_EQ(result.left_out, 0);
    ASSERT_EQ(pd->NumContaminants, 3);
    EXPECT_EQ(pd->ChemName(2), "NAPHTHALENE         ");  // as stored, blanks and all
    EXPECT_EQ(pd->ChemName(3), "PCB 153             ");
    EXPECT_EQ(pd->MW(2), pd->DbMw(1));
    EXPECT_EQ(pd->Kow(2), pd->DbKow(1));
    EXPECT_EQ(pd->HLC(2), pd->DbHLC(1));
    EXPECT_EQ(pd->MolecularDiffusivity(2), pd->DbDm(1));
    EXPECT_EQ(pd->MW(3), pd->DbMw(5));
    // The compound's decay coefficients stay in the database; the slot keeps its own values.
    EXPECT_EQ(pd->DecayCoeffDissContInH2O(2), 7);
    EXPECT_EQ(pd->ContamConcInH2O(2), 3);
    EXPECT_EQ(pd->DecayCoeffDissContInH2O(3), 0);
    EXPECT_EQ(pd->SelectedCompound, 5);
    EXPECT_TRUE(pd->ProjectChanged);
    // A project without a file gets the placeholder names, a saved one keeps its own.
    EXPECT_EQ(pd->ProjectFile, "input.dat");
    EXPECT_EQ(pd->LayerFile, "layers.dat");
    pd->ProjectFile = "/data/lake.sdv";
    pd->LayerFile = "/data/lake.lyr";
    EXPECT_EQ(sedtrace::take_compounds(*pd, {1, 2}).taken, 1);
    EXPECT_EQ(pd->ProjectFile, "/data/lake.sdv");
    EXPECT_EQ(pd->LayerFile, "/data/lake.lyr");
}

TEST_F(CompoundSelection, NothingTakenChangesNothingButTheFileNames) {
    pd->ProjectChanged = false;
    const sedtrace::TakenCompounds result = sedtrace::take_compounds(*pd, {});
    EXPECT_EQ(result.taken, 0);
    EXPECT_EQ(pd->NumContaminants, 0);
    EXPECT_FALSE(pd->ProjectChanged);
    EXPECT_EQ(pd->ProjectFile, "input.dat");
}

TEST_F(CompoundSelection, TheProjectTakesCompoundsUpToItsTwentiethConstituent) {
    pd->NumContaminants = 18;
    for (int k = 1; k <= 18; ++k) pd->ChemName(k) = "C" + std::to_string(k);
    const sedtrace::TakenCompounds result = sedtrace::take_compounds(*pd, {1, 2, 3, 4, 5});
    EXPECT_EQ(result.taken, 2);
    EXPECT_EQ(result.left_out, 3);
    EXPECT_EQ(pd->NumContaminants, 20);
    EXPECT_EQ(pd->ChemName(19), pd->CompoundName(1));
    EXPECT_EQ(pd->ChemName(20), pd->CompoundName(2));
    // A full project still skips its own constituents silently.
    EXPECT_EQ(sedtrace::take_compounds(*pd, {1}).left_out, 0);
}

}  // namespace
