#include "app/core/command_line.h"

namespace sedtrace {
namespace {

constexpr long kHostArgCount = 5;

void set_cmd_args(ProjectData& pd, const std::vector<std::string>& tokens) {
    const long count = std::max<long>(static_cast<long>(tokens.size()), kHostArgCount);
    pd.CmdArgs.redim(count - 1);
    for (std::size_t i = 0; i < tokens.size(); ++i) pd.CmdArgs(static_cast<long>(i)) = tokens[i];
}

// Moves the tokens behind the switch up one place, skipping one empty token
// before each copy; the array keeps its length.
void remove_switch(std::vector<std::string>& tokens) {
    std::size_t write = 0;
    std::size_t read = 1;
    while (read < tokens.size()) {
        if (tokens[read].empty()) {
            ++read;
            if (read >= tokens.size()) break;
        }
        tokens[write++] = tokens[read++];
    }
}

std::string unquoted(const std::string& token) {
    if (token.empty() || token.front() != '"') return token;
    const std::size_t close = token.find('"', 1);
    return token.substr(1, close == std::string::npos ? std::string::npos : close - 1);
}

}  // namespace

StartRequest read_command_line(ProjectData& pd, const std::vector<std::string>& args) {
    std::vector<std::string> tokens = args;
    StartRequest request;
    if (tokens.empty() || tokens.front().empty()) {
        set_cmd_args(pd, tokens);
        return request;
    }
    if (tokens.size() == 1) {
        request.road = StartRoad::kProjectFile;
        request.project_file = unquoted(tokens.front());
        set_cmd_args(pd, tokens);
        return request;
    }
    request.road = StartRoad::kHost;
    const std::string& first = tokens.front();
    const bool is_switch = first == "/run" || first == "/src" || first == "/runsrc" || first == "/vwr";
    if (is_switch) {
        pd.HostRun = first == "/run" || first == "/runsrc";
        pd.HostSource = first == "/src" || first == "/runsrc";
        pd.HostViewer = first == "/vwr";
        remove_switch(tokens);
    }
    set_cmd_args(pd, tokens);
    return request;
}

bool is_unattended_run(const std::vector<std::string>& args) {
    return args.size() >= 2 && (args.front() == "/run" || args.front() == "/runsrc");
}

}  // namespace sedtrace
