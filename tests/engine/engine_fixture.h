// Engine inputs written in the layouts the program writes them in, the
// engine started as the program starts it, and its outputs read back the
// way the program reads them.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/flux_file.h"
#include "engine/hk_file.h"
#include "engine/layer_file.h"
#include "engine/sdx_file.h"
#include "engine/simulation.h"

namespace sdv::test {

// The worked example: a lake of 1e6 m2, 3 m deep, Q derived (3e6 m3/yr).
SdxInput example_inputs();
// Its layer file: one row at L - Zm = 0.4 m holding Cs0.
LayerData example_layer();
// 10 years, a row every 10 steps, a profile every 100, 10 layers.
HkParameters example_hk();

// The program's default printed form of a number in a file: shortest
// digits, ".5" for 0.5, "1E-05", a leading blank when not negative.
std::string printed_number(double value);

// input.sdx: the 40 lines of one constituent.
std::string sdx_text(const SdxInput& input);
// layer.lyr: blocks in print zones of 14 columns, rows in "0.0000E+00".
std::string layer_text(const LayerData& layer);
// hk.dat with every field fitted to its 8 columns.
std::string hk_text(const HkParameters& hk);
// model.inp listing the folder's files and the given loading files.
std::string model_inp_text(const std::filesystem::path& folder, const std::vector<std::string>& loading_files,
                           const std::string& version = "Version 4.3");
// input.afx / input.wfx records.
std::string flux_text(const std::string& name, const std::string& cas,
                      const std::vector<std::pair<double, double>>& points);

void write_text(const std::filesystem::path& path, const std::string& text);
std::string read_text(const std::filesystem::path& path);

// A folder holding model.inp, hk.dat, input.sdx and layer.lyr.
void write_engine_inputs(const std::filesystem::path& folder, const SdxInput& input, const LayerData& layer,
                         const HkParameters& hk, const std::vector<std::string>& loading_files = {});

// Starts build/bin/sdvmodel without arguments in `folder`; its exit code.
int run_sdvmodel(const std::filesystem::path& folder);

// A fresh folder under the temporary folder, removed at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// model.dat rows of five numbers.
std::vector<std::vector<double>> read_rows(const std::filesystem::path& path);

// A profile file read like the program reads it: items after the title
// line, separated by blanks, commas or line ends; T blocks from the count.
struct ProfileRead {
    std::string title;
    double total_years = 0;
    long long N = 0;
    double step = 0;
    long long item_count = 0;  // the title line counts one
    long long T = 0;           // (item_count - 3) / (N + 2), rounded
    std::vector<double> times;
    std::vector<std::vector<double>> values;  // per block, N + 1 values
};
ProfileRead read_profile(const std::filesystem::path& path);

// Keeps everything the simulation hands out.
class MemorySink : public OutputSink {
public:
    Outcome<void> row(const OutputRow& row) override;
    Outcome<void> profile(double t, std::span<const double> total, std::span<const double> porewater) override;

    std::vector<OutputRow> rows;
    std::vector<double> profile_times;
    std::vector<std::vector<double>> totals;
    std::vector<std::vector<double>> porewaters;
};

// Inputs with every transfer, load and decay switched off: Q = 0, no
// settling, burial or resuspension, no diffusion, no volatilization.
SdxInput quiet_inputs();

// A random valid case: every process on, variable porosity, SG and foc
// blocks, enhanced mixing, a stepped initial profile, water boxes from
// stiff (residence times of days) to slow, and loading series on some.
struct RandomCase {
    SdxInput input;
    LayerData layer;
    HkParameters hk;
    std::vector<FluxSeries> water, air;
};
// Case `index` of the table drawn from `seed`; the same pair gives the same case.
RandomCase random_case(unsigned seed, int index);

}  // namespace sdv::test
