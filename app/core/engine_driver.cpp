#include "app/core/engine_driver.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>

#include "app/core/end_program.h"
#include "app/core/engine_exchange/bundle_files.h"
#include "app/core/engine_exchange/hk_file.h"
#include "app/core/engine_exchange/loading_files.h"
#include "app/core/engine_exchange/model_inp_file.h"
#include "app/core/engine_exchange/model_output.h"
#include "app/core/engine_exchange/output_bundle.h"
#include "app/core/engine_exchange/project_folder.h"
#include "app/core/layer_file.h"
#include "app/core/old_project_file.h"
#include "app/core/run_log.h"
#include "app/core/solids_balance.h"
#include "platform/basic/input_file.h"
#include "platform/basic/msgbox.h"
#include "platform/basic/output_file.h"
#include "platform/win/process.h"

namespace sedtrace {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kSuccessPhrase = "Model completed successfully";
constexpr const char* kEngineFailed = "Model execution failed.";
constexpr win::DWORD kPaintIntervalMs = 50;

double g_question_seconds = 30;

// An engine output and the per-constituent name it is moved to.
struct Output {
    const char* engine_file;
    const char* stem;
    const char* extension;
};
constexpr Output kOutputs[] = {
    {"model.dat", "model", ".dat"},
    {"profile.dat", "profile", ".dat"},
    {"pwprofile.dat", "pwprofile", ".dat"},
    {"sedcon.out", "sedcon", ".out"},
};

std::string result_file(const ProjectData& pd, const Output& output, int i) {
    return project_folder(pd) + output.stem + std::to_string(i) + output.extension;
}

void remove_if_present(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

int error_number(int system_error) {
    switch (system_error) {
        case ENOENT:
        case ENOTDIR: return basic::kFileNotFound;
        case EACCES:
        case EPERM: return basic::kPermissionDenied;
        default: return basic::kPathFileAccessError;
    }
}

// A rename; across file systems a copy that replaces the target whole.
basic::Status move_file(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) return {};
    if (ec != std::errc::cross_device_link) return basic::Status::failure(error_number(ec.value()));
    return basic::run_guarded([&] {
        const basic::InputFile in(from);
        const basic::Status copied = basic::write_file_replacing(to, in.text());
        if (!copied) basic::raise_error(copied.error());
        if (std::remove(from.c_str()) != 0) basic::raise_error(basic::kPathFileAccessError);
    });
}

// Shows or logs a failure: in host mode the run log's line, otherwise a
// message box unless the failing writer has shown its own.
void report(const ProjectData& pd, const basic::Status& failure, bool shown) {
    if (pd.FrameworkMode)
        AppendErrorLog(pd, static_cast<int16_t>(failure.number()), failure.description());
    else if (!shown)
        basic::MsgBox(std::to_string(failure.number()) + ": " + failure.description(),
                      basic::OKOnly | basic::Exclamation);
}

basic::Status write_run_parameters(const ProjectData& pd) {
    const basic::ScratchFiles scratch;  // written anew before every run
    return WriteHkFile(pd);
}

// The engine's inputs of constituent i. A write that fails stops the run
// (the writer has said why): the engine would otherwise read the files of
// the constituent before.
basic::Status write_engine_inputs(ProjectData& pd, int16_t i, const EngineInputFiles& files) {
    const basic::ScratchFiles scratch;  // written anew before every start of the engine
    if (basic::Status st = write_old_format_input(pd, files.input, i); !st) return st;
    if (basic::Status st = write_layer_file(pd, files.layer, i); !st) return st;
    remove_if_present(program_file(pd, "status.out"));

    const std::string air = program_file(pd, "input.afx");
    const std::string water = program_file(pd, "input.wfx");
    // A loading file that cannot be written must not leave the one before.
    remove_if_present(air);
    remove_if_present(water);
    if (pd.AirFlux(i).Count() > 0) pd.AirFluxSource = "Internal";
    if ((pd.AirFlux(i).Count() > 0 && !pd.FrameworkMode) || (!pd.AirFluxSource.empty() && pd.FrameworkMode))
        write_loading_file(pd, i, &ProjectData::AirFlux, air);
    if (pd.WaterFlux(i).Count() > 0) pd.WaterFluxSource = "Internal";
    if ((pd.WaterFlux(i).Count() > 0 && !pd.FrameworkMode) || (!pd.WaterFluxSource.empty() && pd.FrameworkMode))
        write_loading_file(pd, i, &ProjectData::WaterFlux, water);

    return write_model_inp(pd, i, files, program_file(pd, "model.inp"));
}

class ProcessHandle {
public:
    explicit ProcessHandle(win::HANDLE h) : m_handle(h) {}
    ~ProcessHandle() {
        if (m_handle != 0) win::CloseHandle(m_handle);
    }
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;
    win::HANDLE get() const { return m_handle; }

private:
    win::HANDLE m_handle;
};

// Starts the engine in the program folder and waits until it ends, or until
// the user declines to wait longer and it is terminated.
basic::Status run_engine_process(const ProjectData& pd, const EngineWait& wait) {
    int system_error = 0;
    const ProcessHandle engine(win::StartProcess(program_file(pd, "sdvmodel"), pd.ProgramDir, &system_error));
    if (engine.get() == 0) return basic::Status::failure(error_number(system_error));

    const auto interval =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(g_question_seconds));
    auto ask_at = Clock::now() + interval;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(ask_at - Clock::now()).count();
        const auto slice = static_cast<win::DWORD>(std::clamp<long long>(left, 0, kPaintIntervalMs));
        const win::DWORD waited = win::WaitForSingleObject(engine.get(), slice);
        if (waited == win::WAIT_OBJECT_0) return {};
        if (waited == win::WAIT_FAILED) return basic::Status::failure(basic::kPathFileAccessError);
        if (wait.keep_painted) wait.keep_painted();
        if (Clock::now() < ask_at) continue;
        if (!wait.ask_to_wait_longer ||
            basic::MsgBox(kEngineTimeoutQuestion, basic::YesNo, kEngineTimeoutTitle) == basic::MsgBoxAnswer::Yes) {
            ask_at = Clock::now() + interval;
            continue;
        }
        // Ended meanwhile: nothing to say, the status file tells the outcome.
        if (win::TerminateProcess(engine.get(), 0))
            basic::MsgBox("The model process has been terminated.", basic::OKOnly | basic::Information,
                          kEngineTimeoutTitle);
        return {};
    }
}

