// A host run for the host files' entry points: inputs under the temporary
// folder's "in", outputs and the run log under its "out", module SED7. A
// failure is logged and ends the program; logged_end observes both.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/core/end_program.h"
#include "app/core/project_data.h"
#include "app/core/references/reference_store.h"
#include "app/core/run_log.h"
#include "tests/support/message_recorder.h"
#include "tests/support/sample_projects.h"
#include "tests/support/temp_dir.h"

namespace host_test {

// A loading series as its points, for comparing.
struct Point {
    double time, flux;
    bool operator==(const Point&) const = default;
};
inline std::vector<Point> points(const sedtrace::FluxSeries& series) {
    std::vector<Point> list;
    for (int j = 0; j < series.Count(); ++j) list.push_back({series.Time(j), series.Flux(j)});
    return list;
}
inline void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.time << ", " << p.flux << ")"; }

class HostModeTest : public testing::Test {
protected:
    struct ProgramEnded {};

    void SetUp() override {
        pd->FrameworkMode = true;
        pd->CmdArgs.redim(4);
        pd->CmdArgs(0) = dir.file("in");
        pd->CmdArgs(1) = dir.file("out");
        pd->CmdArgs(4) = "SED7";
        ASSERT_TRUE(sedtrace::CreateErrorLog(*pd).ok());
    }

    // Runs body and returns the run log's lines after the header when it
    // ended the program, or "returned".
    template <class F>
    std::string logged_end(F&& body) {
        sedtrace::ScopedEndProgramHook hook([] { throw ProgramEnded{}; });
        try {
            body();
        } catch (const ProgramEnded&) {
            const std::string log = test_support::read_bytes(pd->CmdArgs(1) + ".err");
            return log.substr(std::min(log.size(), std::string("Sedtrace Error Log\r\n\r\n").size()));
        }
        return "returned";
    }

    test_support::ReferenceStoreReset references;
    test_support::MessageRecorder messages;
    test_support::TempDir dir;
    std::unique_ptr<sedtrace::ProjectData> pd = test_support::new_project();
};

}  // namespace host_test
