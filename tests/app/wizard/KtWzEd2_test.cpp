#include "app/wizard/KtWzEd2.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/project_file.h"
#include "tests/app/wizard/wizard_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using ::testing::ElementsAre;

class WizardPassTest : public wizard_test::WizardTest {
protected:
    void load_project() { load_lake_project(dir.file("lake.sdv")); }
    test_support::TempDir dir;
};

TEST_F(WizardPassTest, ALoadedProjectWalksThroughBothPagesToTheDeepSediments) {
    load_project();
    show("KtWzEd1");
    EXPECT_EQ(text("KtWzEd1", "Text4"), "250000.0000");
    EXPECT_EQ(text("KtWzEd1", "Text5"), "3.5000");
    EXPECT_EQ(text("KtWzEd1", "Text6"), "1200000.0000");
    EXPECT_EQ(text("KtWzEd1", "Text7"), "0.0000");
    EXPECT_EQ(label("KtWzEd1", "Label14"), "Calculated Residence Time (years)");
    EXPECT_EQ(label("KtWzEd1", "refZw"), "Ref: 1");
    EXPECT_EQ(label("KtWzEd1", "refAw"), "Ref: 0");
    EXPECT_FALSE(save_enabled("KtWzEd1"));

    enter("KtWzEd1", "Text5", "4", "Next");
    gui.click("KtWzEd1", "Next");
    gui.settle();
    EXPECT_DOUBLE_EQ(pd.CalcValue1, 4 * 250000 / 1.2e6);
    ASSERT_THAT(ui::visible_forms(), ElementsAre("KtWzEd2"));

    EXPECT_EQ(text("KtWzEd2", "Text1"), "0.3000");
    EXPECT_EQ(text("KtWzEd2", "Text2"), "0.1000");  // 10 cm
    EXPECT_EQ(text("KtWzEd2", "Text6"), "0.6000");
    EXPECT_EQ(text("KtWzEd2", "Text7"), "2.6500");
    EXPECT_TRUE(save_enabled("KtWzEd2"));  // the water depth changed
    enter("KtWzEd2", "Text2", "0.15", "Text3");
    EXPECT_EQ(pd.Z_depthOfMixedLayer, 15);

    // Back and forth: the pages refill from the project.
    gui.click("KtWzEd2", "Back");
    gui.settle();
    EXPECT_EQ(text("KtWzEd1", "Text5"), "4.0000");
    gui.click("KtWzEd1", "Next");
    gui.settle();
    EXPECT_EQ(text("KtWzEd2", "Text2"), "0.1500");
    gui.click("KtWzEd2", "Next");
    gui.settle();
    EXPECT_THAT(ui::visible_forms(), ElementsAre("KtWzEd2a"));
    EXPECT_TRUE(gui.messages().empty());
}

}  // namespace
