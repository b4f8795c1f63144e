#include "tests/engine/engine_fixture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace sdv::test {

namespace fs = std::filesystem;

SdxInput example_inputs() {
    SdxInput in;
    in.Q = 0;
    in.CalcValue1 = 3000000;
    in.Aw = 1000000;
    in.Zw = 3;
    in.Cw0 = 0;
    in.Cin = 100;
    in.Cload = 0;
    in.L = 0.5;
    in.Zm = 10;
    in.Am = 1000000;
    in.Cm0 = 10000000;
    in.Sw = 10;
    in.CalcSettlingVel = 0.0006;
    in.Vs = 100;
    in.Pors = 0.5;
    in.Porm = 0.6;
    in.Pp = 2.6;
    in.Vbu = 0.0006;
    in.Vr = 0.0004;
    in.Focw = 0.05;
    in.Focm = 0.02;
    in.Focs = 0.02;
    in.Kwd = 0.1;
    in.Kwp = 0.01;
    in.Kmd = 0.05;
    in.Kmp = 0.005;
    in.Ksd = 0.01;
    in.Ksp = 0.001;
    in.Dm = 7.7E-06;
    in.Uw = 4;
    in.Tau = 1;
    in.Cs0 = 65000000;
    in.H = 0.00048;
    in.Mw = 128;
    in.Kow = 1000;
    in.ChemName = "NAPHTHALENE";
    in.Pm = 2.5;
    in.Kdw = 3.085E-05;
    in.Kdm = 1.234E-05;
    in.Kds = 1.234E-05;
    return in;
}

LayerData example_layer() {
    LayerData layer;
    layer.concentration.z = {0.4};
    layer.concentration.v = {65000000};
    return layer;
}

HkParameters example_hk() {
    HkParameters hk;
    hk.HKEndTime = 10;
    hk.HKTimeSteps = 10;
    hk.HKPrintFreq = 100;
    hk.HKPrintLayers = 10;
    hk.HKEnhancedDiff = 0;
    hk.HKEnhancedMixDepth = 0;
    return hk;
}

SdxInput quiet_inputs() {
    SdxInput in = example_inputs();
    in.Q = 0;
    in.CalcValue1 = 0;
    in.Cin = 0;
    in.Vs = 0;
    in.Vbu = 0;
    in.Vr = 0;
    in.Dm = 0;
    in.H = 0;
    in.Kwd = in.Kwp = in.Kmd = in.Kmp = in.Ksd = in.Ksp = 0;
    return in;
}

RandomCase random_case(unsigned seed, int c) {
    std::mt19937 rng(seed + 7919u * static_cast<unsigned>(c));
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto log_uniform = [&](double lo, double hi) { return std::exp(uniform(std::log(lo), std::log(hi))); };
    RandomCase rc;
    SdxInput& in = rc.input;
    in = example_inputs();
    in.Aw = log_uniform(1e4, 1e7);
    in.Zw = uniform(0.5, 20);
    in.Q = in.Aw * in.Zw / log_uniform(0.01, 10);
    in.Cin = uniform(0, 1000);
    in.Cload = c % 3 == 0 ? uniform(0, 1) : 0;
    in.Cw0 = uniform(0, 1000);
    in.Zm = uniform(1, 20);
    in.L = in.Zm / 100 + uniform(0.2, 2);
    in.Am = in.Aw * uniform(0.5, 1);
    in.Cm0 = uniform(0, 1e8);
    in.Sw = uniform(0, 100);
    in.Vs = uniform(0, 300);
    in.Porm = uniform(0.2, 0.9);
    in.Pm = uniform(2, 3);
    in.Vbu = uniform(0, 0.01);
    in.Vr = uniform(0, 0.01);
    in.Kwd = uniform(0, 0.5);
    in.Kwp = uniform(0, 0.5);
    in.Kmd = uniform(0, 0.5);
    in.Kmp = uniform(0, 0.5);
    in.Ksd = uniform(0, 0.5);
    in.Ksp = uniform(0, 0.5);
    in.Dm = uniform(0, 1e-5);
    in.Uw = uniform(0, 10);
    in.H = c % 4 == 0 ? 0 : log_uniform(1e-6, 1e-2);
    in.Mw = uniform(50, 500);
    in.Kow = c % 2 ? log_uniform(10, 1e6) : 0;
    in.Kdw = log_uniform(1e-7, 1e-3);
    in.Kdm = log_uniform(1e-7, 1e-3);
    in.Kds = log_uniform(1e-7, 1e-3);

    const double thickness = in.L - in.Zm / 100;
    rc.layer.concentration = {{0.2 * thickness, 0.5 * thickness, thickness},
                              {uniform(0, 1e8), uniform(0, 1e8), uniform(0, 1e8)}};
    rc.layer.porosity = DepthProfile{{0.3 * thickness, thickness}, {uniform(0.2, 0.8), uniform(0.2, 0.8)}};
    rc.layer.sg = DepthProfile{{0.6 * thickness}, {uniform(2, 3)}};
    rc.layer.foc = DepthProfile{{0.4 * thickness, 0.8 * thickness}, {uniform(0.001, 0.1), uniform(0.001, 0.1)}};

    rc.hk = example_hk();
    rc.hk.HKEndTime = 3;
    rc.hk.HKEnhancedDiff = uniform(0, 1e-5);
    rc.hk.HKEnhancedMixDepth = static_cast<long long>(uniform(0, 30));
    if (c % 2 == 0) rc.water.push_back(FluxSeries({0, 1, 2.5}, {uniform(0, 10), uniform(0, 10), uniform(0, 10)}));
    if (c % 3 == 1) rc.air.push_back(FluxSeries({0.5, 2}, {uniform(0, 1e-6), uniform(0, 1e-6)}));
    return rc;
}

