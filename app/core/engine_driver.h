// The engine driver: for each constituent the engine's inputs written to
// their own files in the program folder (the project's file names are never
// touched), the engine started there and waited for, its status read and
// its outputs moved to per-constituent names in the project's folder; in
// host mode the output bundle written after a complete run.
//
//   program folder                          project folder
//   hk.dat       once a run                 model<i>.dat     <- model.dat
//   input.sdx    constituent i's values     profile<i>.dat   <- profile.dat
//   layer.lyr    its layer file             pwprofile<i>.dat <- pwprofile.dat
//   input.afx    its loading series         sedcon<i>.out    <- sedcon.out
//   input.wfx      (time-varying inflow)
//   model.inp    the list the engine reads
//   status.out   "Model completed successfully" as its last line
//
// Before the loop the results of an earlier run are deleted, the program
// folder's and every constituent's, so that a failed run never leaves them
// beside this run's, and the system's derived velocity is brought up to date.
#pragma once

#include <functional>

#include "app/core/project_data.h"

namespace sedtrace {

struct EngineWait {
    // Called about every 50 ms while the engine runs, so that the window
    // keeps being painted; it must take no input, so that only one engine
    // runs at a time.
    std::function<void()> keep_painted;
    // After every interval ask whether to wait longer (No ends the engine);
    // the unattended host run waits without asking.
    bool ask_to_wait_longer = true;
};

// Runs every constituent; true when each run succeeded. Interactively a run
// without the success line shows "Model execution failed." and stops, and
// any other failure (an input that cannot be written, the engine missing, an
// output that cannot be moved) stops with a message of its number and
// description (the writers show their own). In host mode (FrameworkMode) the
// failed run appends "0: Model execution failed." to the run log and ends the
// program; other failures are appended as "<number>: <description>" and end
// the run; after a complete run the output bundle CmdArgs(0)_CmdArgs(4).sdo
// is written with its profile copies (moved), input copy and marker.
bool run_engine(ProjectData& pd, const EngineWait& wait);

// The host's unattended run ("/run", "/runsrc"): run_engine without asking;
// true when every constituent ran, so that the host's result files are
// written only from this run's results.
bool RunPELIX(ProjectData& pd);

// Seconds between the questions whether to wait longer: 30. Only tests
// shorten it. Returns the previous value.
double set_engine_question_interval(double seconds);

// The question and its title.
inline constexpr const char* kEngineTimeoutQuestion =
    "The model has not completed in 30 seconds. Do you wish to wait longer?";
inline constexpr const char* kEngineTimeoutTitle = "Model Execution Timeout";

}  // namespace sedtrace
