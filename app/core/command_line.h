// The program's arguments and the road they choose at start-up.
//
// The tokens are the program's arguments as the system hands them over, so
// a path with blanks is one token. No argument, or an empty first one: the
// start screen. One: a project file (when it begins with a double quote,
// the text up to the next one). Two or more: host mode, where a first token
// "/run", "/src", "/runsrc" or "/vwr" sets its flags and is removed:
//
//   "/run" A "" B   ->  CmdArgs = A, B, "", B, ""
//
// (the tokens move up one place, an empty token before each is skipped, the
// places behind keep their texts). CmdArgs always has at least five
// elements: 0 inputs base path, 1 outputs base path, 4 component id.
#pragma once

#include <string>
#include <vector>

#include "app/core/project_data.h"

namespace sedtrace {

enum class StartRoad { kStartScreen, kProjectFile, kHost };

struct StartRequest {
    StartRoad road = StartRoad::kStartScreen;
    std::string project_file;  // the project-file road's file
};

// Sets CmdArgs and HostRun, HostSource, HostViewer from the arguments.
StartRequest read_command_line(ProjectData& pd, const std::vector<std::string>& args);

// True for the roads that run without a user ("/run", "/runsrc").
bool is_unattended_run(const std::vector<std::string>& args);

}  // namespace sedtrace