std::string printed_number(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    std::string text = buffer;
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
    return value >= 0 ? " " + text : text;
}

std::string sdx_text(const SdxInput& input) {
    std::string text;
    for (int line = 1; line <= kSdxLines; ++line) {
        text += line == kSdxNameLine ? input.ChemName : printed_number(sdx_value(input, line));
        text += "\r\n";
    }
    return text;
}

namespace {

// Two items in print zones of 14 columns: the second starts at the first
// zone boundary after the end of the first.
std::string zoned(const std::string& first, const std::string& second) {
    std::string line = first;
    const size_t zone = 14;
    const size_t start = (line.size() + zone - 1) / zone * zone;
    line.resize(start, ' ');
    return line + second;
}

std::string e4(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4E", value);
    return buffer;
}

std::string count_text(size_t n) { return " " + std::to_string(n) + " "; }

void add_block(std::string& text, int block, const DepthProfile& rows, const char* caption, const std::string& kind,
               const char* rule) {
    text += zoned(" " + std::to_string(block) + " ", count_text(rows.size())) + "\r\n";
    text += zoned(caption, kind) + "\r\n";
    text += std::string(rule) + "\r\n";
    for (size_t k = 0; k < rows.size(); ++k) text += zoned(e4(rows.z[k]), e4(rows.v[k])) + "\r\n";
}

std::string fit8(double value, int decimals) {
    char buffer[64];
    if (value == 0 || value >= 0.0001) {
        std::snprintf(buffer, sizeof buffer, "%8.*f", decimals, value);
        if (std::string(buffer).size() <= 8) return buffer;
    }
    for (int digits = 4; digits >= 0; --digits) {
        std::snprintf(buffer, sizeof buffer, "%8.*E", digits, value);
        if (std::string(buffer).size() <= 8) return buffer;
    }
    throw std::runtime_error("value does not fit 8 columns");
}

std::string int8(long long value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%8lld", value);
    return buffer;
}

}  // namespace

std::string layer_text(const LayerData& layer) {
    const bool variable = layer.concentration.size() > 1 || (layer.porosity && layer.porosity->size() > 1) ||
                          (layer.foc && layer.foc->size() > 1) || (layer.sg && layer.sg->size() > 1);
    const std::string kind = variable ? "VARIABLE" : "FIXED";
    std::string text;
    add_block(text, 1, layer.concentration, "        Z        Concentration is ", kind, "    ---------    ---------");
    if (layer.porosity && layer.porosity->size())
        add_block(text, 2, *layer.porosity, "        Z        Porosity is ", kind, "    ---------    ---------");
    if (layer.foc && layer.foc->size())
        add_block(text, 3, *layer.foc, "        Z        FOC is ", kind, "    ---------    ---------");
    if (layer.sg && layer.sg->size())
        add_block(text, 4, *layer.sg, "        Z        SG is ", kind, "    ---------    -------------");
    return text;
}

