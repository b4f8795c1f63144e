#include "platform/basic/input_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/basic/run_error.h"
#include "tests/support/temp_dir.h"

namespace {

using basic::InputFile;

std::vector<std::string> all_items(const std::string& content) {
    InputFile in = InputFile::from_text(content);
    std::vector<std::string> items;
    while (!in.eof()) items.push_back(in.input_item());
    return items;
}

int error_of(const std::function<void()>& body) { return basic::run_guarded(body).number(); }

TEST(InputFile, TextItems) {
    using V = std::vector<std::string>;
    const struct {
        const char* content;
        V items;
    } cases[] = {
        {"a,b\r\nc\r\n", V{"a", "b", "c"}},
        {"a,b\nc", V{"a", "b", "c"}},                      // LF and no final line end
        {"a\rb\r", V{"a", "b"}},                           // a lone CR ends a line too
        {"  padded text  ,x\r\n", V{"padded text", "x"}},  // blanks around dropped, inside kept
        {"\"q, with comma\",next\r\n", V{"q, with comma", "next"}},
        {"\"  kept  \"\r\n", V{"  kept  "}},
        {"\"quoted\" tail,x\r\n", V{"quoted", "x"}},  // text after the closing quote is dropped
        {"\"open\r\nnext\r\n", V{"open", "next"}},    // an unclosed quote ends at the line end
        {"a,,b\r\n", V{"a", "", "b"}},
        {"a,\r\nb\r\n", V{"a", "", "b"}},
        {"Sedtrace Error Log\r\n\r\n", V{"Sedtrace Error Log", ""}},  // an empty line is one item
        {"1 2 3\r\n", V{"1 2 3"}},                                    // blanks do not end a text item
    };
    for (const auto& c : cases) EXPECT_EQ(all_items(c.content), c.items) << '"' << c.content << '"';
}

TEST(InputFile, NumberItemsAlsoEndAtABlank) {
    InputFile in = InputFile::from_text("1 2,3\r\n  -4.5 , 1E-05\r\n\r\n6\r\n,,7");
    std::vector<double> values;
    while (!in.eof()) values.push_back(in.input_number());
    // The blank line is passed over; the empty item between commas reads as 0.
    EXPECT_EQ(values, (std::vector<double>{1, 2, 3, -4.5, 1e-5, 6, 0, 0, 7}));

    // Skipping passes over the same items without converting them.
    InputFile skipped = InputFile::from_text("1 2,3\r\n  x , \"1,5\"\r\n\r\n6\r\n,,7");
    std::size_t count = 0;
    for (; !skipped.eof(); ++count) skipped.skip_number();
    EXPECT_EQ(count, 9u);
}

TEST(InputFile, NumberErrorsAndSixteenBitItems) {
    InputFile in = InputFile::from_text("abc,2.5,40000,\"3\"\r\n");
    EXPECT_EQ(error_of([&] { in.input_number(); }), basic::kTypeMismatch);
    EXPECT_EQ(in.input_int16(), 2);
    EXPECT_EQ(error_of([&] { in.input_int16(); }), basic::kOverflow);
    EXPECT_EQ(in.input_number(), 3);
    EXPECT_TRUE(in.eof());
}

TEST(InputFile, LineInputSharesThePositionWithListInput) {
    InputFile in = InputFile::from_text("\"name\",1\r\n        Z        Porosity is    FIXED\r\n2.5\n\nlast");
    EXPECT_EQ(in.input_item(), "name");
    EXPECT_EQ(in.input_number(), 1);
    EXPECT_EQ(in.line_input(), "        Z        Porosity is    FIXED");
    EXPECT_EQ(in.input_number(), 2.5);
    EXPECT_EQ(in.line_input(), "");
    EXPECT_EQ(in.line_input(), "last");
    EXPECT_TRUE(in.eof());
}

TEST(InputFile, ReadingPastTheEndIsError62) {
    InputFile in = InputFile::from_text("only\r\n");
    in.input_item();
    EXPECT_TRUE(in.eof());
    EXPECT_EQ(error_of([&] { in.input_item(); }), basic::kInputPastEndOfFile);
    EXPECT_EQ(error_of([&] { in.input_number(); }), basic::kInputPastEndOfFile);
    EXPECT_EQ(error_of([&] { in.line_input(); }), basic::kInputPastEndOfFile);
    // Trailing blank lines hold no number.
    InputFile blanks = InputFile::from_text("1\r\n\r\n  \r\n");
    blanks.input_number();
    EXPECT_FALSE(blanks.eof());
    EXPECT_TRUE(blanks.rest_is_blank());  // the end for a reader that reads to the end
    EXPECT_EQ(error_of([&] { blanks.input_number(); }), basic::kInputPastEndOfFile);
    InputFile more = InputFile::from_text("1\r\n \t\n2");
    more.input_number();
    EXPECT_FALSE(more.rest_is_blank());
}

TEST(InputFile, OpeningErrors) {
    test_support::TempDir dir;
    test_support::write_bytes(dir.file("data.txt"), "x,\"y\"\r\n");
    InputFile in(dir.file("data.txt"));
    EXPECT_EQ(in.input_item(), "x");
    EXPECT_EQ(in.input_item(), "y");
    EXPECT_EQ(in.text(), "x,\"y\"\r\n");

    EXPECT_EQ(error_of([&] { InputFile f(dir.file("missing.txt")); }), basic::kFileNotFound);
    EXPECT_EQ(error_of([&] { InputFile f(dir.file("no/such/folder/x.txt")); }), basic::kPathNotFound);
    EXPECT_EQ(error_of([&] { InputFile f(dir.path().string()); }), basic::kPathFileAccessError);
    const basic::Status st = basic::run_guarded([&] { InputFile f(dir.file("missing.txt")); });
    EXPECT_EQ(st.description(), "File not found");
}

}  // namespace
