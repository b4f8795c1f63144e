#include "app/wizard/KtWzCont.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>
#include <string>
#include <vector>

#include "app/core/references/reference_links.h"
#include "app/core/references/reference_store.h"
#include "tests/app/wizard/compound_fixture.h"

namespace {

using shell_test::ProgramEnded;
using ::testing::ElementsAre;

constexpr const char* kPage = "KtWzCont";

class ConstituentListTest : public wizard_test::CompoundPagesTest {
protected:
    QListWidget& list() { return gui.control<QListWidget>(kPage, "List1"); }
    std::vector<std::string> items() {
        std::vector<std::string> texts;
        for (int row = 0; row < list().count(); ++row) texts.push_back(list().item(row)->text().toStdString());
        return texts;
    }
    bool enabled(const char* name) { return gui.control<QWidget>(kPage, name).isEnabled(); }
    void click_item(int row) {
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, list().visualItemRect(list().item(row)).center());
        gui.settle();
    }
    void add_constituents(const std::vector<const char*>& names) {
        for (const char* name : names) pd.ChemName(++pd.NumContaminants) = name;
    }
    void bind(const char* field, int16_t ref, int16_t c) {
        ASSERT_TRUE(basic::run_guarded([&] {
                        sedtrace::ProjectFields().Add("KtWzEd4", field, ref, c,
                                                      sedtrace::binding_key("KtWzEd4", field, c));
                    }).ok());
    }
};

