#include "app/host/host_sources.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/basic/run_error.h"

namespace {

int error_of(const std::function<void()>& body) { return basic::run_guarded(body).number(); }

TEST(HostSourcesTest, CollectionsHoldTheirElementsByPositionAndKey) {
    sedtrace::ato sources;
    sources.Add("ATO1", "first");
    sources.Add("ATO2");
    sources.Add("ATO3", "third");
    EXPECT_EQ(sources.Count(), 3);
    EXPECT_EQ(sources.Item(2).ID(), "ATO2");
    EXPECT_EQ(sources.Item("THIRD").ID(), "ATO3");  // keys ignore letter case
    sources.Remove("first");
    std::vector<std::string> ids;
    for (const sedtrace::srcATO& s : sources) ids.push_back(s.ID());
    EXPECT_EQ(ids, (std::vector<std::string>{"ATO2", "ATO3"}));

    EXPECT_EQ(error_of([&] { sources.Add("X", "third"); }), basic::kKeyAlreadyAssociated);
    EXPECT_EQ(error_of([&] { (void)sources.Item(3); }), basic::kSubscriptOutOfRange);
    EXPECT_EQ(error_of([&] { (void)sources.Item("first"); }), basic::kInvalidProcedureCall);
    EXPECT_EQ(error_of([&] { sources.Remove(0); }), basic::kSubscriptOutOfRange);
    EXPECT_EQ(error_of([&] { sources.Remove("nothing"); }), basic::kInvalidProcedureCall);
    EXPECT_EQ(sources.Count(), 2);
}

TEST(HostSourcesTest, WaterFluxSourcesShareTheirModuleList) {
    auto shared = std::make_shared<sedtrace::modules>();
    shared->Add("MOD1", "m1");
    sedtrace::wff sources;
    sedtrace::srcWFF& first = sources.Add("WFF1", shared, "w1");
    EXPECT_EQ(&first.modules(), shared.get());
    first.modules().Add("MOD2");
    EXPECT_EQ(shared->Count(), 2);

    // A source given no list makes an empty one when it is first asked for.
    sedtrace::srcWFF& second = sources.Add("WFF2", nullptr);
    EXPECT_EQ(second.modules().Count(), 0);
    EXPECT_EQ(sources.Item("W1").modules().Item("m1").ID(), "MOD1");

    sedtrace::ato_modules receivers;
    EXPECT_EQ(receivers.Add("R1").ID(), "R1");
}

}  // namespace
