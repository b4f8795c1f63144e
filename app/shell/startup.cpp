#include "app/shell/startup.h"

#include <cstdio>

#include "app/shell/CommDlg.h"
#include "app/core/engine_exchange/bundle_files.h"
#include "app/core/command_line.h"
#include "app/core/derived_names.h"
#include "app/core/end_program.h"
#include "app/core/engine_driver.h"
#include "app/core/partition.h"
#include "app/core/project_file.h"
#include "app/core/references/reference_file.h"
#include "app/core/run_log.h"
#include "app/host/ato_file.h"
#include "app/host/gid_file.h"
#include "app/host/result_files.h"
#include "app/host/wff_file.h"
#include "platform/ui/form_registry.h"

namespace sedtrace {
namespace {

// Shows the page a road ends on; without it there is nothing to show.
void show_or_end(ProjectData& pd, const char* page) {
    if (!ui::show_form(page)) EndProgram(pd);
}

void project_file_road(ProjectData& pd, const std::string& file) {
    pd.ProjectFile = file;
    pd.LayerFile = derived_file_name(pd.ProjectFile, "lyr");
    pd.ProjectChanged = false;
    pd.AviFileName = derived_file_name(pd.ProjectFile, "avi");
    if (ReadProjectFile(pd, false).ok())
        show_or_end(pd, "KtWzCont");
    else
        show_or_end(pd, "frmMain");
}

// Files an earlier run handed the host; none may pass for this run's.
void remove_host_results(const ProjectData& pd) {
    if (pd.CmdArgs(1).empty()) return;
    for (const char* extension : {".wcf", ".scf", ".wff"}) std::remove((pd.CmdArgs(1) + extension).c_str());
}

void unattended_run(ProjectData& pd) {
    // The system's derived values come with the run (RunPELIX).
    if (!pd.WaterFluxSource.empty()) {
        ReadWffFile(pd, pd.CmdArgs(0), pd.WaterFluxSource);
        pd.WaterFluxFile = pd.CmdArgs(0) + ".wfx";
    }
    if (!pd.AirFluxSource.empty()) {
        ReadAtoFile(pd, pd.CmdArgs(0), pd.AirFluxSource);
        pd.AirFluxFile = pd.CmdArgs(0) + ".afx";
    }
    // A failed run is in the run log; the host gets no results of it.
    if (RunPELIX(pd)) {
        WriteWcfFile(pd);
        WriteScfFile(pd);
        WriteWffFile(pd);
    }
    EndProgram(pd);
}

void viewer_road(ProjectData& pd) {
    // The bundle's names keep the case of the host's path: file names are case-sensitive here.
    pd.OutputFile = host_output_file_name(pd).value_or("");  // CmdArgs is padded to five elements
    pd.ProfileFileBase = profile_file_base(pd.OutputFile);
    pd.PwProfileFileBase = pd.ProfileFileBase;
    pd.ProjectFile = input_copy_name(pd.OutputFile);
    ReadProjectFile(pd, false);  // reports its own failure; the run page shows what there is
    pd.AviFileName = derived_file_name(pd.OutputFile, "avi");
    pd.ReturnForm = "frmMain";
    pd.OperationMode = 3;
    RecalculateAll(pd);
    show_or_end(pd, "KtWzRun");
}

void host_road(ProjectData& pd) {
    if (!CreateErrorLog(pd).ok())
        std::fprintf(stderr, "sedtrace: the run log %s.err cannot be written\n", pd.CmdArgs(1).c_str());
    pd.FrameworkMode = true;
    pd.SteadyInflow = pd.HostSource;
    if (pd.HostRun) remove_host_results(pd);

    const int16_t complete = ReadGidFile(pd, pd.CmdArgs(0));
    const int16_t references = ReadRefFile(pd) ? -1 : 0;
    const int start = complete + (pd.HostRun ? 0 : references);
    if (start == -1) {
        // The host is told why the program ended; "/run" goes on without the records.
        AppendErrorLog(pd, 0, "Global input data incomplete.");
        EndProgram(pd);
    }
    pd.HostStartFlag = start != 1;

    if (pd.HostRun)
        unattended_run(pd);
    else if (!pd.HostViewer)
        show_or_end(pd, "KtWzEd1");
    else
        viewer_road(pd);
}

}  // namespace

void Main(const std::vector<std::string>& args) {
    ProjectData& pd = project_data();
    InitProjectData(pd);
    ui::load_form(CommDlg::kFormName);
    const StartRequest request = read_command_line(pd, args);
    switch (request.road) {
        case StartRoad::kStartScreen: show_or_end(pd, "frmMain"); break;
        case StartRoad::kProjectFile: project_file_road(pd, request.project_file); break;
        case StartRoad::kHost: host_road(pd); break;
    }
}

}  // namespace sedtrace
