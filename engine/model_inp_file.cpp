#include "engine/model_inp_file.h"

#include <algorithm>
#include <cctype>

#include "engine/engine_constants.h"
#include "engine/input_text.h"

namespace sdv {

namespace {

constexpr int kMaxLoadingLines = 4;

std::string lower_extension(std::string_view path) {
    const auto slash = path.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos) return {};
    std::string ext(name.substr(dot));
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

void add_once(std::vector<std::string>& list, std::string_view path) {
    if (std::find(list.begin(), list.end(), path) == list.end()) list.emplace_back(path);
}

}  // namespace

Outcome<ModelInp> parse_model_inp(std::string_view content) {
    const auto lines = split_lines(content);
    static const char* const kRequired[] = {"the inputs path (line 1)", "the results path (line 2)",
                                            "the layer file path (line 3)"};
    for (size_t i = 0; i < 3; ++i) {
        if (i >= lines.size() || trim_blanks(lines[i]).empty())
            return fail(std::string("model.inp lacks ") + kRequired[i]);
    }
    ModelInp inp;
    inp.input_path = std::string(lines[0]);
    inp.results_path = std::string(lines[1]);
    inp.layer_path = std::string(lines[2]);

    int loading_lines = 0;
    for (size_t i = 3; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (trim_blanks(line).empty()) continue;
        if (line.substr(0, 7) == "Version") {
            inp.version = std::string(trim_blanks(line));
            inp.version_expected = inp.version == kExpectedVersion;
            return inp;
        }
        const std::string ext = lower_extension(line);
        if (ext == ".afx") {
            add_once(inp.air_paths, line);
        } else if (ext == ".wfx") {
            add_once(inp.water_paths, line);
        } else {
            return fail("model.inp line " + std::to_string(i + 1) + " " + quote_for_message(line) +
                        " is neither an .afx nor a .wfx loading file");
        }
        if (++loading_lines > kMaxLoadingLines)
            return fail("model.inp lists more than " + std::to_string(kMaxLoadingLines) + " loading files");
    }
    return fail("model.inp has no line beginning with \"Version\"");
}

}  // namespace sdv
