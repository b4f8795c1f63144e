#include "app/core/solids_balance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "app/core/run_log.h"
#include "app/wizard/page_completeness.h"
#include "tests/support/message_recorder.h"
#include "tests/support/sample_projects.h"
#include "tests/support/temp_dir.h"

namespace {

using sedtrace::SolidsBalanceResult;

constexpr const char* kBurial = "Calculated Burial Velocity (m/yr)";
constexpr const char* kSettling = "Calculated Settling Velocity (m/yr)";
constexpr const char* kResuspension = "Calculated Resuspension Velocity (m/yr)";

class SolidsBalanceTest : public ::testing::Test {
protected:
    SolidsBalanceTest() { water_body(); }
    // The water surface area is the derived one; X = Vs x 1e-5.
    void water_body() { test_support::fill_solids_balance(*pd); }
    void velocities(double vs, double vbu, double vr) {
        pd->SettlingVelocity = vs;
        pd->BurialVelocity = vbu;
        pd->ResusVelocity = vr;
    }

    std::unique_ptr<sedtrace::ProjectData> pd = test_support::new_project();
    test_support::MessageRecorder messages;
};

TEST_F(SolidsBalanceTest, EachRuleDerivesItsVelocityFromTheOtherTwo) {
    struct Case {
        const char* rule;
        double vs, vbu, vr;
        const char* name;
        double value;
        const char* caption;
        const char* text;
        bool next;  // two entered velocities above 0
    };
    const Case cases[] = {
        {"1: only settling", 2, 0, 0, "Vbu", 2e-5, kBurial, "2.00000000E-05", false},
        {"2: only burial", 0, 1e-5, 0, "Vs", 1, kSettling, "1", false},
        {"3: settling and burial", 2, 1e-5, 0, "Vr", 1e-5, kResuspension, "1.00000000E-05", true},
        {"4: all three, the burial is overridden", 2, 5e-6, 3e-6, "Vbu", 1.7e-5, kBurial, "1.70000000E-05", true},
        {"4: settling and resuspension", 2, 0, 3e-6, "Vbu", 1.7e-5, kBurial, "1.70000000E-05", true},
        {"5: burial and resuspension", 0, 1e-5, 1e-5, "Vs", 2, kSettling, "2", true},
        {"3: a negative result is kept", 1, 5e-5, 0, "Vr", -4e-5, kResuspension, "-4.00000000E-05", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        velocities(c.vs, c.vbu, c.vr);
        pd->CalcVelocityName = "";
        pd->CalcSettlingVel = 0;
        pd->ProjectChanged = false;
        const SolidsBalanceResult r = sedtrace::solids_balance(*pd);
        EXPECT_EQ(r.kind, SolidsBalanceResult::kDerived);
        EXPECT_EQ(pd->CalcVelocityName, c.name);
        EXPECT_NEAR(pd->CalcSettlingVel, c.value, 1e-12 * std::abs(c.value));
        EXPECT_EQ(std::string(r.caption), c.caption);
        EXPECT_EQ(r.text, c.text);
        EXPECT_TRUE(r.changed);
        EXPECT_TRUE(pd->ProjectChanged);
        EXPECT_EQ(sedtrace::velocities_complete(*pd), c.next);
    }
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(pd->BurialVelocity, 5e-5);  // the entered velocities stay
}

TEST_F(SolidsBalanceTest, OnlyAResultThatPrintsDifferentlyMarksTheProject) {
    velocities(2, 1e-5, 0);
    sedtrace::solids_balance(*pd);
    const double derived = pd->CalcSettlingVel;
    // Compared in their printed forms: a last-bit difference is no change.
    for (const auto& [before, changed] : {std::pair{derived, false}, std::pair{std::nextafter(derived, 1.0), false},
                                          std::pair{derived * 1.001, true}}) {
        SCOPED_TRACE(before);
        pd->CalcSettlingVel = before;
        pd->ProjectChanged = false;
        EXPECT_EQ(sedtrace::solids_balance(*pd).changed, changed);
        EXPECT_EQ(pd->ProjectChanged, changed);
    }
}

TEST_F(SolidsBalanceTest, NoRuleFittingIsInvalidDataAndChangesNothing) {
    for (const auto& [vs, vbu, vr] : {std::tuple{0.0, 0.0, 1.0}, std::tuple{-1.0, 0.0, 1.0}}) {
        SCOPED_TRACE(testing::Message() << vs << " " << vbu << " " << vr);
        velocities(vs, vbu, vr);
        pd->CalcVelocityName = "Vr";
        pd->CalcSettlingVel = 0.25;
        pd->ProjectChanged = false;
        EXPECT_EQ(sedtrace::solids_balance(*pd).kind, SolidsBalanceResult::kInvalidData);
        EXPECT_EQ(pd->CalcVelocityName, "Vr");
        EXPECT_EQ(pd->CalcSettlingVel, 0.25);
        EXPECT_FALSE(pd->ProjectChanged);
        EXPECT_FALSE(sedtrace::velocities_complete(*pd));
    }
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "Invalid data");
    EXPECT_EQ(messages.shown[0].style, unsigned{basic::OKOnly});
}

TEST_F(SolidsBalanceTest, AnArithmeticFailureIsReportedAndClearsTheDerivedVelocity) {
    struct Case {
        const char* what;
        std::function<void(sedtrace::ProjectData&)> adjust;
        const char* message;
    };
    const Case cases[] = {
        {"settling to derive without suspended solids",
         [](sedtrace::ProjectData& p) {
             p.SettlingVelocity = 0;
             p.SuspSolidsConcInH2O = 0;
         },
         "Error while calculating variable: Vs\r\n\r\n11: Division by zero"},
        {"settling to derive where the water column cannot derive the area",
         [](sedtrace::ProjectData& p) {
             p.SettlingVelocity = 0;
             p.WaterDepth = 0;
         },
         "Error while calculating variable: Vs\r\n\r\n11: Division by zero"},
        {"burial to derive under a porosity of 1",
         [](sedtrace::ProjectData& p) {
             p.BurialVelocity = 0;
             p.MixedSedPorosity = 1;
         },
         "Error while calculating variable: Vbu\r\n\r\n11: Division by zero"},
        {"0 / 0", [](sedtrace::ProjectData& p) { p.SettlingVelocity = p.BurialVelocity = p.SuspSolidsConcInH2O = 0; },
         "Error while calculating variable: Vs\r\n\r\n6: Overflow"},
        {"beyond a double", [](sedtrace::ProjectData& p) { p.MixedSedParticleDen = 1e300; },
         "Error while calculating variable: Vr\r\n\r\n6: Overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        water_body();
        velocities(2, 1e-5, 0);
        c.adjust(*pd);
        pd->CalcVelocityName = "Vr";
        pd->CalcSettlingVel = 0.25;
        pd->ProjectChanged = false;
        messages.shown.clear();
        EXPECT_EQ(sedtrace::solids_balance(*pd).kind, SolidsBalanceResult::kCalculationError);
        EXPECT_EQ(pd->CalcVelocityName, "");
        EXPECT_EQ(pd->CalcSettlingVel, 0);
        EXPECT_FALSE(pd->ProjectChanged);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, c.message);
        EXPECT_EQ(messages.shown[0].title, "SEDTRACE Calculation Error");
        EXPECT_EQ(messages.shown[0].style, unsigned{basic::OKOnly | basic::Exclamation});
    }
}

TEST_F(SolidsBalanceTest, OnTheUnattendedHostRunNothingIsShownAndAFailureGoesToTheRunLog) {
    test_support::TempDir dir;
    test_support::make_host_run(*pd, dir.path().string());
    pd->HostRun = true;
    ASSERT_TRUE(sedtrace::CreateErrorLog(*pd).ok());
    testing::internal::CaptureStderr();
    velocities(0, 0, 1);  // Invalid data: a notice
    sedtrace::solids_balance(*pd);
    velocities(2, 0, 0);
    pd->MixedSedPorosity = 1;
    sedtrace::solids_balance(*pd);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Invalid data"), std::string::npos);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(test_support::read_bytes(dir.file("Out.err")),
              "Sedtrace Error Log\r\n\r\n11: Division by zero while calculating variable: Vbu\r\n");

    // Editing a host project (the "/src" road) shows the boxes as anywhere else.
    pd->HostRun = false;
    sedtrace::solids_balance(*pd);
    EXPECT_EQ(messages.shown.size(), 1u);
}

}  // namespace
