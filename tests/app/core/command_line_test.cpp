#include "app/core/command_line.h"

#include <gtest/gtest.h>

namespace {

using sedtrace::StartRoad;

std::vector<std::string> cmd_args(const sedtrace::ProjectData& pd) {
    std::vector<std::string> args;
    for (long i = 0; i <= pd.CmdArgs.upper(); ++i) args.push_back(pd.CmdArgs(i));
    return args;
}

class CommandLineTest : public ::testing::Test {
protected:
    CommandLineTest() { pd.HostRun = pd.HostSource = pd.HostViewer = false; }
    sedtrace::ProjectData pd;
};

TEST_F(CommandLineTest, NoArgumentOrAnEmptyFirstOneGivesTheStartScreen) {
    EXPECT_EQ(sedtrace::read_command_line(pd, {}).road, StartRoad::kStartScreen);
    EXPECT_EQ(sedtrace::read_command_line(pd, {"", "/run", "x"}).road, StartRoad::kStartScreen);
    EXPECT_FALSE(pd.HostRun);
}

TEST_F(CommandLineTest, OneArgumentIsAProjectFileAlsoWithBlanksInIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"/data/lake.sdv", "/data/lake.sdv"},           {"/my data/lake one.sdv", "/my data/lake one.sdv"},
        {"\"/my data/lake.sdv\"", "/my data/lake.sdv"}, {"\"/my data/lake.sdv\" tail", "/my data/lake.sdv"},
        {"\"/unclosed/lake.sdv", "/unclosed/lake.sdv"},
    };
    for (const auto& [arg, file] : cases) {
        const sedtrace::StartRequest r = sedtrace::read_command_line(pd, {arg});
        EXPECT_EQ(r.road, StartRoad::kProjectFile) << arg;
        EXPECT_EQ(r.project_file, file) << arg;
    }
}

TEST_F(CommandLineTest, SwitchesSetTheirFlags) {
    struct Case {
        const char* first;
        bool run, source, viewer;
    };
    for (const Case& c :
         {Case{"/run", true, false, false}, Case{"/src", false, true, false}, Case{"/runsrc", true, true, false},
          Case{"/vwr", false, false, true}, Case{"/RUN", false, false, false}, Case{"base", false, false, false}}) {
        sedtrace::ProjectData fresh;
        EXPECT_EQ(sedtrace::read_command_line(fresh, {c.first, "a", "b"}).road, StartRoad::kHost) << c.first;
        EXPECT_EQ(fresh.HostRun, c.run) << c.first;
        EXPECT_EQ(fresh.HostSource, c.source) << c.first;
        EXPECT_EQ(fresh.HostViewer, c.viewer) << c.first;
    }
}

TEST_F(CommandLineTest, SwitchIsRemovedAndTheArgumentsMoveUp) {
    using V = std::vector<std::string>;
    const std::pair<V, V> cases[] = {
        // The places behind the moved arguments keep their texts.
        {{"/run", "in", "out", "c", "d", "MOD7"}, {"in", "out", "c", "d", "MOD7", "MOD7"}},
        // One empty argument is skipped before each copy...
        {{"/run", "in", "", "out"}, {"in", "out", "", "out", ""}},
        // ... so a run of two leaves the second in place.
        {{"/src", "in", "", "", "out"}, {"in", "", "out", "", "out"}},
        // A single argument serves as inputs and outputs alike.
        {{"/src", "base"}, {"base", "base", "", "", ""}},
        // Another first argument moves nothing.
        {{"in", "out"}, {"in", "out", "", "", ""}},
        // A skip past the last argument stops the copying.
        {{"/vwr", "a", ""}, {"a", "a", "", "", ""}},
    };
    for (const auto& [args, expected] : cases) {
        sedtrace::ProjectData fresh;
        sedtrace::read_command_line(fresh, args);
        EXPECT_EQ(cmd_args(fresh), expected) << args[1];
    }
}

TEST_F(CommandLineTest, UnattendedRoadsAreRunAndRunsrcWithArguments) {
    EXPECT_TRUE(sedtrace::is_unattended_run({"/run", "a"}));
    EXPECT_TRUE(sedtrace::is_unattended_run({"/runsrc", "a", "b"}));
    EXPECT_FALSE(sedtrace::is_unattended_run({"/run"}));  // one token: a project file of that name
    EXPECT_FALSE(sedtrace::is_unattended_run({"/src", "a"}));
    EXPECT_FALSE(sedtrace::is_unattended_run({}));
}

}  // namespace
