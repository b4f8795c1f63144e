// sdvmodel: the numerical engine.  The program starts it without arguments
// in the program folder; a folder may be given instead (tests, by hand).
#include <cstdio>
#include <filesystem>

#include "engine/engine_run.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: sdvmodel [folder]\n");
        return 1;
    }
    const std::filesystem::path folder = argc == 2 ? std::filesystem::path(argv[1]) : std::filesystem::path(".");
    return sdv::run_engine(folder).exit_code;
}
