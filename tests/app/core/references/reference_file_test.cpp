#include "app/core/references/reference_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/core/end_program.h"
#include "app/core/run_log.h"
#include "tests/support/sample_projects.h"
#include "tests/support/temp_dir.h"

namespace {

using sedtrace::ProjectRefs;
using test_support::read_bytes;
using test_support::write_bytes;

struct ProgramEnded {};

constexpr const char* kHeader =
    "\"Reference\",\"Short Description\",\"Long Description\"\r\n0,\"No Value\",\"No Value\"\r\n";

class ReferenceFile : public testing::Test {
protected:
    void SetUp() override {
        test_support::make_host_run(*pd, dir.path().string());
        ASSERT_TRUE(sedtrace::CreateErrorLog(*pd).ok());
    }

    // Runs ReadRefFile; false when it ended the program.
    bool read_returns() {
        sedtrace::ScopedEndProgramHook hook([] { throw ProgramEnded{}; });
        try {
            return sedtrace::ReadRefFile(*pd);
        } catch (const ProgramEnded&) {
            return false;
        }
    }

    const sedtrace::Reference* ref(const char* key) { return ProjectRefs().Item(key); }

    test_support::ReferenceStoreReset reset;
    test_support::TempDir dir;
    std::unique_ptr<sedtrace::ProjectData> pd = test_support::new_project();
};

TEST_F(ReferenceFile, MissingFileOrOnlyTheHeaderRowsAddNothing) {
    ASSERT_TRUE(basic::run_guarded([] { ProjectRefs().Add(3, "kept", "kept", "_3_"); }).ok());
    EXPECT_TRUE(read_returns());
    EXPECT_EQ(ProjectRefs().Count(), 1);
    write_bytes(dir.file("Lake.ref"), kHeader);
    EXPECT_TRUE(read_returns());
    EXPECT_EQ(ProjectRefs().Count(), 1);
    // Blank lines at the end are the end of the file.
    write_bytes(dir.file("Lake.ref"), std::string(kHeader) + "\r\n \r\n");
    EXPECT_TRUE(read_returns());
    EXPECT_EQ(ProjectRefs().Count(), 1);
}

TEST_F(ReferenceFile, RowsAreScannedIntoReferencesAddedToTheStore) {
    ASSERT_TRUE(basic::run_guarded([] { ProjectRefs().Add(1, "kept", "kept", "_1_"); }).ok());
    write_bytes(dir.file("Lake.ref"), std::string(kHeader) +
                                          "12,\"Smith\",\"Smith, J. (1990), Lakes, 3\"\r\n"
                                          "5,Jones,Jones K. 2001 page 4\n"
                                          "6,Cut,unquoted, ends at a comma\r\n"
                                          "7,\"Two fields only\"\r\n"
                                          "8,\"a\",\"b\",\"fourth field\"\r\n");
    ASSERT_TRUE(read_returns());
    ASSERT_EQ(ProjectRefs().Count(), 5);
    EXPECT_EQ(ref("_1_")->shortName, "kept");
    ASSERT_NE(ref("_12_"), nullptr);
    EXPECT_EQ(ref("_12_")->num, 12);
    EXPECT_EQ(ref("_12_")->shortName, "Smith");
    EXPECT_EQ(ref("_12_")->Value, "Smith, J. (1990), Lakes, 3");  // quoted commas kept
    EXPECT_EQ(ref("_5_")->Value, "Jones K. 2001 page 4");         // unquoted: to the end of the line
    EXPECT_EQ(ref("_6_")->Value, "unquoted");
    EXPECT_EQ(ref("_7_"), nullptr);  // fewer than three fields
    EXPECT_EQ(ref("_8_")->Value, "b");
    EXPECT_EQ(read_bytes(dir.file("Out.err")), "Sedtrace Error Log\r\n\r\n");
}

TEST_F(ReferenceFile, WrittenFileReadsBackWithQuotesAndLineBreaksMadeSafe) {
    ASSERT_TRUE(basic::run_guarded([] {
                    ProjectRefs().Add(2, "Say \"hi\"", "Line one\r\nline two, with comma", "_2_");
                    ProjectRefs().Add(10, "", "Only text", "_10_");
                }).ok());
    sedtrace::WriteRefFile(*pd);
    EXPECT_EQ(read_bytes(dir.file("Lake.ref")), std::string(kHeader) +
                                                    "2,\"Say 'hi'\",\"Line one  line two, with comma\"\r\n"
                                                    "10,\"\",\"Only text\"\r\n");
    ProjectRefs().Clear();
    ASSERT_TRUE(read_returns());
    ASSERT_EQ(ProjectRefs().Count(), 2);
    EXPECT_EQ(ref("_2_")->shortName, "Say 'hi'");
    EXPECT_EQ(ref("_2_")->Value, "Line one  line two, with comma");
    EXPECT_EQ(ref("_10_")->Value, "Only text");
}

TEST_F(ReferenceFile, AFailedReadIsLoggedAndEndsTheProgram) {
    struct Case {
        const char* name;
        std::string content;
        const char* logged;
    };
    const Case cases[] = {
        {"empty file", "", "62: Input past end of file"},
        {"first character not a digit", std::string(kHeader) + "x1,\"a\",\"b\"\r\n", "13: Type mismatch"},
        {"blank line between rows", std::string(kHeader) + "\r\n3,\"a\",\"b\"\r\n", "13: Type mismatch"},
        {"number that does not convert", std::string(kHeader) + "1x,\"a\",\"b\"\r\n", "13: Type mismatch"},
        {"number beyond 16 bits", std::string(kHeader) + "99999,\"a\",\"b\"\r\n", "6: Overflow"},
        {"two rows with one number", std::string(kHeader) + "3,\"a\",\"b\"\r\n3,\"c\",\"d\"\r\n",
         "457: This key is already associated with an element of this collection"},
        {"binary", std::string("\x01\x02\x00\xff\r\n\x89PNG", 10), "13: Type mismatch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectRefs().Clear();
        ASSERT_TRUE(sedtrace::CreateErrorLog(*pd).ok());
        write_bytes(dir.file("Lake.ref"), c.content);
        EXPECT_FALSE(read_returns());
        // The log keeps the failure line, so EndProgram left it in place.
        EXPECT_EQ(read_bytes(dir.file("Out.err")), std::string("Sedtrace Error Log\r\n\r\n") + c.logged + "\r\n");
    }
}

TEST_F(ReferenceFile, AFailedWriteIsLoggedAndEndsTheProgram) {
    pd->CmdArgs(0) = dir.file("missing/Lake");
    sedtrace::ScopedEndProgramHook hook([] { throw ProgramEnded{}; });
    EXPECT_THROW(sedtrace::WriteRefFile(*pd), ProgramEnded);
    EXPECT_EQ(read_bytes(dir.file("Out.err")), "Sedtrace Error Log\r\n\r\n76: Path not found\r\n");
}

}  // namespace
