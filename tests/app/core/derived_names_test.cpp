#include "app/core/derived_names.h"

#include <gtest/gtest.h>

namespace {

TEST(DerivedNames, OnlyTheLastExtensionOfTheFileNameIsReplaced) {
    struct Case {
        const char* path;
        const char* extension;
        const char* derived;
    };
    const Case cases[] = {
        {"/data/lake.sdv", "lyr", "/data/lake.lyr"},
        {"/data/LAKE.SDV", "lyr", "/data/LAKE.lyr"},  // found in any case, rest kept
        {"/data/lake.sdv", "avi", "/data/lake.avi"},
        {"/runs/lake_mod7.sdo", "sdi", "/runs/lake_mod7.sdi"},
        {"/runs/lake.sdo", "p01", "/runs/lake.p01"},
        {"/runs/lake.old.sdo", "pro", "/runs/lake.old.pro"},  // only the last one
        {"/my.sdv.files/lake.sdv", "lyr", "/my.sdv.files/lake.lyr"},
        {"/my.sdv.files/lake", "lyr", "/my.sdv.files/lake.lyr"},  // a point in a folder is no extension
        {"lake", "lyr", "lake.lyr"},
        {"lake.", "lyr", "lake.lyr"},
        {"/data/.sdv", "lyr", "/data/.sdv.lyr"},  // a leading point starts no extension
        {"lake.txt", "lyr", "lake.lyr"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sedtrace::derived_file_name(c.path, c.extension), c.derived) << c.path;
    }
}

TEST(DerivedNames, AnOldLayoutProjectIsToldByItsFileNameInAnyCase) {
    EXPECT_TRUE(sedtrace::is_old_layout_name("/data/lake.sdx"));
    EXPECT_TRUE(sedtrace::is_old_layout_name("/data/LAKE.SDX"));
    EXPECT_TRUE(sedtrace::is_old_layout_name("lake.Sdx"));
    EXPECT_FALSE(sedtrace::is_old_layout_name("/data/lake.sdv"));
    EXPECT_FALSE(sedtrace::is_old_layout_name("/old.sdx.files/lake.sdv"));  // a folder's name never counts
    EXPECT_FALSE(sedtrace::is_old_layout_name(""));
}

}  // namespace
