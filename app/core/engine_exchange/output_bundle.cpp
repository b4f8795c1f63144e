#include "app/core/engine_exchange/output_bundle.h"

#include "app/core/engine_exchange/model_output.h"
#include "app/core/record_text.h"
#include "platform/basic/file_guard.h"
#include "platform/basic/text_records.h"

namespace sedtrace {
namespace {

class FileTargets : public SplitTargets {
public:
    explicit FileTargets(std::string folder) : m_folder(std::move(folder)) {}
    void begin(int16_t k) override {
        if (m_out) m_out->close();
        m_out.reset();
        m_out = std::make_unique<basic::OutputFile>(m_folder + "model" + std::to_string(k) + ".dat",
                                                    basic::OutputFile::kReplace);
    }
    void write_line(const std::string& line) override { m_out->print_line(line); }
    void finish() override {
        if (m_out) m_out->close();
    }

private:
    std::string m_folder;
    std::unique_ptr<basic::OutputFile> m_out;
};

std::string first_item(const std::string& line) { return basic::InputFile::from_text(line).input_item(); }

}  // namespace

std::string result_row_text(double time, double water, double mixed, double flux, double volat) {
    return basic::print_zones({time, water, mixed, flux, volat});
}

basic::Status write_output(basic::OutputFile& out, const ProjectData& pd) {
    return basic::run_guarded([&] {
        for (int i = 1; i <= pd.NumContaminants; ++i) {
            out.print_line("\"" + record_text(pd.ChemName(i)) + "\"");
            for (int j = 1; j <= pd.ResultCount(i); ++j) {
                out.print_line(result_row_text(pd.ResultTime(i, j), pd.ResultConcWater(i, j), pd.ResultConcMixed(i, j),
                                               pd.ResultFlux(i, j), pd.ResultVolat(i, j)));
            }
        }
    });
}

basic::Status split_output(basic::InputFile& in, const ProjectData& pd, SplitTargets& targets) {
    return basic::run_guarded([&] {
        int16_t k = 1;
        bool begun = false;
        while (!in.eof()) {
            const std::string line = in.line_input();
            if (is_blank_line(line)) continue;
            if (k <= pd.NumContaminants && first_item(line) == record_text(pd.ChemName(k))) {
                targets.begin(k);
                targets.write_line(single_line_text(pd.ChemName(k)));
                ++k;
                begun = true;
                continue;
            }
            if (!begun) basic::raise_error(basic::kBadFileNameOrNumber);
            const auto [time, water, mixed, flux, volat] = parse_result_row(line);
            targets.write_line(result_row_text(time, water, mixed, flux, volat));
        }
        targets.finish();
    });
}

basic::Status write_output_file(const ProjectData& pd, const std::string& path) {
    return basic::write_file_reported(
        path, "Error writing model output File: ", [&](basic::OutputFile& out) { return write_output(out, pd); });
}

basic::Status split_output_file(const ProjectData& pd, const std::string& path, const std::string& folder) {
    return basic::read_file_reported(path, "Error Reading model output File: ", [&](basic::InputFile& in) {
        FileTargets targets(folder);
        return split_output(in, pd, targets);
    });
}

}  // namespace sedtrace
