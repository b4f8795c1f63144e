#include "app/core/project_data.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "app/core/constituent_data.h"
#include "platform/basic/number_parse.h"

namespace sedtrace {

ProjectData& project_data() {
    static const std::unique_ptr<ProjectData> record = std::make_unique<ProjectData>();
    return *record;
}

namespace {

std::string& program_dir_override() {
    static std::string folder;
    return folder;
}

}  // namespace

std::string set_program_dir(std::string folder) {
    std::string previous = std::move(program_dir_override());
    program_dir_override() = std::move(folder);
    return previous;
}

std::string program_dir() {
    if (!program_dir_override().empty()) return program_dir_override();
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path(ec).string();
    return exe.parent_path().string();
}

void InitProjectData(ProjectData& pd) {
    pd.ProgramDir = program_dir();

    pd.OrganicCarbon = 0.2;
    pd.SedimentConc = 0.1;
    pd.PreferenceFactor = 0.01;
    pd.LipidContent = 0.15;

    for (int c = 1; c <= kMaxConstituents; ++c) reset_constituent(pd, c);

    pd.NumVarPor = 0;
    pd.NumVarFoc = 0;
    pd.NumVarSG = 0;

    pd.OperationMode = 1;
    pd.Version = kProgramVersion;
    pd.ModelParametersChanged = false;

    pd.ProjectFile.clear();
    pd.LayerFile.clear();
    pd.OutputFile.clear();
    pd.ProfileFileBase.clear();
    pd.PwProfileFileBase.clear();
    pd.AviFileName.clear();

    pd.ProjectChanged = true;
    pd.SteadyInflow = true;

    pd.WaterFluxSource.clear();
    pd.WaterFluxFile.clear();
    pd.AirFluxSource.clear();
    pd.AirFluxFile.clear();

    pd.NumContaminants = 0;
    pd.FlowThrough = 0;
    pd.CalcValue1 = 0;
    pd.WaterSurfaceArea = 0;
    pd.WaterDepth = 0;
    pd.L_contamSedDepth = 0;
    pd.Z_depthOfMixedLayer = 0;
    pd.MixedLyrSurfaceArea = 0;
    pd.SuspSolidsConcInH2O = 0;
    pd.CalcSettlingVel = 0;
    pd.SettlingVelocity = 0;
    pd.DeepSedPorosity = 0;
    pd.MixedSedPorosity = 0;
    pd.DeepSedParticleDen = 0;
    pd.BurialVelocity = 0;
    pd.ResusVelocity = 0;
    pd.WghtFracCarbonSolidsInH2O = 0;
    pd.WghtFracCarbonSolidsInMixed = 0;
    pd.WghtFracCarbonSolidsInSed = 0;
    pd.WindSpeed = 0;
    pd.Tau = 0;
    pd.MixedSedParticleDen = 0;

    pd.HkComment1 = "!REAL Variable. end time of run in years..0..uses analytic";
    pd.HkComment2 = "!INTEGER VARIABLE. number of time steps between writes";
    pd.HkComment3 = "!(2I8): sediment print freq and number of layers to print";
    pd.HkComment4 = "(E8.3,I8):Enhanced diffusion and depth in centimeters";
}

basic::Result<double> GetVersionNumber(const ProjectData& pd) {
    const std::string& v = pd.Version;
    const std::size_t first = v.find('.');
    const std::size_t second = first == std::string::npos ? std::string::npos : v.find('.', first + 1);
    return basic::parse_number(second == std::string::npos ? v : v.substr(0, second));
}

}  // namespace sedtrace
