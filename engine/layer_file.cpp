#include "engine/layer_file.h"

#include <string>

#include "engine/input_text.h"

namespace sdv {

namespace {

const char* block_title(long long block) {
    switch (block) {
        case 1: return "concentration";
        case 2: return "porosity";
        case 3: return "FOC";
        case 4: return "SG";
        default: return "unknown";
    }
}

std::string where(size_t line_index) { return "layer.lyr line " + std::to_string(line_index + 1); }

}  // namespace

Outcome<LayerData> parse_layer(std::string_view content) {
    const auto lines = split_lines(content);
    LayerData layer;
    bool seen[5] = {false, false, false, false, false};
    size_t i = 0;
    while (true) {
        // Lines without items (blank, or only separators) are no header.
        while (i < lines.size() && split_items(lines[i]).empty()) ++i;
        if (i >= lines.size()) break;

        const auto header = split_items(lines[i]);
        const auto block = parse_whole_number(header[0]);
        if (!block) return fail(where(i) + " " + quote_for_message(lines[i]) + " is not a block header");
        if (*block == 0) break;
        if (header.size() < 2) return fail(where(i) + ": block " + std::to_string(*block) + " has no row count");
        const auto count = parse_whole_number(header[1]);
        if (!count || *count < 0)
            return fail(where(i) + ": the row count " + quote_for_message(header[1]) + " is not a count");
        if (*block >= 1 && *block <= 4) {
            if (seen[*block])
                return fail(where(i) + ": the " + std::string(block_title(*block)) + " block appears twice");
            seen[*block] = true;
        }
        const size_t header_line = i;
        i += 3;  // header, caption and rule
        if (i > lines.size())
            return fail("layer.lyr ends inside the header of block " + std::to_string(*block) + " (line " +
                        std::to_string(header_line + 1) + ")");
        if (static_cast<unsigned long long>(*count) > lines.size() - i)
            return fail("layer.lyr block " + std::to_string(*block) + " promises " + std::to_string(*count) +
                        " rows but the file ends first");

        if (*block < 1 || *block > 4) {
            i += static_cast<size_t>(*count);
            continue;
        }
        DepthProfile profile;
        profile.z.reserve(static_cast<size_t>(*count));
        profile.v.reserve(static_cast<size_t>(*count));
        for (long long r = 0; r < *count; ++r, ++i) {
            const auto items = split_items(lines[i]);
            const auto z = items.size() == 2 ? parse_number(items[0]) : std::nullopt;
            const auto v = items.size() == 2 ? parse_number(items[1]) : std::nullopt;
            if (!z || !v)
                return fail(where(i) + " " + quote_for_message(lines[i]) + " is not a row \"depth value\" of the " +
                            block_title(*block) + " block");
            profile.z.push_back(*z);
            profile.v.push_back(*v);
        }
        switch (*block) {
            case 1: layer.concentration = std::move(profile); break;
            case 2: layer.porosity = std::move(profile); break;
            case 3: layer.foc = std::move(profile); break;
            default: layer.sg = std::move(profile); break;
        }
    }
    if (!seen[1]) return fail("layer.lyr has no concentration block (block 1)");
    return layer;
}

}  // namespace sdv