bool engine_succeeded(const ProjectData& pd) {
    bool succeeded = false;
    (void)basic::run_guarded([&] {
        const basic::InputFile status(program_file(pd, "status.out"));
        succeeded = status.text().find(kSuccessPhrase) != std::string::npos;
    });
    return succeeded;
}

basic::Status move_outputs(const ProjectData& pd, int16_t i) {
    for (const Output& output : kOutputs) {
        const std::string target = result_file(pd, output, i);
        remove_if_present(target);
        if (basic::Status st = move_file(program_file(pd, output.engine_file), target); !st) return st;
    }
    return {};
}

void delete_earlier_results(const ProjectData& pd) {
    for (const Output& output : kOutputs) {
        remove_if_present(program_file(pd, output.engine_file));
        for (int i = 1; i <= pd.NumContaminants; ++i) remove_if_present(result_file(pd, output, i));
    }
}

// The host's output bundle of a complete run.
void write_host_bundle(ProjectData& pd) {
    const basic::Status st = basic::run_guarded([&] {
        const auto check = [](const basic::Status& s) {
            if (!s) basic::raise_error(s.error());
        };
        pd.OutputFile = host_output_file_name(pd).value();
        remove_if_present(pd.OutputFile);
        // Without a user: a result that cannot be read goes to the run log.
        for (int16_t i = 1; i <= pd.NumContaminants; ++i) check(read_model_output_unattended(pd, i));
        check(WriteOutputFile(pd));
        pd.ProfileFileBase = profile_file_base(pd.OutputFile);
        pd.PwProfileFileBase = pd.ProfileFileBase;
        check(copy_profiles_to_bundle(pd, project_folder(pd), pd.OutputFile, true));
        check(write_input_copy(pd, pd.OutputFile));
        check(write_bundle_marker(marker_file_name(pd).value()));
    });
    if (!st) report(pd, st, true);
}

}  // namespace

double set_engine_question_interval(double seconds) {
    const double previous = g_question_seconds;
    g_question_seconds = seconds;
    return previous;
}

bool run_engine(ProjectData& pd, const EngineWait& wait) {
    // Every road to the engine takes the velocity the solids balance derives.
    solids_balance(pd);
    delete_earlier_results(pd);
    if (basic::Status st = write_run_parameters(pd); !st) {
        report(pd, st, true);
        return false;
    }
    const EngineInputFiles files = engine_input_files(pd);
    for (int16_t i = 1; i <= pd.NumContaminants; ++i) {
        if (basic::Status st = write_engine_inputs(pd, i, files); !st) {
            report(pd, st, true);
            return false;
        }
        if (basic::Status st = run_engine_process(pd, wait); !st) {
            report(pd, st, false);
            return false;
        }
        if (!engine_succeeded(pd)) {
            if (pd.FrameworkMode) {
                AppendErrorLog(pd, 0, kEngineFailed);
                EndProgram(pd);
            }
            basic::MsgBox(kEngineFailed, basic::OKOnly | basic::Exclamation);
            return false;
        }
        if (basic::Status st = move_outputs(pd, i); !st) {
            report(pd, st, false);
            return false;
        }
    }
    if (pd.FrameworkMode) write_host_bundle(pd);
    return true;
}

bool RunPELIX(ProjectData& pd) { return run_engine(pd, EngineWait{{}, false}); }

}  // namespace sedtrace
