#include "platform/basic/file_guard.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/message_recorder.h"
#include "tests/support/temp_dir.h"

namespace {

using test_support::read_bytes;
using test_support::write_bytes;

TEST(FileGuard, AFailureAnywhereIsReturnedAndShownOnce) {
    test_support::TempDir dir;
    test_support::MessageRecorder messages;
    const std::string path = dir.file("data.txt");
    write_bytes(path, "12\r\n");
    const struct {
        const char* name;
        std::string path;
        std::function<basic::Status(basic::InputFile&)> body;
        int error;
    } cases[] = {
        {"the file cannot be opened", dir.file("missing.txt"), [](basic::InputFile&) { return basic::Status(); },
         basic::kFileNotFound},
        {"the body raises", path,
         [](basic::InputFile& in) {
             in.input_number();
             in.input_number();
             return basic::Status();
         },
         basic::kInputPastEndOfFile},
        // A reader on an open file returns its failure; it is shown once, not again.
        {"the body returns a failure", path,
         [](basic::InputFile&) { return basic::Status::failure(basic::kTypeMismatch); }, basic::kTypeMismatch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        const basic::Status st = basic::read_file_reported(c.path, "Error Reading Data File: ", c.body);
        EXPECT_EQ(st.number(), c.error);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "Error Reading Data File: " + basic::error_description(c.error));
        EXPECT_EQ(messages.shown[0].style, unsigned{basic::OKOnly});
    }

    messages.shown.clear();
    double read = 0;
    EXPECT_TRUE(basic::read_file_reported(path, "x", [&](basic::InputFile& in) { read = in.input_number(); }).ok());
    EXPECT_EQ(read, 12);
    EXPECT_TRUE(messages.shown.empty());
}

TEST(FileGuard, AWriteIsPutInPlaceOnlyWhenItsBodySucceeded) {
    test_support::TempDir dir;
    test_support::MessageRecorder messages;
    const std::string path = dir.file("out.txt");
    write_bytes(path, "old\r\n");
    const basic::Status failed =
        basic::write_file_reported(path, "Error Writing Out File: ", [](basic::OutputFile& out) {
            out.print_line("half");
            basic::raise_error(basic::kSubscriptOutOfRange);
        });
    EXPECT_EQ(failed.number(), basic::kSubscriptOutOfRange);
    EXPECT_EQ(read_bytes(path), "old\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Error Writing Out File: Subscript out of range");

    ASSERT_TRUE(basic::write_file_reported(path, "x", [](basic::OutputFile& out) { out.print_line("new"); }).ok());
    ASSERT_TRUE(basic::write_file_reported(
                    path, "x", [](basic::OutputFile& out) { out.print_line("more"); }, basic::OutputFile::kAppend)
                    .ok());
    EXPECT_EQ(read_bytes(path), "new\r\nmore\r\n");
    EXPECT_EQ(messages.shown.size(), 1u);
}

}  // namespace
