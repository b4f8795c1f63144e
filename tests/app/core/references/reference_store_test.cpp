#include "app/core/references/reference_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/basic/run_error.h"

namespace {

using sedtrace::fields;
using sedtrace::refs;

std::vector<int16_t> numbers(const refs& store) {
    std::vector<int16_t> out;
    for (const sedtrace::Reference& r : store) out.push_back(r.num);
    return out;
}

TEST(ReferenceStore, ItemsByPositionAndByKeyInAnyLetterCase) {
    fields store;
    basic::Status st = basic::run_guarded([&] {
        store.Add("KtWzEd1", "Zw", 3, 0, "KtWzEd1_Zw_0");
        store.Add("KtWzEd4", "H", 5, 2, "KtWzEd4_H_2");
        store.Add("KtWzEd4", "Kow", 5, 2);  // no key
    });
    ASSERT_TRUE(st.ok()) << st.description();
    EXPECT_EQ(store.Count(), 3);
    ASSERT_NE(store.Item("ktwzed1_zw_0"), nullptr);
    EXPECT_EQ(store.Item("ktwzed1_zw_0")->refNumber, 3);
    EXPECT_EQ(store.Item(2)->fieldName, "H");
    EXPECT_EQ(store.Item(3)->fieldName, "Kow");
    EXPECT_EQ(store.Item(0), nullptr);
    EXPECT_EQ(store.Item(4), nullptr);
    EXPECT_EQ(store.Item("KtWzEd4_Kow_2"), nullptr);
}

TEST(ReferenceStore, DuplicateKeyFailsWith457AndKeepsTheFirst) {
    refs store;
    ASSERT_TRUE(basic::run_guarded([&] { store.Add(1, "first", "one", "_1_"); }).ok());
    const basic::Status st = basic::run_guarded([&] { store.Add(1, "second", "two", "_1_"); });
    EXPECT_EQ(st.number(), basic::kKeyAlreadyAssociated);
    EXPECT_EQ(store.Count(), 1);
    EXPECT_EQ(store.Item("_1_")->shortName, "first");
}

TEST(ReferenceStore, RemoveByKeyOrPositionAndMissingOnesChangeNothing) {
    refs store;
    ASSERT_TRUE(basic::run_guarded([&] {
                    for (int16_t n : {1, 2, 3, 4}) store.Add(n, "s", "v", sedtrace::reference_key(n));
                }).ok());
    store.Remove("_9_");
    store.Remove(7);
    EXPECT_EQ(store.Item("_9_"), nullptr);
    EXPECT_EQ(numbers(store), (std::vector<int16_t>{1, 2, 3, 4}));

    store.Remove("_2_");
    store.Remove(1);
    EXPECT_EQ(numbers(store), (std::vector<int16_t>{3, 4}));
    EXPECT_EQ(store.Item("_1_"), nullptr);
    // A removed key can be used again.
    EXPECT_TRUE(basic::run_guarded([&] { store.Add(2, "again", "v", "_2_"); }).ok());
    EXPECT_EQ(numbers(store), (std::vector<int16_t>{3, 4, 2}));

    store.Clear();
    EXPECT_EQ(store.Count(), 0);
    EXPECT_EQ(store.Item("_3_"), nullptr);
}

TEST(ReferenceStore, NextNumIsOneAboveTheLargestNumber) {
    refs store;
    EXPECT_EQ(store.NextNum(), 1);
    ASSERT_TRUE(basic::run_guarded([&] {
                    store.Add(2, "", "", "_2_");
                    store.Add(7, "", "", "_7_");
                }).ok());
    EXPECT_EQ(store.NextNum(), 8);
    store.Remove("_7_");
    ASSERT_TRUE(basic::run_guarded([&] { store.Add(1, "", "", "_1_"); }).ok());
    EXPECT_EQ(store.NextNum(), 3);  // gaps are not reused

    ASSERT_TRUE(basic::run_guarded([&] { store.Add(32767, "", "", "_32767_"); }).ok());
    EXPECT_EQ(basic::run_guarded([&] { (void)store.NextNum(); }).number(), basic::kOverflow);
}

TEST(ReferenceStore, KeysAreFormedWithoutBlanks) {
    EXPECT_EQ(sedtrace::reference_key(3), "_3_");
    EXPECT_EQ(sedtrace::binding_key("KtWzEd1", "Zw", 0), "KtWzEd1_Zw_0");
    EXPECT_EQ(sedtrace::binding_key("KtWzEd4", "H", 12), "KtWzEd4_H_12");
}

}  // namespace
