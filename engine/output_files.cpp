#include "engine/output_files.h"

#include <cerrno>
#include <cstring>

#include "engine/deep_column.h"
#include "engine/file_access.h"
#include "engine/input_text.h"

namespace sdv {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSeparator = "  ";
constexpr int kValuesPerLine = 5;

void put(std::string& line, double value) {
    if (!line.empty()) line += kSeparator;
    line += format_number(value);
}

std::FILE* open_output(const fs::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file) std::setvbuf(file, nullptr, _IOFBF, 1 << 16);
    return file;
}

}  // namespace

OutputPaths output_paths(const fs::path& folder, const fs::path& results) {
    return OutputPaths{results, folder / "sedcon.out", folder / "profile.dat", folder / "pwprofile.dat",
                       folder / "status.out"};
}

void remove_results(const OutputPaths& paths) {
    remove_if_present(paths.model_dat);
    remove_if_present(paths.sedcon);
    remove_if_present(paths.profile);
    remove_if_present(paths.pwprofile);
}

FileOutputs::~FileOutputs() {
    for (std::FILE* file : {m_model, m_sedcon, m_profile, m_pwprofile})
        if (file) std::fclose(file);
}

Outcome<void> FileOutputs::open(const OutputPaths& paths, const std::string& name, double end_time, long long layers,
                                int cells, double dz) {
    m_layers = layers;
    m_cells = cells;
    m_dz = dz;
    m_step = dz * cells / static_cast<double>(layers);
    const std::pair<std::FILE**, const fs::path*> files[] = {{&m_model, &paths.model_dat},
                                                             {&m_sedcon, &paths.sedcon},
                                                             {&m_profile, &paths.profile},
                                                             {&m_pwprofile, &paths.pwprofile}};
    for (auto [file, path] : files) {
        *file = open_output(*path);
        if (!*file) return fail("cannot create " + path->string() + ": " + std::strerror(errno));
    }
    std::string header = name + "\n" + format_number(end_time) + "\n" + std::to_string(layers) + kSeparator +
                         format_number(m_step) + "\n";
    for (std::FILE* file : {m_profile, m_pwprofile}) {
        std::fwrite(header.data(), 1, header.size(), file);
        if (auto r = checked(file, "a profile file"); !r) return r;
    }
    return {};
}

Outcome<void> FileOutputs::checked(std::FILE* file, const char* label) {
    if (std::ferror(file)) return fail(std::string("cannot write ") + label);
    return {};
}

Outcome<void> FileOutputs::row(const OutputRow& row) {
    m_line.clear();
    put(m_line, row.t);
    put(m_line, row.Cw);
    put(m_line, row.Cm);
    put(m_line, row.flux);
    put(m_line, row.volatilization);
    m_line += '\n';
    std::fwrite(m_line.data(), 1, m_line.size(), m_model);
    m_line.clear();
    put(m_line, row.t);
    put(m_line, row.mixed_mg_per_kg);
    m_line += '\n';
    std::fwrite(m_line.data(), 1, m_line.size(), m_sedcon);
    if (auto r = checked(m_model, "model.dat"); !r) return r;
    return checked(m_sedcon, "sedcon.out");
}

Outcome<void> FileOutputs::write_block(std::FILE* file, double t, std::span<const double> cells) {
    m_line.clear();
    put(m_line, t);
    m_line += '\n';
    std::fwrite(m_line.data(), 1, m_line.size(), file);
    m_line.clear();
    for (long long k = 0; k <= m_layers; ++k) {
        put(m_line, sample_cell_values(cells.data(), m_cells, m_dz, static_cast<double>(k) * m_step));
        if ((k + 1) % kValuesPerLine == 0 || k == m_layers) {
            m_line += '\n';
            std::fwrite(m_line.data(), 1, m_line.size(), file);
            m_line.clear();
        }
    }
    return checked(file, "a profile file");
}

Outcome<void> FileOutputs::profile(double t, std::span<const double> total, std::span<const double> porewater) {
    if (auto r = write_block(m_profile, t, total); !r) return r;
    return write_block(m_pwprofile, t, porewater);
}

Outcome<void> FileOutputs::close() {
    bool ok = true;
    for (std::FILE** file : {&m_model, &m_sedcon, &m_profile, &m_pwprofile}) {
        if (!*file) continue;
        if (std::ferror(*file)) ok = false;
        if (std::fclose(*file) != 0) ok = false;
        *file = nullptr;
    }
    if (!ok) return fail("cannot write the result files (disk full?)");
    return {};
}

}  // namespace sdv
