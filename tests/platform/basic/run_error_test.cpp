#include "platform/basic/run_error.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace {

TEST(RunError, TheRuntimesDescriptions) {
    const struct {
        int number;
        const char* description;
    } cases[] = {
        {5, "Invalid procedure call or argument"},
        {6, "Overflow"},
        {7, "Out of memory"},
        {9, "Subscript out of range"},
        {11, "Division by zero"},
        {13, "Type mismatch"},
        {52, "Bad file name or number"},
        {53, "File not found"},
        {57, "Device I/O error"},
        {61, "Disk full"},
        {62, "Input past end of file"},
        {70, "Permission denied"},
        {75, "Path/File access error"},
        {76, "Path not found"},
        {457, "This key is already associated with an element of this collection"},
        {1234, "Application-defined or object-defined error"},
    };
    for (const auto& c : cases) EXPECT_EQ(basic::error_description(c.number), c.description) << c.number;
}

TEST(RunError, GuardedBodiesTurnRaisedErrorsIntoAStatus) {
    int reached = 0;
    const basic::Status failed = basic::run_guarded([&] {
        ++reached;
        basic::raise_error(basic::kSubscriptOutOfRange);
        ++reached;
    });
    EXPECT_EQ(reached, 1);
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.number(), 9);
    EXPECT_EQ(failed.description(), "Subscript out of range");

    const basic::Status fine = basic::run_guarded([] {});
    EXPECT_TRUE(fine);
    EXPECT_EQ(fine.number(), 0);

    EXPECT_EQ(basic::run_guarded([] { throw std::bad_alloc(); }).number(), basic::kOutOfMemory);
    EXPECT_THROW(basic::run_guarded([] { throw std::logic_error("bug"); }), std::logic_error);
}

TEST(RunError, ResultValueRaisesItsError) {
    const basic::Result<double> bad = basic::RunError::of(basic::kTypeMismatch);
    EXPECT_EQ(bad.value_or(-1), -1);
    EXPECT_EQ(basic::run_guarded([&] { (void)bad.value(); }).number(), basic::kTypeMismatch);
    const basic::Result<double> good = 2.5;
    EXPECT_EQ(good.value(), 2.5);
    EXPECT_TRUE(good.status().ok());
}

}  // namespace
