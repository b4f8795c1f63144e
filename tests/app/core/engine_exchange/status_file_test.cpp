#include "app/core/engine_exchange/status_file.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/message_recorder.h"
#include "tests/support/sample_projects.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(StatusFile, TheTextIsTheFilesBytesAsTheyStand) {
    test_support::MessageRecorder messages;
    test_support::TempDir dir;
    auto pd = test_support::new_project();
    pd->ProgramDir = dir.path().string();
    const std::string bytes = "sdvmodel 4.3\nrows, profiles\r\n\xe9t\xe9\nModel completed successfully\n";
    test_support::write_bytes(dir.file("status.out"), bytes);
    pd->StatusText = "old";
    ASSERT_TRUE(sedtrace::ReadStatusFile(*pd).ok());
    EXPECT_EQ(pd->StatusText, bytes);

    std::filesystem::remove(dir.file("status.out"));
    EXPECT_FALSE(sedtrace::ReadStatusFile(*pd).ok());
    EXPECT_EQ(pd->StatusText, "");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Error Reading model status File: File not found");
}

}  // namespace
