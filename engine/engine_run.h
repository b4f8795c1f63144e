// One run of the engine in a folder: read the inputs model.inp lists,
// simulate, write the results and status.out.
#pragma once

#include <filesystem>
#include <string>

#include "engine/simulation.h"

namespace sdv {

struct RunOutcome {
    int exit_code = 1;   // 0 on success
    std::string status;  // the text written to status.out
    std::filesystem::path status_path;
};

// Looks for model.inp (and hk.dat) in `folder`.  On any failure status.out
// says "Model failed: <reason>", the result files are removed and the exit
// code is 1.  status.out is written last, after every result file is closed.
RunOutcome run_engine(const std::filesystem::path& folder, const RunSettings& settings = RunSettings{});

}  // namespace sdv
