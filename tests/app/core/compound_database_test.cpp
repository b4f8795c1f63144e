#include "app/core/compound_database.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>

#include "tests/support/message_recorder.h"
#include "tests/support/sample_projects.h"
#include "tests/support/temp_dir.h"

namespace {

using sedtrace::ProjectData;
using test_support::read_bytes;
using test_support::write_bytes;

// Two records as the program writes them: name in 20 columns, then ten
// 12-column numbers (molecular weight, Kow, Henry's constant, diffusivity,
// six decay coefficients).
const std::string kNaphthalene =
    "NAPHTHALENE         "
    "  1.282E+002  2.291E+003  4.830E-004  7.500E-006  5.000E-002  0.000E+000"
    "  0.000E+000  0.000E+000  0.000E+000  1.500E+000";
const std::string kBenzene =
    "BENZENE             "
    "  7.811E+001  1.349E+002  5.550E-003  9.800E-006  0.000E+000  0.000E+000"
    "  0.000E+000  0.000E+000  0.000E+000  0.000E+000";
// A header with blanks at its end, a tab and bytes of another alphabet.
const std::string kHeader1 = "Compound database \t(mg/L)  \xC2\xB5g  ";
const std::string kHeader2 = "";

std::string database(std::initializer_list<std::string> records, const char* eol = "\r\n") {
    std::string text = kHeader1 + eol + kHeader2 + eol;
    for (const std::string& r : records) text += r + eol;
    return text;
}

class CompoundDatabase : public testing::Test {
protected:
    basic::Status read(const std::string& content) {
        write_bytes(path, content);
        return sedtrace::read_compound_database(*pd, path);
    }
    basic::Status write() { return sedtrace::write_compound_database(*pd, path); }

