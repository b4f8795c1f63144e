#include "app/core/checked_array.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using sedtrace::Array1;
using sedtrace::Array2;
using sedtrace::DynArray;
using sedtrace::DynArray2;
using sedtrace::DynArray3;

int error_of(const std::function<void()>& body) { return basic::run_guarded(body).number(); }

TEST(CheckedArray, FixedArraysAreOneBasedAndCheckEverySubscript) {
    Array1<double, 20> a;
    Array2<double, 20, 21> b;
    a(1) = 1.5;
    a(20) = 2.5;
    b(20, 21) = 3.5;
    EXPECT_EQ(a(1), 1.5);
    EXPECT_EQ(a(20), 2.5);
    EXPECT_EQ(b(20, 21), 3.5);
    EXPECT_EQ(b(1, 1), 0.0);
    const struct {
        const char* what;
        std::function<void()> access;
    } outside[] = {
        {"a(0)", [&] { a(0) = 1; }},        {"a(21)", [&] { (void)a(21); }},      {"a(-1)", [&] { (void)a(-1); }},
        {"b(0,1)", [&] { (void)b(0, 1); }}, {"b(21,1)", [&] { (void)b(21, 1); }}, {"b(1,22)", [&] { (void)b(1, 22); }},
        {"b(1,0)", [&] { (void)b(1, 0); }},
    };
    for (const auto& o : outside) EXPECT_EQ(error_of(o.access), basic::kSubscriptOutOfRange) << o.what;
}

TEST(CheckedArray, DynamicArraysAreZeroBasedAndRedimensioned) {
    DynArray<std::string> args;
    EXPECT_EQ(args.upper(), -1);
    EXPECT_EQ(error_of([&] { (void)args(0); }), basic::kSubscriptOutOfRange);
    args.redim(4);
    args(4) = "MOD7";
    args.redim_preserve(6);
    EXPECT_EQ(args(4), "MOD7");
    EXPECT_EQ(args(6), "");
    EXPECT_EQ(error_of([&] { (void)args(7); }), basic::kSubscriptOutOfRange);
    args.redim(2);
    EXPECT_EQ(args(0), "");
    EXPECT_EQ(error_of([&] { args.redim(-2); }), basic::kSubscriptOutOfRange);

    DynArray3<double> conc;
    conc.redim(2, 3, 11);
    conc(2, 3, 11) = 7;
    EXPECT_EQ(conc(2, 3, 11), 7);
    EXPECT_EQ(error_of([&] { (void)conc(3, 0, 0); }), basic::kSubscriptOutOfRange);
    EXPECT_EQ(error_of([&] { (void)conc(0, 4, 0); }), basic::kSubscriptOutOfRange);
    EXPECT_EQ(error_of([&] { (void)conc(0, 0, 12); }), basic::kSubscriptOutOfRange);
    // A re-dimension discards what the array held.
    conc.redim(2, 3, 11);
    EXPECT_EQ(conc(2, 3, 11), 0);

    DynArray2<double> times;
    times.redim(20, 100);
    times(20, 100) = 1;
    EXPECT_EQ(error_of([&] { (void)times(21, 0); }), basic::kSubscriptOutOfRange);
}

TEST(CheckedArray, AnOversizedRedimFailsWithoutAllocating) {
    DynArray3<double> conc;
    conc.redim(1, 1, 1);
    conc(1, 1, 1) = 5;
    EXPECT_EQ(error_of([&] { conc.redim(20, 100000, 100000); }), basic::kOutOfMemory);
    EXPECT_EQ(error_of([&] { conc.redim(20, 2000000000, 2000000000); }), basic::kOutOfMemory);
    EXPECT_EQ(conc(1, 1, 1), 5);  // unchanged by the refused redim
}

}  // namespace
