#include "app/core/references/reference_links.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/references/reference_store.h"
#include "tests/support/sample_projects.h"

namespace {

using sedtrace::ProjectFields;
using sedtrace::ProjectRefs;

void bind(const std::string& form, const std::string& field, int16_t ref, int16_t c) {
    ASSERT_TRUE(basic::run_guarded([&] {
                    ProjectFields().Add(form, field, ref, c, sedtrace::binding_key(form, field, c));
                }).ok());
}

void add_ref(int16_t num, const std::string& short_name, const std::string& text) {
    ASSERT_TRUE(
        basic::run_guarded([&] { ProjectRefs().Add(num, short_name, text, sedtrace::reference_key(num)); }).ok());
}

std::vector<std::string> binding_keys() {
    std::vector<std::string> keys;
    for (const sedtrace::FieldInfo& b : ProjectFields()) {
        keys.push_back(sedtrace::binding_key(b.formName, b.fieldName, b.constNum));
        // The key stored must be the one formed from the binding.
        EXPECT_NE(ProjectFields().Item(keys.back()), nullptr) << keys.back();
    }
    return keys;
}

class ReferenceLinks : public testing::Test {
protected:
    test_support::ReferenceStoreReset reset;
    std::unique_ptr<sedtrace::ProjectData> pd = test_support::new_project();
};

TEST_F(ReferenceLinks, LabelShowsTheBoundNumberOrZero) {
    EXPECT_EQ(sedtrace::GetRefLabel("KtWzEd1", "Aw", 0), "Ref: 0");  // empty store
    bind("KtWzEd1", "Aw", 7, 0);
    bind("KtWzEd4", "H", 12, 2);
    EXPECT_EQ(sedtrace::GetRefLabel("KtWzEd1", "Aw", 0), "Ref: 7");
    EXPECT_EQ(sedtrace::GetRefLabel(" KtWzEd1 ", " Aw ", 0), "Ref: 7");  // both trimmed
    EXPECT_EQ(sedtrace::GetRefLabel("ktwzed1", "AW", 0), "Ref: 7");
    EXPECT_EQ(sedtrace::GetRefLabel("KtWzEd4", "H", 2), "Ref: 12");
    EXPECT_EQ(sedtrace::GetRefLabel("KtWzEd4", "H", 1), "Ref: 0");
    EXPECT_EQ(sedtrace::GetRefLabel("KtWzEd1", "Zw", 0), "Ref: 0");
}

TEST_F(ReferenceLinks, ListInUseTestAndDeletion) {
    add_ref(1, "Smith", "Smith, J. (1990). Lakes.");
    add_ref(4, "Jones", "Jones, K. (2001)");
    bind("KtWzEd1", "Aw", 4, 0);
    EXPECT_EQ(sedtrace::FillRefList(),
              (std::vector<std::string>{"1 :: Smith :: Smith, J. (1990). Lakes.", "4 :: Jones :: Jones, K. (2001)"}));
    EXPECT_TRUE(sedtrace::RefInUse(4));
    EXPECT_FALSE(sedtrace::RefInUse(1));

    pd->ProjectChanged = false;
    sedtrace::DeleteReference(*pd, 1);
    EXPECT_TRUE(pd->ProjectChanged);
    EXPECT_EQ(sedtrace::FillRefList(), (std::vector<std::string>{"4 :: Jones :: Jones, K. (2001)"}));

    pd->ProjectChanged = false;
    sedtrace::ClearFieldReference(*pd, "KtWzEd1", "Zw", 0);  // not bound: nothing removed, still changed
    EXPECT_TRUE(pd->ProjectChanged);
    EXPECT_EQ(ProjectFields().Count(), 1);
    sedtrace::ClearFieldReference(*pd, "KtWzEd1", "Aw", 0);
    EXPECT_EQ(ProjectFields().Count(), 0);
    EXPECT_EQ(ProjectRefs().Count(), 1);  // the reference itself stays
}

TEST_F(ReferenceLinks, DeletingAConstituentDropsItsBindingsAndMovesTheLaterOnesDown) {
    bind("KtWzEd1", "Aw", 1, 0);
    bind("KtWzEd4", "H", 2, 1);
    bind("KtWzEd4", "H", 3, 2);
    bind("KtWzEd4", "Kow", 3, 2);
    bind("KtWzEd4", "H", 4, 3);
    bind("KtWzEd3", "Vs", 5, 0);
    sedtrace::RemoveConstituentRefs(2);
    EXPECT_EQ(binding_keys(), (std::vector<std::string>{"KtWzEd1_Aw_0", "KtWzEd4_H_1", "KtWzEd3_Vs_0", "KtWzEd4_H_2"}));
    EXPECT_EQ(ProjectFields().Item("KtWzEd4_H_2")->refNumber, 4);
    EXPECT_EQ(ProjectFields().Item("KtWzEd4_H_2")->constNum, 2);
}

TEST_F(ReferenceLinks, MovingDownNeverCollidesWithABindingThatMovesToo) {
    bind("KtWzEd4", "H", 1, 1);
    bind("KtWzEd4", "H", 2, 2);
    bind("KtWzEd4", "H", 3, 3);
    bind("KtWzEd4", "Kow", 9, 3);
    sedtrace::RemoveConstituentRefs(1);
    ASSERT_EQ(ProjectFields().Count(), 3);
    ASSERT_NE(ProjectFields().Item("KtWzEd4_H_1"), nullptr);
    ASSERT_NE(ProjectFields().Item("KtWzEd4_H_2"), nullptr);
    EXPECT_EQ(ProjectFields().Item("KtWzEd4_H_1")->refNumber, 2);
    EXPECT_EQ(ProjectFields().Item("KtWzEd4_H_2")->refNumber, 3);
    EXPECT_EQ(ProjectFields().Item("KtWzEd4_Kow_2")->refNumber, 9);
    binding_keys();
}

}  // namespace
