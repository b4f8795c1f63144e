// A fixture for tests of the program's pages: the program's forms
// registered, a fresh project with empty reference stores, the GUI
// harness, and an end of the program
// that a test can observe (EndProgram throws ProgramEnded).
#pragma once

#include <gtest/gtest.h>

#include "app/core/end_program.h"
#include "app/program_parts.h"
#include "app/core/project_data.h"
#include "tests/support/gui_harness.h"
#include "tests/support/sample_projects.h"

namespace shell_test {

struct ProgramEnded {};

class ShellTest : public ::testing::Test {
protected:
    ShellTest() {
        sedtrace::register_program_parts();
        sedtrace::InitProjectData(pd);
        pd.ProgramDir = SEDTRACE_BIN_DIR;
        pd.ProjectChanged = false;
        pd.FrameworkMode = pd.HostRun = pd.HostSource = pd.HostViewer = pd.HostStartFlag = false;
        pd.DisclaimerShown = 0;
        pd.DisclaimerUntil = 0;
        pd.DialogHook = 0;
        pd.CmdArgs.redim(-1);
    }

    sedtrace::ProjectData& pd = sedtrace::project_data();
    test_support::ReferenceStoreReset references;
    sedtrace::ScopedEndProgramHook end_hook{[] { throw ProgramEnded{}; }};
    test_support::GuiHarness gui;
};

}  // namespace shell_test
