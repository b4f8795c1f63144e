// The engine's input readers on arbitrary text.  The first byte picks the
// file kind: 'm' model.inp, 'h' hk.dat, 's' input.sdx, 'l' layer.lyr,
// 'f' a loading file.  Readings that succeed go on into the model builder
// and a short run, so its validation sees them too.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/flux_file.h"
#include "engine/hk_file.h"
#include "engine/layer_file.h"
#include "engine/model_inp_file.h"
#include "engine/model_setup.h"
#include "engine/sdx_file.h"
#include "engine/simulation.h"

namespace {

class NullSink : public sdv::OutputSink {
public:
    sdv::Outcome<void> row(const sdv::OutputRow&) override { return {}; }
    sdv::Outcome<void> profile(double, std::span<const double>, std::span<const double>) override { return {}; }
};

const char kSdx[] =
    " 0\n 3000000\n 1000000\n 3\n 0\n 100\n 0\n .5\n 10\n 1000000\n 10000000\n 10\n .0006\n 100\n .5\n .6\n"
    " 2.6\n .0006\n .0004\n .05\n .02\n .02\n .1\n .01\n .05\n .005\n .01\n .001\n 7.7E-06\n 4\n 1\n"
    " 65000000\n .00048\n 128\n 1000\nNAPHTHALENE\n 2.5\n 3.085E-05\n 1.234E-05\n 1.234E-05\n";
const char kLayer[] =
    " 1            1 \n        Z        Concentration is        FIXED\n    ---------    ---------\n"
    "4.0000E-01    6.5000E+07\n";

void try_run(const sdv::SdxInput& sdx, const sdv::LayerData& layer, const std::vector<sdv::FluxSeries>& water) {
    sdv::HkParameters hk;
    hk.HKEndTime = 0.02;
    hk.HKTimeSteps = 1;
    hk.HKPrintFreq = 1;
    hk.HKPrintLayers = 3;
    auto model = sdv::build_model(sdx, layer, hk, water, {}, 20);
    if (!model) return;
    NullSink sink;
    sdv::RunSettings settings;
    settings.cells = 20;
    (void)sdv::simulate(*model, hk, settings, sink);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto base_sdx = sdv::parse_sdx(kSdx);
    const auto base_layer = sdv::parse_layer(kLayer);
    if (!base_sdx || !base_layer) __builtin_trap();
    switch (data[0]) {
        case 'm': (void)sdv::parse_model_inp(text); break;
        case 'h': (void)sdv::parse_hk(text); break;
        case 's':
            if (auto sdx = sdv::parse_sdx(text)) try_run(*sdx, *base_layer, {});
            break;
        case 'l':
            if (auto layer = sdv::parse_layer(text)) try_run(*base_sdx, *layer, {});
            break;
        case 'f':
            if (auto flux = sdv::parse_flux(text, "input.wfx")) try_run(*base_sdx, *base_layer, {flux->series});
            break;
        default: break;
    }
    return 0;
}
