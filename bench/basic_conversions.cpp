// Cost of the runtime's number forms against the C library's nearest
// equivalents: the default printed form vs snprintf("%.15G"), parsing vs
// strtod, and list input of a result file vs reading the same numbers with
// strtod. Run: build/bench/bench_basic_conversions
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/basic/input_file.h"
#include "platform/basic/number_parse.h"
#include "platform/basic/number_text.h"
#include "platform/basic/text_records.h"

namespace {

std::vector<double> sample_values() {
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-12, 20);
    std::vector<double> values(4096);
    for (double& v : values) v = mantissa(rng) * std::pow(10.0, exponent(rng));
    return values;
}

const std::vector<double>& values() {
    static const std::vector<double> v = sample_values();
    return v;
}

void BM_NumberText(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(basic::number_text(values()[i++ & 4095]));
    }
}
BENCHMARK(BM_NumberText);

void BM_Snprintf15G(benchmark::State& state) {
    std::size_t i = 0;
    char buf[64];
    for (auto _ : state) {
        std::snprintf(buf, sizeof buf, "%.15G", values()[i++ & 4095]);
        benchmark::DoNotOptimize(buf);
    }
}
BENCHMARK(BM_Snprintf15G);

std::vector<std::string> sample_texts() {
    std::vector<std::string> texts;
    for (double v : values()) texts.push_back(basic::number_text(v));
    return texts;
}

void BM_ParseNumber(benchmark::State& state) {
    static const std::vector<std::string> texts = sample_texts();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(basic::parse_number(texts[i++ & 4095]));
}
BENCHMARK(BM_ParseNumber);

void BM_Strtod(benchmark::State& state) {
    static const std::vector<std::string> texts = sample_texts();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(std::strtod(texts[i++ & 4095].c_str(), nullptr));
}
BENCHMARK(BM_Strtod);

// A result file of 15,000 rows of five numbers in print zones.
std::string result_file() {
    std::string text;
    for (int row = 0; row < 15000; ++row) {
        const double* v = &values()[static_cast<std::size_t>(row * 5) & 4095];
        text += basic::print_zones({v[0], v[1], v[2], v[3], v[4]}) + "\r\n";
    }
    return text;
}

void BM_ListInputResultFile(benchmark::State& state) {
    static const std::string text = result_file();
    for (auto _ : state) {
        basic::InputFile in = basic::InputFile::from_text(text);
        double sum = 0;
        while (!in.eof()) sum += in.input_number();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 75000);
}
BENCHMARK(BM_ListInputResultFile)->Unit(benchmark::kMillisecond);

void BM_StrtodResultFile(benchmark::State& state) {
    static const std::string text = result_file();
    for (auto _ : state) {
        const char* p = text.c_str();
        char* end = nullptr;
        double sum = 0;
        for (;;) {
            const double v = std::strtod(p, &end);
            if (end == p) break;
            sum += v;
            p = end;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 75000);
}
BENCHMARK(BM_StrtodResultFile)->Unit(benchmark::kMillisecond);

}  // namespace
