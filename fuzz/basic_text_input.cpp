// List input, line input and number parsing on arbitrary bytes. The first
// byte chooses the order of the reads; every number read is printed back in
// the default form and through FormatValue, and the printed form must parse
// back. The rest of the input, split at its first 0 byte, is also taken as
// a text and a pattern for the pattern match.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/basic/format_value.h"
#include "platform/basic/input_file.h"
#include "platform/basic/number_parse.h"
#include "platform/basic/number_text.h"
#include "platform/basic/pattern_match.h"
#include "platform/basic/run_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const unsigned order = data[0];
    const std::string content(reinterpret_cast<const char*>(data) + 1, size - 1);

    basic::InputFile in = basic::InputFile::from_text(content);
    for (unsigned step = 0; !in.eof() && step < 10000; ++step) {
        const unsigned op = (order >> (step % 8)) & 3u;
        (void)basic::run_guarded([&] {
            if (op == 0) {
                (void)in.input_item();
            } else if (op == 1) {
                (void)in.line_input();
            } else {
                const double value = in.input_number();
                const std::string text = basic::number_text(value);
                (void)basic::FormatValue(value, 15, 4);
                // The default form must read back (to 15 digits).
                if (!basic::parse_number(text)) std::abort();
            }
        });
    }

    const std::size_t split = content.find('\0');
    const std::string_view all(content);
    (void)basic::matches_pattern(all.substr(0, split), split == std::string::npos ? "" : all.substr(split + 1));
    (void)basic::parse_int16(all.substr(0, split));
    return 0;
}
