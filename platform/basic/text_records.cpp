#include "platform/basic/text_records.h"

#include "platform/basic/number_text.h"

namespace basic {

std::string LineField::number_text() const {
    return std::visit(
        [](const auto& v) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                return v;
            } else {
                return basic::number_text(v);
            }
        },
        m_value);
}

std::string LineField::file_number_text() const {
    return std::visit(
        [](const auto& v) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                return v;
            } else {
                return basic::file_number_text(v);
            }
        },
        m_value);
}

std::string record_line(std::initializer_list<LineField> fields) {
    std::string line;
    bool first = true;
    for (const LineField& f : fields) {
        if (!first) line += ",";
        first = false;
        line += f.is_text() ? "\"" + f.text() + "\"" : f.number_text();
    }
    return line;
}

std::string print_zones(std::initializer_list<LineField> items) {
    std::string line;
    bool first = true;
    for (const LineField& item : items) {
        if (!first) {
            // The next boundary after the end of the line so far; an empty
            // start still moves on to the second zone.
            std::size_t next = (line.size() + kPrintZoneWidth - 1) / kPrintZoneWidth * kPrintZoneWidth;
            if (next == 0) next = kPrintZoneWidth;
            line.resize(next, ' ');
        }
        first = false;
        line += item.is_text() ? item.text() : item.file_number_text() + " ";
    }
    return line;
}

}  // namespace basic
