#include "platform/basic/output_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "tests/support/temp_dir.h"

namespace {

using basic::OutputFile;
using test_support::read_bytes;
using test_support::write_bytes;

std::size_t file_count(const std::filesystem::path& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

TEST(OutputFile, LinesEndInCrLf) {
    test_support::TempDir dir;
    const std::string path = dir.file("out.txt");
    const basic::Status st = basic::run_guarded([&] {
        OutputFile out(path, OutputFile::kReplace);
        out.print_line("# Sedtrace Version");
        out.print("a");
        out.print_line("b");
        out.print_line("");
        out.close();
    });
    ASSERT_TRUE(st.ok()) << st.description();
    EXPECT_EQ(read_bytes(path), "# Sedtrace Version\r\nab\r\n\r\n");
    EXPECT_EQ(file_count(dir.path()), 1u);  // no temporary file left behind
}

TEST(OutputFile, AReplacedFileAppearsOnlyWhenClosed) {
    test_support::TempDir dir;
    const std::string path = dir.file("project.sdv");
    write_bytes(path, "old contents\r\n");
    {
        OutputFile out(path, OutputFile::kReplace);
        out.print_line("half a new file");
        EXPECT_EQ(read_bytes(path), "old contents\r\n");
        // Abandoned without close(), as when a writer fails half-way.
    }
    EXPECT_EQ(read_bytes(path), "old contents\r\n");
    EXPECT_EQ(file_count(dir.path()), 1u);

    ASSERT_TRUE(basic::write_file_replacing(path, "new\r\n").ok());
    EXPECT_EQ(read_bytes(path), "new\r\n");
    EXPECT_EQ(file_count(dir.path()), 1u);
}

TEST(OutputFile, AReplacedFileKeepsItsPermissions) {
    namespace fs = std::filesystem;
    test_support::TempDir dir;
    const std::string path = dir.file("shared.sdv");
    write_bytes(path, "old\r\n");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(basic::write_file_replacing(path, "new\r\n").ok());
    EXPECT_EQ(read_bytes(path), "new\r\n");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(OutputFile, AReadOnlyFileIsNotReplaced) {
    namespace fs = std::filesystem;
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write any file";
    test_support::TempDir dir;
    const std::string path = dir.file("shared.sdv");
    write_bytes(path, "new\r\n");
    fs::permissions(path, fs::perms::owner_read);
    EXPECT_EQ(basic::write_file_replacing(path, "newer\r\n").number(), basic::kPermissionDenied);
    EXPECT_EQ(read_bytes(path), "new\r\n");
}

TEST(OutputFile, AppendKeepsWhatIsThere) {
    test_support::TempDir dir;
    const std::string path = dir.file("run.err");
    write_bytes(path, "Sedtrace Error Log\r\n\r\n");
    ASSERT_TRUE(basic::run_guarded([&] {
                    OutputFile out(path, OutputFile::kAppend);
                    out.print_line("0: Model execution failed.");
                    out.close();
                }).ok());
    EXPECT_EQ(read_bytes(path), "Sedtrace Error Log\r\n\r\n0: Model execution failed.\r\n");
}

TEST(OutputFile, FailuresAreRunErrors) {
    test_support::TempDir dir;
    EXPECT_EQ(basic::write_file_replacing(dir.file("no/such/folder/x.txt"), "x").number(), basic::kPathNotFound);
    EXPECT_EQ(basic::write_file_replacing(dir.path().string(), "x").number(), basic::kPathFileAccessError);
    // A full device: the old file must survive.
    if (std::filesystem::exists("/dev/full")) {
        EXPECT_EQ(basic::run_guarded([] {
                      OutputFile out("/dev/full", OutputFile::kAppend);
                      out.print_line(std::string(100000, 'x'));
                      out.close();
                  }).number(),
                  basic::kDiskFull);
    }
}

}  // namespace
