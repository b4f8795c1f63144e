// Derived quantities, validation and the mapping of the layer blocks onto
// the grid.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/deep_column.h"
#include "engine/model_setup.h"
#include "engine/partitioning.h"
#include "tests/engine/engine_fixture.h"

namespace sdv {
namespace {

using test::example_hk;
using test::example_inputs;
using test::example_layer;

Outcome<Model> build(const SdxInput& in, const LayerData& layer = example_layer(),
                     const std::vector<FluxSeries>& water = {}) {
    return build_model(in, layer, example_hk(), water, {}, kCells);
}

TEST(ModelSetup, DerivesTheWorkedExampleValues) {
    const auto m = build(example_inputs());
    ASSERT_TRUE(m) << m.reason();
    EXPECT_DOUBLE_EQ(m->Q, 3000000);  // Q = 0 is replaced by CalcValue1
    EXPECT_DOUBLE_EQ(m->V, 3000000);
    EXPECT_NEAR(m->Fdw, 0.999692, 5e-7);
    EXPECT_NEAR(m->Fdpm, 0.0772798, 5e-8);
    EXPECT_NEAR(m->Kv, 189.700, 5e-4);
    // The program's own volatilization rate for these inputs.
    EXPECT_NEAR(m->Kv * m->Fdw / m->Zw, 63.2140, 5e-5);
    EXPECT_NEAR(m->kf, 0.144136, 5e-7);
    EXPECT_NEAR(m->fd[0], 0.0604522, 5e-8);  // the program's Fdps
    EXPECT_DOUBLE_EQ(m->Lc, 0.4);
    EXPECT_DOUBLE_EQ(m->L_dom, 0.8);
    EXPECT_DOUBLE_EQ(m->dz, 0.8 / kCells);
    // The release flux at t = 0 of the engine's example row.
    EXPECT_NEAR(m->release_flux(0, 1e7), 1.153879122E+05, 1e-4);
    EXPECT_DOUBLE_EQ(m->mixed_mg_per_kg(1e7), 10);
}

TEST(ModelSetup, VolatilizationFollowsTheProgramsFormula) {
    EXPECT_EQ(volatilization_velocity(4, 0, 0), 0);       // H = 0 needs no Mw
    EXPECT_EQ(volatilization_velocity(0, 1e-3, 128), 0);  // no wind: 0/0 is 0
    // Kv tends to the liquid-side coefficient for a very volatile compound.
    const double KL = std::pow(32.0 / 128, 0.25) * 365 * (0.728 * 2 - 0.317 * 4 + 0.0372 * 16);
    EXPECT_NEAR(volatilization_velocity(4, 1e3, 128), KL, KL * 1e-6);
}

TEST(ModelSetup, TheDomainCoversTheDeepestRow) {
    LayerData layer = example_layer();
    layer.concentration = {{0.2, 0.9}, {1, 2}};
    const auto m = build(example_inputs(), layer);
    ASSERT_TRUE(m) << m.reason();
    EXPECT_DOUBLE_EQ(m->Lc, 0.9);  // deeper than L - Zm = 0.4
}

TEST(ModelSetup, RejectsInvalidInputs) {
    using Edit = std::function<void(SdxInput&, LayerData&, std::vector<FluxSeries>&)>;
    const struct {
        const char* what;
        Edit edit;
        const char* reason_part;
    } cases[] = {
        {"deep porosity 1", [](SdxInput& in, LayerData&, auto&) { in.Pors = 1; }, "Pors"},
        {"mixed porosity 0", [](SdxInput& in, LayerData&, auto&) { in.Porm = 0; }, "Porm"},
        {"negative burial", [](SdxInput& in, LayerData&, auto&) { in.Vbu = -1e-4; }, "Vbu"},
        {"negative settling", [](SdxInput& in, LayerData&, auto&) { in.Vs = -1; }, "Vs"},
        {"negative decay", [](SdxInput& in, LayerData&, auto&) { in.Ksp = -0.1; }, "Ksp"},
        {"negative Sw", [](SdxInput& in, LayerData&, auto&) { in.Sw = -1; }, "Sw"},
        {"negative initial", [](SdxInput& in, LayerData&, auto&) { in.Cm0 = -1; }, "Cm0"},
        {"Mw 0 with H", [](SdxInput& in, LayerData&, auto&) { in.Mw = 0; }, "Mw"},
        {"no mixed SG", [](SdxInput& in, LayerData&, auto&) { in.Pm = 0; }, "Pm"},
        {"no deep SG", [](SdxInput& in, LayerData&, auto&) { in.Pp = 0; }, "Pp"},
        {"negative Q", [](SdxInput& in, LayerData&, auto&) { in.Q = -5; }, "flow Q"},
        {"no area",
         [](SdxInput& in, LayerData&, auto&) {
             in.Aw = 0;
             in.CalcValue1 = 0;
         },
         "Aw"},
        {"no mixed area", [](SdxInput& in, LayerData&, auto&) { in.Am = 0; }, "Am"},
        {"no mixed depth", [](SdxInput& in, LayerData&, auto&) { in.Zm = 0; }, "Zm"},
        {"negative Kow", [](SdxInput& in, LayerData&, auto&) { in.Kow = -10; }, "Kd is negative"},
        {"negative Kds",
         [](SdxInput& in, LayerData&, auto&) {
             in.Kow = 0;
             in.Kds = -1e-6;
         },
         "Kds"},
        {"no thickness",
         [](SdxInput& in, LayerData& l, auto&) {
             in.L = 0.1;
             l.concentration = {{0}, {5}};
         },
         "contaminated thickness"},
        {"porosity row 1.2",
         [](SdxInput&, LayerData& l, auto&) {
             l.porosity = DepthProfile{{0.1}, {1.2}};
         },
         "porosity row 1"},
        {"SG row 0",
         [](SdxInput&, LayerData& l, auto&) {
             l.sg = DepthProfile{{0.1, 0.2}, {2.6, 0}};
         },
         "SG row 2"},
        {"rows upwards",
         [](SdxInput&, LayerData& l, auto&) {
             l.concentration = {{0.3, 0.2}, {1, 1}};
         },
         "above the row before"},
        {"negative depth",
         [](SdxInput&, LayerData& l, auto&) {
             l.concentration = {{-0.1}, {1}};
         },
         "negative depth"},
        {"negative layer value",
         [](SdxInput&, LayerData& l, auto&) {
             l.concentration = {{0.3}, {-1}};
         },
         "concentration row 1 is negative"},
        {"negative water flux",
         [](SdxInput&, LayerData&, auto& w) {
             w.push_back(FluxSeries({0, 1}, {1, -1}));
         },
         "input.wfx"},
        {"overflow",
         [](SdxInput& in, LayerData&, auto&) {
             in.Vs = 1e300;
             in.Aw = 1e300;
         },
         "overflow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SdxInput in = example_inputs();
        LayerData layer = example_layer();
        std::vector<FluxSeries> water;
        c.edit(in, layer, water);
        const auto m = build(in, layer, water);
        ASSERT_FALSE(m);
        EXPECT_NE(m.reason().find(c.reason_part), std::string::npos) << m.reason();
    }
}

TEST(ModelSetup, ScalarsStandInForAbsentBlocksOnly) {
    // A porosity block makes the scalar Pors irrelevant, even when invalid.
    SdxInput in = example_inputs();
    in.Pors = 1;
    LayerData layer = example_layer();
    layer.porosity = DepthProfile{{0.2}, {0.7}};
    EXPECT_TRUE(build(in, layer));
}

TEST(DeepColumn, CellAveragesIntegrateTheStepFunctionExactly) {
    // Steps (0, .1] = 10, a zero-length step at .1 that is ignored, (.1, .25] = 20, then clean.
    const DepthProfile block{{0.1, 0.1, 0.25}, {10, 99, 20}};
    EXPECT_EQ(step_profile_cell_averages(block, 0.05, 6), (std::vector<double>{10, 10, 20, 20, 20, 0}));
    const auto partial = step_profile_cell_averages(block, 0.04, 8);
    EXPECT_NEAR(partial[2], 15, 1e-12);                // [.08, .12]: half 10, half 20
    EXPECT_NEAR(partial[6], 20 * 0.01 / 0.04, 1e-12);  // [.24, .28]: a quarter of 20
    EXPECT_DOUBLE_EQ(partial[7], 0);
    EXPECT_EQ(step_profile_cell_averages(DepthProfile{}, 0.1, 3), (std::vector<double>{0, 0, 0}));
}

TEST(DeepColumn, PropertiesComeFromTheFirstPointAtOrBelow) {
    const std::optional<DepthProfile> block = DepthProfile{{0.3, 0.1}, {0.4, 0.6}};  // stored order counts
    EXPECT_DOUBLE_EQ(property_at(block, 0.5, 0.05), 0.4);
    EXPECT_DOUBLE_EQ(property_at(block, 0.5, 0.3), 0.4);
    EXPECT_DOUBLE_EQ(property_at(block, 0.5, 0.35), 0.6);  // beyond all: the last point
    EXPECT_DOUBLE_EQ(property_at(std::nullopt, 0.5, 0.35), 0.5);
    EXPECT_DOUBLE_EQ(property_at(DepthProfile{}, 0.5, 0.35), 0.5);
}

TEST(DeepColumn, SamplesInterpolateBetweenCentres) {
    const double values[] = {1, 3, 7};
    const double dz = 0.1;  // centres .05, .15, .25
    EXPECT_DOUBLE_EQ(sample_cell_values(values, 3, dz, 0), 1);
    EXPECT_DOUBLE_EQ(sample_cell_values(values, 3, dz, 0.05), 1);
    EXPECT_DOUBLE_EQ(sample_cell_values(values, 3, dz, 0.1), 2);
    EXPECT_DOUBLE_EQ(sample_cell_values(values, 3, dz, 0.2), 5);
    EXPECT_DOUBLE_EQ(sample_cell_values(values, 3, dz, 0.3), 7);
    EXPECT_DOUBLE_EQ(sample_cell_values(values, 1, dz, 0.3), 1);
}

}  // namespace
}  // namespace sdv
