#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/win/winplat.h"
#include "tests/support/temp_dir.h"

using namespace win;
namespace fs = std::filesystem;

namespace {

struct Seen {
    int argc = -1;
    std::string folder;
    int extra_files = -1;
};

Seen seen_in(const fs::path& folder) {
    std::istringstream in(test_support::read_bytes((folder / "seen.txt").string()));
    Seen s;
    in >> s.argc;
    in.ignore();
    std::getline(in, s.folder);
    in >> s.extra_files;
    return s;
}

// The child program copied into a folder under a name a shell would take apart.
class ProcessTest : public testing::Test {
protected:
    ProcessTest() {
        fs::create_directory(dir.path() / "a folder");
        program = (dir.path() / "a folder" / "child; touch pwned $(x)").string();
        fs::copy_file(WINPLAT_CHILD, program);
        fs::permissions(program, fs::perms::owner_all);
    }
    void write(const std::string& name, const std::string& text) {
        test_support::write_bytes((dir.path() / name).string(), text);
    }
    DWORD exit_code(HANDLE p) {
        DWORD code = 0;
        EXPECT_EQ(GetExitCodeProcess(p, &code), TRUE);
        return code;
    }

    test_support::TempDir dir;
    std::string program;
};

TEST_F(ProcessTest, TheProgramRunsByItsNameAloneInItsOwnFolderWithNoArgumentsAndNoInheritedFiles) {
    const fs::path before = fs::current_path();
    const int stray = ::open("/dev/null", O_RDONLY);  // without close-on-exec
    write("exit.txt", "7");
    HANDLE p = StartProcess(program, dir.path().string());
    ::close(stray);
    ASSERT_NE(p, 0u);
    EXPECT_EQ(WaitForSingleObject(p, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(exit_code(p), 7u);
    EXPECT_EQ(CloseHandle(p), TRUE);

    const Seen s = seen_in(dir.path());
    EXPECT_EQ(s.argc, 1);
    EXPECT_EQ(fs::path(s.folder), fs::canonical(dir.path()));
    EXPECT_EQ(s.extra_files, 0);
    EXPECT_EQ(fs::current_path(), before);  // the caller's folder never changes
    EXPECT_FALSE(fs::exists(dir.path() / "pwned"));
    EXPECT_FALSE(fs::exists(fs::path(before) / "pwned"));
}

TEST_F(ProcessTest, StartFailuresGiveNoHandleAndTheSystemsReason) {
    struct Case {
        std::string program, folder;
        int error;
    } cases[] = {
        {"child", dir.path().string(), EINVAL},  // a relative name is never looked up on a path
        {(dir.path() / "missing").string(), dir.path().string(), ENOENT},
        {program, (dir.path() / "no such folder").string(), ENOENT},
        {(dir.path() / "exit.txt").string(), dir.path().string(), EACCES},
    };
    write("exit.txt", "0");
    for (const Case& c : cases) {
        int error = 0;
        EXPECT_EQ(StartProcess(c.program, c.folder, &error), 0u) << c.program;
        EXPECT_EQ(error, c.error) << c.program;
    }
}

TEST_F(ProcessTest, AWaitTimesOutWhileTheProcessRunsAndATerminatedOneEndsAtOnce) {
    write("hang.txt", "");
    HANDLE p = StartProcess(program, dir.path().string());
    ASSERT_NE(p, 0u);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitForSingleObject(p, 100), WAIT_TIMEOUT);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_EQ(WaitForSingleObject(p, 0), WAIT_TIMEOUT);
    EXPECT_EQ(exit_code(p), STILL_ACTIVE);

    EXPECT_EQ(TerminateProcess(p, 0), TRUE);
    EXPECT_EQ(WaitForSingleObject(p, 0), WAIT_OBJECT_0);
    EXPECT_EQ(exit_code(p), 0u);
    EXPECT_EQ(TerminateProcess(p, 0), FALSE);  // already ended
    EXPECT_EQ(CloseHandle(p), TRUE);
    EXPECT_EQ(WaitForSingleObject(p, 0), WAIT_FAILED);
    EXPECT_EQ(CloseHandle(p), FALSE);
}

TEST_F(ProcessTest, AProcessThatEndsWhileWaitedForIsSeenAtOnceAndCannotBeTerminated) {
    HANDLE p = StartProcess(program, dir.path().string());
    ASSERT_NE(p, 0u);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitForSingleObject(p, 10000), WAIT_OBJECT_0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(TerminateProcess(p, 3), FALSE);
    EXPECT_EQ(exit_code(p), 0u);
    EXPECT_EQ(CloseHandle(p), TRUE);
}

}  // namespace
