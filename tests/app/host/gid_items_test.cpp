#include "app/host/gid_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/basic/input_file.h"
#include "platform/basic/run_error.h"

namespace {

// Reads text with both scanners, `shape` naming the kind of each read
// ('T' text, 'N' 16-bit number), and returns what each read, an error as
// "#<number>".
std::vector<std::string> read_both(const std::string& text, const std::string& shape, bool runtime) {
    sedtrace::GidItems ours(text);
    basic::InputFile theirs = basic::InputFile::from_text(text);
    std::vector<std::string> items;
    for (const char kind : shape) {
        std::string item;
        const basic::Status st = basic::run_guarded([&] {
            if (runtime)
                item = kind == 'N' ? std::to_string(theirs.input_int16()) : theirs.input_item();
            else
                item = kind == 'N' ? std::to_string(ours.int16_item()) : std::string(ours.text_item());
        });
        items.push_back(st ? item : "#" + std::to_string(st.number()));
        if (!st) break;
    }
    return items;
}

TEST(GidItemsTest, ReadsItemsAsTheRuntimesListInputDoes) {
    const struct {
        const char* text;
        const char* shape;
    } cases[] = {
        {"\"rMW\",1,1,3,0,0,0,0,\"g/mole\",\"g/mole\",128.17\r\n", "TNNNNNNNTTT"},
        {"\"a, b\",2\r\n", "TN"},           // a quoted comma belongs to the text
        {"  \"q\" tail,5\n", "TN"},         // what follows a closing quote is dropped
        {"plain text  ,  7  ,x\r", "TNT"},  // blanks around unquoted items
        {"\r\n\r\n12\n", "N"},              // line ends before a number are passed over
        {"\r\nname\n", "TT"},               // an empty line is an empty text
        {"1 2,3\n", "NNN"},                 // a blank ends a number
        {",,4\n", "NNN"},                   // an empty number reads as 0
        {"\"unclosed,5\n6", "TN"},          // a quote runs to the line end at most
        {"2.5,3.5,-0.5\n", "NNN"},          // rounding half to even
        {"abc,1\n", "N"},                   // text for a number: 13
        {"40000\n", "N"},                   // overflow: 6
        {"\"7\",x\n", "NT"},                // a quoted number
        {"last", "TT"},                     // reading past the end: 62
        {"\"x\",1", "TNN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(read_both(c.text, c.shape, false), read_both(c.text, c.shape, true));
    }
}

TEST(GidItemsTest, ARecordReadsAsItsElevenItems) {
    const char* const cases[] = {
        "\"rMW\",1,1,3,0,0,0,0,\"g/mole\",\"g/mole\",128.17\r\n\"next\"",
        "\"a, b\",1,1,0,0,0,0,0,\"n/a\",\"n/a\",\"x, y\"\n",  // commas inside quotes
        "\"a\",1,1,0,0,0,0,0,\"n/a\",\"n/a\",1\r\"b\"",       // CR alone ends the line
        "\"a\",1,1,0,0,0,0,0,\"n/a\",\"n/a\",-1.5E-05",       // the text's end ends it
        "\"a\",1,1,12345,0,0,0,0,\"n/a\",\"n/a\",1\n",        // a long index
        "\"a\",1,1,0,0,0,0,0,\"n/a\",\"n/a\",\n1\n",          // an empty value
        "\"a\",1,1,0,0,0,0,0,\"n/a\",\"n/a\",1,2\n",          // more than eleven items
        "\"a\",1,1,0,0,0,0,0,\"n/a\",\"n/a\",1 \n",           // a blank after the value
        "\"a\" ,1,1,0,0,0,0,0,\"n/a\",\"n/a\",\"v\"x\n",      // text after closing quotes
        "\"a\",1,1,0,0,0,0,0,\"n/a\",\"n/a\",\"v\n",          // a quote left open
        "\"a\",1,,2.5,\"3\",0,0,0,\"n/a\",\"n/a\",1\n",       // numbers of other forms
        "\"a\",1,1,0,0,0,0,0,\"n/a\"\n",                      // too few items
        "\"a\",1,1,x,0,0,0,0,\"n/a\",\"n/a\",1\n",            // text for a number
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        sedtrace::GidItems ours(text);
        sedtrace::GidFields fields;
        const basic::Status st = basic::run_guarded([&] { ours.record(fields); });
        // The runtime's eleven reads, then the item after them.
        const std::vector<std::string> runtime = read_both(text, "TNNNNNNNTTTT", true);
        if (!st) {
            EXPECT_EQ("#" + std::to_string(st.number()), runtime.back());  // fails as the runtime fails
            continue;
        }
        std::vector<std::string> got;
        for (std::size_t k = 0; k < fields.size(); ++k)
            got.push_back(k >= 1 && k <= 7 ? std::to_string(sedtrace::gid_int16(fields[k])) : std::string(fields[k]));
        got.push_back(ours.at_end() ? "#62" : std::string(ours.text_item()));
        EXPECT_EQ(got, runtime);
    }
}

TEST(GidItemsTest, TheEndIsWhereOnlyBlanksAndLineEndsRemain) {
    sedtrace::GidItems items("\"fui\",0\r\n \r\n\t\r\n");
    EXPECT_FALSE(items.at_end());
    EXPECT_EQ(items.text_item(), "fui");
    EXPECT_EQ(items.int16_item(), 0);
    EXPECT_TRUE(items.at_end());
    // A position can be returned to.
    items.seek(0);
    EXPECT_EQ(items.text_item(), "fui");
    EXPECT_EQ(items.position(), 6u);
}

TEST(GidItemsTest, SectionCountsMayExceedSixteenBits) {
    sedtrace::GidItems items("84000,3000000000\n");
    EXPECT_EQ(items.int32_item(), 84000);
    const basic::Status st = basic::run_guarded([&] { (void)items.int32_item(); });
    EXPECT_EQ(st.number(), basic::kOverflow);
}

}  // namespace