    test_support::MessageRecorder messages;
    test_support::TempDir dir;
    std::string path = dir.file("sedtrace.dbi");
    std::unique_ptr<ProjectData> pd = test_support::new_project();
};

TEST(CompoundField, NumbersTakeTwelveColumnsWithFourSignificantDigits) {
    const std::pair<double, const char*> cases[] = {
        {0, "  0.000E+000"},      {0.05, "  5.000E-002"},    {123.4, "  1.234E+002"},
        {128.17, "  1.282E+002"}, {9.99951, "  1.000E+001"}, {7.5e-6, "  7.500E-006"},
        {1e-300, "  1.000E-300"}, {-1.5, " -1.500E+000"},    {-0.000123456, " -1.235E-004"},
        {-0.0, "  0.000E+000"},   {1.7e308, "  1.700E+308"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(sedtrace::compound_field_text(value), text) << value;
}

TEST(CompoundName, NamesAreExactlyTwentyCharacters) {
    EXPECT_EQ(sedtrace::fixed_compound_name("PCB-153"), "PCB-153             ");
    EXPECT_EQ(sedtrace::fixed_compound_name("1,2,4-TRICHLOROBENZENE X"), "1,2,4-TRICHLOROBENZE");
    EXPECT_EQ(sedtrace::compound_name_to_store(" toluene"), " TOLUENE            ");
    // A two-byte character across column 20 is not cut in two.
    EXPECT_EQ(sedtrace::compound_name_to_store("hexachlorocyclohexa\xC3\xA9ne"), "HEXACHLOROCYCLOHEXA ");
    EXPECT_EQ(sedtrace::compound_name_to_store("hexachlorocyclohex\xC3\xA9ne"), "HEXACHLOROCYCLOHEX\xC3\xA9");
}

TEST_F(CompoundDatabase, ARoundTripKeepsHeadersNamesAndFourDigitValues) {
    pd->DbHeader1 = kHeader1;
    pd->DbHeader2 = kHeader2;
    pd->CompoundCount = 2;
    // Stored names may be short (the file pads them) and values need rounding.
    pd->CompoundName(1) = "NAPHTHALENE";
    const double naphthalene[] = {128.17, 2290.868, 4.83e-4, 7.5e-6, 0.05, 0, 0, 0, 0, 1.5};
    pd->CompoundName(2) = "BENZENE             ";
    const double benzene[] = {78.11, 134.896, 5.55e-3, 9.8e-6, 0, 0, 0, 0, 0, 0};
    for (std::size_t n = 0; n < 10; ++n) {
        (pd.get()->*sedtrace::kCompoundValues[n])(1) = naphthalene[n];
        (pd.get()->*sedtrace::kCompoundValues[n])(2) = benzene[n];
    }
    ASSERT_TRUE(write().ok());
    const std::string written = read_bytes(path);
    EXPECT_EQ(written, database({kNaphthalene, kBenzene}));

    auto back = test_support::new_project();
    ASSERT_TRUE(sedtrace::read_compound_database(*back, path).ok());
    EXPECT_EQ(back->DbHeader1, kHeader1);
    EXPECT_EQ(back->DbHeader2, kHeader2);
    ASSERT_EQ(back->CompoundCount, 2);
    EXPECT_EQ(back->CompoundName(1), "NAPHTHALENE         ");
    EXPECT_EQ(back->DbMw(1), 128.2);
    EXPECT_EQ(back->DbKow(1), 2291);
    EXPECT_EQ(back->DbHLC(1), 4.83e-4);
    EXPECT_EQ(back->DbDm(1), 7.5e-6);
    EXPECT_EQ(back->DbKwd(1), 0.05);
    EXPECT_EQ(back->DbKsp(1), 1.5);
    EXPECT_EQ(back->DbKow(2), 134.9);
    // Written again, the file is unchanged.
    ASSERT_TRUE(sedtrace::write_compound_database(*back, path).ok());
    EXPECT_EQ(read_bytes(path), written);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CompoundDatabase, ANegativeValueSurvivesARoundTrip) {
    // A hand-made record whose sign stands in front of the field's usual text.
    std::string record = kBenzene;
    record.replace(68, 12, " -2.500E-001");
    ASSERT_TRUE(read(database({record})).ok());
    EXPECT_EQ(pd->DbKwd(1), -0.25);
    ASSERT_TRUE(write().ok());
    EXPECT_EQ(read_bytes(path), database({record}));
}

TEST_F(CompoundDatabase, AnEmptyDatabaseAndLineEndsOfEitherKind) {
    pd->CompoundCount = 5;
    ASSERT_TRUE(read(database({})).ok());
    EXPECT_EQ(pd->CompoundCount, 0);
    EXPECT_EQ(pd->DbHeader1, kHeader1);
    ASSERT_TRUE(write().ok());
    EXPECT_EQ(read_bytes(path), database({}));

    // LF line ends, and blank lines after the last record, which end the file.
    ASSERT_TRUE(read(database({kNaphthalene, kBenzene}, "\n") + "\n  \n").ok());
    EXPECT_EQ(pd->CompoundCount, 2);
    EXPECT_EQ(pd->CompoundName(2), "BENZENE             ");
    // The last record without its line end.
    ASSERT_TRUE(read(kHeader1 + "\r\n\r\n" + kNaphthalene).ok());
    EXPECT_EQ(pd->CompoundCount, 1);
    EXPECT_TRUE(messages.shown.empty());

    // Without a header read before, a write makes two empty header lines.
    auto fresh = test_support::new_project();
    ASSERT_TRUE(sedtrace::write_compound_database(*fresh, path).ok());
    EXPECT_EQ(read_bytes(path), "\r\n\r\n");
}

TEST_F(CompoundDatabase, AMalformedRecordStopsTheReadingAndKeepsTheRecordsBeforeIt) {
    std::string text_in_number = kBenzene;
    text_in_number.replace(44, 12, "  4.83OE-004");
    std::string many = kHeader1 + "\r\n\r\n";
    for (int c = 1; c <= 301; ++c) many += kBenzene + "\r\n";
    struct Case {
        const char* what;
        std::string content;
        const char* message;
        int count;
    };
    const Case cases[] = {
        {"short record", database({kNaphthalene, kBenzene.substr(0, 60)}),
         "An error occurred while reading the database: Type mismatch", 1},
        {"name only", database({kNaphthalene, "TOLUENE"}),
         "An error occurred while reading the database: Type mismatch", 1},
        {"text in a number", database({kNaphthalene, text_in_number, kBenzene}),
         "An error occurred while reading the database: Type mismatch", 1},
        {"empty line between records", database({kNaphthalene, "", kBenzene}),
         "An error occurred while reading the database: Type mismatch", 1},
        {"number beyond a double", database({kBenzene.substr(0, 20) + "  1.000E+400" + kBenzene.substr(32)}),
         "An error occurred while reading the database: Overflow", 0},
        {"301 records", many, "An error occurred while reading the database: Subscript out of range", 300},
        {"binary", kHeader1 + "\r\n\x01\x02\r\n" + std::string("\0\xFF\x80\x7F\r\n\x1B[2J", 10) + "\r\n",
         "An error occurred while reading the database: Type mismatch", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.shown.clear();
        EXPECT_FALSE(read(c.content).ok());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, c.message);
        // Only whole records count, so the next write carries no broken line.
        EXPECT_EQ(pd->CompoundCount, c.count);
        if (c.count > 0) {
            EXPECT_EQ(pd->DbMw(1), c.count == 300 ? 78.11 : 128.2);
        }
        ASSERT_TRUE(write().ok());
        ASSERT_TRUE(sedtrace::read_compound_database(*pd, path).ok());
        EXPECT_EQ(pd->CompoundCount, c.count);
    }
}

TEST_F(CompoundDatabase, WithoutAFileOrItsHeadersTheDatabaseStaysAsItWas) {
    ASSERT_TRUE(read(database({kNaphthalene, kBenzene})).ok());
    const std::pair<std::string, const char*> cases[] = {
        {"", "An error occurred while reading the database: Input past end of file"},
        {"only one header\r\n", "An error occurred while reading the database: Input past end of file"},
    };
    for (const auto& [content, message] : cases) {
        messages.shown.clear();
        EXPECT_FALSE(read(content).ok());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, message);
        EXPECT_EQ(pd->CompoundCount, 2);
        EXPECT_EQ(pd->DbHeader1, kHeader1);
    }
    messages.shown.clear();
    EXPECT_EQ(sedtrace::read_compound_database(*pd, dir.file("missing.dbi")).number(), basic::kFileNotFound);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "An error occurred while reading the database: File not found");
    EXPECT_EQ(pd->CompoundCount, 2);
    EXPECT_EQ(pd->CompoundName(2), "BENZENE             ");
}

TEST_F(CompoundDatabase, AFailedWriteKeepsTheOldFile) {
    const std::string old = database({kNaphthalene});
    ASSERT_TRUE(read(old).ok());
    pd->CompoundCount = 300;
    // A file size limit fails the write part way, also for the superuser.
    void (*previous_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    limited.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const basic::Status st = write();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous_handler);

    EXPECT_EQ(st.number(), basic::kDiskFull);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "An error occurred while writing the database: Disk full");
    EXPECT_EQ(read_bytes(path), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);