TEST_F(ConstituentListTest, TheListShowsTheNamesAsStoredAndNextOnlyWhereItCanGoOn) {
    struct Case {
        int16_t mode;
        std::vector<const char*> names;
        bool next;
    };
    const Case cases[] = {
        {0, {}, false},  // a new project without constituents
        {1, {}, true},   // an edited one keeps Next
        {0, {"NAPHTHALENE         ", "Lindane"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        pd.NumContaminants = 0;
        pd.OperationMode = c.mode;
        add_constituents(c.names);
        show(kPage);
        EXPECT_EQ(gui.form(kPage).caption(), "VORNEX Applications - SEDTRACE Version 4.3.4");
        EXPECT_EQ(items(), std::vector<std::string>(c.names.begin(), c.names.end()));
        EXPECT_EQ(enabled("NextButton"), c.next);
        EXPECT_FALSE(enabled("Delete"));
        ui::unload_form(kPage);
    }
}

TEST_F(ConstituentListTest, DeletingBOfABCMovesCsDataAndReferencesToNumberTwo) {
    pd.OperationMode = 1;
    add_constituents({"A", "B", "C"});
    for (int k = 1; k <= 3; ++k) {
        pd.MW(k) = 100 * k;
        pd.DecayCoeffDissContInH2O(k) = k;
        pd.NumVarIC(k) = 2;
        pd.InitConcDeepSedZ(k, 2) = 0.1 * k;
        pd.InitConcDeepSed(k, 2) = 10.0 * k;
        pd.WaterFlux(k).LetTime(1, 2.0 * k);
        pd.WaterFlux(k).LetFlux(1, 3.0 * k);
        pd.AirFlux(k).LetFlux(0, 4.0 * k);
        pd.GroundWaterFlux(k).LetFlux(2, 5.0 * k);
    }
    bind("H", 1, 2);
    bind("H", 2, 3);
    bind("Kow", 3, 3);
    pd.ProjectChanged = false;
    show(kPage);
    click_item(1);
    EXPECT_TRUE(enabled("Delete"));
    gui.click(kPage, "Delete");

    EXPECT_THAT(items(), ElementsAre("A", "C"));
    EXPECT_FALSE(enabled("Delete"));
    EXPECT_TRUE(enabled("NextButton"));
    EXPECT_TRUE(pd.ProjectChanged);
    ASSERT_EQ(pd.NumContaminants, 2);
    EXPECT_EQ(pd.ChemName(2), "C");
    EXPECT_EQ(pd.MW(2), 300);
    EXPECT_EQ(pd.DecayCoeffDissContInH2O(2), 3);
    EXPECT_EQ(pd.InitConcDeepSed(2, 2), 30);
    EXPECT_EQ(pd.WaterFlux(2).Count(), 2);
    EXPECT_EQ(pd.WaterFlux(2).Time(1), 6);
    EXPECT_EQ(pd.WaterFlux(2).Flux(1), 9);
    EXPECT_EQ(pd.AirFlux(2).Flux(0), 12);
    EXPECT_EQ(pd.GroundWaterFlux(2).Flux(2), 15);
    // Number 3 is free again, its series empty.
    EXPECT_EQ(pd.ChemName(3), "0");
    EXPECT_EQ(pd.MW(3), 0);
    EXPECT_EQ(pd.NumVarIC(3), 0);
    for (auto series :
         {&sedtrace::ProjectData::WaterFlux, &sedtrace::ProjectData::AirFlux, &sedtrace::ProjectData::GroundWaterFlux})
        EXPECT_LE((pd.*series)(3).Count(), 1);
    // B's reference is gone, C's now belong to number 2.
    EXPECT_EQ(sedtrace::ProjectFields().Count(), 2);
    EXPECT_EQ(sedtrace::GetRefLabel("KtWzEd4", "H", 2), "Ref: 2");
    EXPECT_EQ(sedtrace::GetRefLabel("KtWzEd4", "Kow", 2), "Ref: 3");
    EXPECT_EQ(sedtrace::GetRefLabel("KtWzEd4", "H", 3), "Ref: 0");
}

TEST_F(ConstituentListTest, DeletingTheLastOrTheOnlyConstituent) {
    pd.OperationMode = 1;
    add_constituents({"A", "B"});
    bind("H", 1, 2);
    show(kPage);
    click_item(1);
    gui.click(kPage, "Delete");
    EXPECT_THAT(items(), ElementsAre("A"));
    EXPECT_EQ(pd.ChemName(1), "A");
    EXPECT_EQ(sedtrace::ProjectFields().Count(), 0);
    // The only one: Next goes, also in an edited project.
    click_item(0);
    gui.click(kPage, "Delete");
    EXPECT_TRUE(items().empty());
    EXPECT_EQ(pd.NumContaminants, 0);
    EXPECT_FALSE(enabled("NextButton"));
}

TEST_F(ConstituentListTest, ThePageLeadsBackNextAndToTheDatabaseAndEndsAtOnce) {
    const std::pair<const char*, const char*> roads[] = {
        {"Back", "KtWzSelOp"}, {"NextButton", "KtWzEd1"}, {"AddCont", "KtWzSC"}};
    add_constituents({"A"});
    for (const auto& [button, page] : roads) {
        pd.ReturnForm = "";
        show(kPage);
        gui.click(kPage, button);
        gui.settle();
        EXPECT_THAT(ui::visible_forms(), ElementsAre(page));
        ui::unload_all_forms();
        gui.settle();
    }
    EXPECT_EQ(pd.ReturnForm, "KtWzCont");

    pd.ProjectChanged = true;
    show(kPage);
    EXPECT_THROW(gui.click(kPage, "Exit"), ProgramEnded);
    EXPECT_TRUE(gui.messages().empty());
}

TEST_F(ConstituentListTest, ANewProjectTakesItsConstituentsFromTheDatabase) {
    pd.OperationMode = 0;
    pd.ProjectFile = "";
    show(kPage);
    gui.click(kPage, "AddCont");
    gui.settle();
    QListWidget& compounds = gui.control<QListWidget>("KtWzSC", "List1");
    for (int row : {3, 0}) {
        QTest::mouseClick(compounds.viewport(), Qt::LeftButton, {},
                          compounds.visualItemRect(compounds.item(row)).center());
    }
    gui.click("KtWzSC", "OK");
    gui.settle();
    EXPECT_THAT(ui::visible_forms(), ElementsAre(kPage));
    EXPECT_THAT(items(), ElementsAre("NAPHTHALENE         ", "BENZO(A)PYRENE      "));
    EXPECT_TRUE(enabled("NextButton"));
    EXPECT_EQ(pd.ProjectFile, "input.dat");
    EXPECT_EQ(pd.Kow(2), 1.288e6);
}

}  // namespace