std::string hk_text(const HkParameters& hk) {
    std::string text;
    text +=
        fit8(hk.HKEndTime, 2) + std::string(15, ' ') + "!REAL Variable. end time of run in years..0..uses analytic\r\n";
    text += int8(hk.HKTimeSteps) + std::string(15, ' ') + "!INTEGER VARIABLE. number of time steps between writes\r\n";
    text += int8(hk.HKPrintFreq) + int8(hk.HKPrintLayers) + std::string(7, ' ') +
            "!(2I8): sediment print freq and number of layers to print\r\n";
    text += fit8(hk.HKEnhancedDiff, 6) + int8(hk.HKEnhancedMixDepth) + std::string(6, ' ') +
            "(E8.3,I8):Enhanced diffusion and depth in centimeters\r\n";
    return text;
}

std::string model_inp_text(const fs::path& folder, const std::vector<std::string>& loading_files,
                           const std::string& version) {
    std::string text;
    text += (folder / "input.sdx").string() + "\r\n";
    text += (folder / "model.dat").string() + "\r\n";
    text += (folder / "layer.lyr").string() + "\r\n";
    for (const auto& file : loading_files) text += file + "\r\n";
    text += version + "\r\n";
    return text;
}

std::string flux_text(const std::string& name, const std::string& cas,
                      const std::vector<std::pair<double, double>>& points) {
    std::string text = "\"" + name + "\",\"" + cas + "\"," + std::to_string(points.size()) + "\r\n";
    for (auto [t, f] : points) {
        std::string tt = printed_number(t);
        std::string ff = printed_number(f);
        if (tt.front() == ' ') tt.erase(0, 1);
        if (ff.front() == ' ') ff.erase(0, 1);
        text += tt + "," + ff + "\r\n";
    }
    return text;
}

void write_text(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void write_engine_inputs(const fs::path& folder, const SdxInput& input, const LayerData& layer, const HkParameters& hk,
                         const std::vector<std::string>& loading_files) {
    write_text(folder / "model.inp", model_inp_text(folder, loading_files));
    write_text(folder / "hk.dat", hk_text(hk));
    write_text(folder / "input.sdx", sdx_text(input));
    write_text(folder / "layer.lyr", layer_text(layer));
}

int run_sdvmodel(const fs::path& folder) {
    const std::string exe = std::string(SEDTRACE_BIN_DIR) + "/sdvmodel";
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        ::execl(exe.c_str(), "sdvmodel", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) throw std::runtime_error("waitpid failed");
    if (!WIFEXITED(status)) throw std::runtime_error("sdvmodel did not exit normally");
    return WEXITSTATUS(status);
}

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "sdvmodel-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

std::vector<std::vector<double>> read_rows(const fs::path& path) {
    std::vector<std::vector<double>> rows;
    std::istringstream in(read_text(path));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream items(line);
        std::vector<double> row;
        double v;
        while (items >> v) row.push_back(v);
        rows.push_back(row);
    }
    return rows;
}

ProfileRead read_profile(const fs::path& path) {
    ProfileRead p;
    const std::string text = read_text(path);
    const size_t nl = text.find('\n');
    p.title = text.substr(0, nl);
    if (!p.title.empty() && p.title.back() == '\r') p.title.pop_back();
    std::string rest = nl == std::string::npos ? "" : text.substr(nl + 1);
    for (char& c : rest)
        if (c == ',' || c == '\r' || c == '\n' || c == '\t') c = ' ';
    std::istringstream in(rest);
    std::vector<double> items;
    double v;
    while (in >> v) items.push_back(v);
    p.item_count = 1 + static_cast<long long>(items.size());
    if (items.size() < 3) return p;
    p.total_years = items[0];
    p.N = static_cast<long long>(items[1]);
    p.step = items[2];
    p.T = std::llround(static_cast<double>(p.item_count - 3) / static_cast<double>(p.N + 2));
    size_t at = 3;
    while (p.N >= 0 && at + static_cast<size_t>(p.N) + 2 <= items.size()) {
        p.times.push_back(items[at++]);
        std::vector<double> block;
        for (long long k = 0; k <= p.N; ++k) block.push_back(items[at++]);
        p.values.push_back(block);
    }
    return p;
}

Outcome<void> MemorySink::row(const OutputRow& row) {
    rows.push_back(row);
    return {};
}

Outcome<void> MemorySink::profile(double t, std::span<const double> total, std::span<const double> porewater) {
    profile_times.push_back(t);
    totals.emplace_back(total.begin(), total.end());
    porewaters.emplace_back(porewater.begin(), porewater.end());
    return {};
}

}  // namespace sdv::test
