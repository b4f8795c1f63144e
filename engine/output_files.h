// The result files: model.dat, sedcon.out, profile.dat and pwprofile.dat.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/outcome.h"
#include "engine/simulation.h"

namespace sdv {

struct OutputPaths {
    std::filesystem::path model_dat;  // where model.inp says
    std::filesystem::path sedcon;
    std::filesystem::path profile;
    std::filesystem::path pwprofile;
    std::filesystem::path status;
};

// The outputs in `folder`, with model.dat at `results` (normally in it).
OutputPaths output_paths(const std::filesystem::path& folder, const std::filesystem::path& results);

// Removes every result file of a run (not status.out).
void remove_results(const OutputPaths& paths);

class FileOutputs : public OutputSink {
public:
    FileOutputs() = default;
    FileOutputs(const FileOutputs&) = delete;
    FileOutputs& operator=(const FileOutputs&) = delete;
    ~FileOutputs() override;

    // Creates the four files and writes the profile headers: the name, the
    // period, and "N  step" with step = L_dom / N.
    Outcome<void> open(const OutputPaths& paths, const std::string& name, double end_time, long long layers, int cells,
                       double dz);
    // Flushes and closes; fails when anything could not be written.
    Outcome<void> close();

    Outcome<void> row(const OutputRow& row) override;
    Outcome<void> profile(double t, std::span<const double> total, std::span<const double> porewater) override;

private:
    Outcome<void> write_block(std::FILE* file, double t, std::span<const double> cells);
    Outcome<void> checked(std::FILE* file, const char* label);

    std::FILE* m_model = nullptr;
    std::FILE* m_sedcon = nullptr;
    std::FILE* m_profile = nullptr;
    std::FILE* m_pwprofile = nullptr;
    long long m_layers = 0;
    int m_cells = 0;
    double m_dz = 0;
    double m_step = 0;
    std::string m_line;
};

}  // namespace sdv