    messages.shown.clear();
    EXPECT_EQ(sedtrace::write_compound_database(*pd, dir.file("missing/sedtrace.dbi")).number(), basic::kPathNotFound);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "An error occurred while writing the database: Path not found");
}

TEST_F(CompoundDatabase, TheProgramsCallsUseTheFileInTheProgramFolder) {
    pd->ProgramDir = dir.path().string();
    write_bytes(path, database({kBenzene}));
    ASSERT_TRUE(sedtrace::ReadCompoundDatabase(*pd).ok());
    EXPECT_EQ(pd->DatabaseFile, path);
    EXPECT_EQ(pd->CompoundCount, 1);
    pd->CompoundCount = 0;
    ASSERT_TRUE(sedtrace::WriteCompoundDatabase(*pd).ok());
    EXPECT_EQ(read_bytes(path), database({}));
}

TEST(DefaultCompoundDatabase, TheShippedFileReadsWholeAndIsWrittenBackUnchanged) {
    test_support::MessageRecorder messages;
    auto pd = test_support::new_project();
    const std::string shipped = std::string(SEDTRACE_BIN_DIR) + "/sedtrace.dbi";
    ASSERT_TRUE(sedtrace::read_compound_database(*pd, shipped).ok());
    EXPECT_GE(pd->CompoundCount, 30);
    for (int c = 1; c <= pd->CompoundCount; ++c) {
        SCOPED_TRACE(pd->CompoundName(c));
        EXPECT_GT(pd->DbMw(c), 0);
        EXPECT_GT(pd->DbKow(c), 0);
        EXPECT_GT(pd->DbHLC(c), 0);
        EXPECT_GT(pd->DbDm(c), 0);
        for (auto decay : {&ProjectData::DbKwd, &ProjectData::DbKwp, &ProjectData::DbKmd, &ProjectData::DbKmp,
                           &ProjectData::DbKsd, &ProjectData::DbKsp})
            EXPECT_EQ((pd.get()->*decay)(c), 0);
    }
    test_support::TempDir dir;
    ASSERT_TRUE(sedtrace::write_compound_database(*pd, dir.file("copy.dbi")).ok());
    EXPECT_EQ(read_bytes(dir.file("copy.dbi")), read_bytes(shipped));
}

}  // namespace
