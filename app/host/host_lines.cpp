#include "app/host/host_lines.h"

#include <algorithm>

#include "platform/basic/number_parse.h"
#include "platform/basic/run_error.h"
#include "platform/basic/text_trim.h"

namespace sedtrace {

std::vector<std::string_view> split_items(std::string_view line) {
    std::vector<std::string_view> items;
    // A grid's row holds a thousand items or more: one allocation for them.
    items.reserve(static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) + 1);
    for (std::size_t start = 0;;) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            items.push_back(line.substr(start));
            return items;
        }
        items.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

std::string_view item_at(const std::vector<std::string_view>& items, std::size_t i) {
    if (i >= items.size()) basic::raise_error(basic::kSubscriptOutOfRange);
    return items[i];
}

std::string unquoted(std::string_view item) {
    std::string_view text = basic::trim_blanks(item);
    if (!text.empty() && text.front() == '"') text.remove_prefix(1);
    if (!text.empty() && text.back() == '"') text.remove_suffix(1);
    return std::string(text);
}

double number_of(std::string_view item) { return basic::parse_number(item).value(); }

namespace {
int16_t checked_count(int16_t n) {
    if (n < 0) basic::raise_error(basic::kSubscriptOutOfRange);
    return n;
}
}  // namespace

int16_t count_of(std::string_view item) { return checked_count(basic::parse_int16(item).value()); }

int16_t read_count(basic::InputFile& in) { return checked_count(in.input_int16()); }

bool find_module_block(basic::InputFile& in, const std::string& module) {
    while (!in.rest_is_blank()) {
        const std::string id = in.input_item();
        const int16_t lines = read_count(in);
        if (id == module) return true;
        skip_lines(in, lines);
    }
    return false;
}

void skip_lines(basic::InputFile& in, int16_t n) {
    for (int16_t k = 0; k < n; ++k) (void)in.line_input();
}

std::string line_after_blank(basic::InputFile& in) {
    std::string line = in.line_input();
    if (basic::trim_blanks(line).empty()) line = in.line_input();
    return line;
}

}  // namespace sedtrace
