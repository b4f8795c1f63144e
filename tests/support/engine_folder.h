// A program folder of its own for a test that runs the engine: a temporary
// folder holding the real engine (a link to the build's sdvmodel) or a
// stand-in shell script, so that runs never touch the build's program
// folder and tests run side by side.
//
//   test_support::EngineFolder program;
//   program.install_script("echo 'Model failed: test' > status.out");
//   pd.ProgramDir = program.path();
//
// A road that resets the project (Main) takes the folder as the program's
// own while the folder's use_as_program_folder() lasts.
//
// A script runs in the program folder (the engine's working folder); it
// finds the real engine as "$ENGINE".
#pragma once

#include <filesystem>
#include <string>

#include "app/core/project_data.h"
#include "tests/support/temp_dir.h"

namespace test_support {

class EngineFolder {
public:
    static std::string real_engine() { return std::string(SEDTRACE_BIN_DIR) + "/sdvmodel"; }

    std::string path() const { return m_dir.path().string(); }
    std::string file(const std::string& name) const { return m_dir.file(name); }

    void install_real_engine() {
        remove_engine();
        std::filesystem::create_symlink(real_engine(), m_dir.path() / "sdvmodel");
    }
    // What else the program keeps in its folder: copies of the compound
    // database and the default hk.dat (the pages may write them), and the
    // help pages.
    void install_program_files() {
        namespace fs = std::filesystem;
        const fs::path bin = SEDTRACE_BIN_DIR;
        for (const char* name : {"sedtrace.dbi", "hk.dat"})
            fs::copy_file(bin / name, m_dir.path() / name, fs::copy_options::overwrite_existing);
        std::error_code ec;
        fs::create_directory_symlink(bin / "help", m_dir.path() / "help", ec);
    }
    void install_script(const std::string& body) {
        remove_engine();
        const std::string script = "#!/bin/sh\nENGINE='" + real_engine() + "'\n" + body + "\n";
        write_bytes(file("sdvmodel"), script);
        std::filesystem::permissions(m_dir.path() / "sdvmodel", std::filesystem::perms::owner_all);
    }

    // The program's folder for every reset of the project, until this folder goes.
    void use_as_program_folder() {
        sedtrace::set_program_dir(path());
        m_program_folder = true;
    }
    ~EngineFolder() {
        if (m_program_folder) sedtrace::set_program_dir("");
    }
    EngineFolder() = default;
    EngineFolder(const EngineFolder&) = delete;
    EngineFolder& operator=(const EngineFolder&) = delete;

private:
    void remove_engine() {
        std::error_code ec;
        std::filesystem::remove(m_dir.path() / "sdvmodel", ec);
    }
    TempDir m_dir;
    bool m_program_folder = false;
};

}  // namespace test_support
