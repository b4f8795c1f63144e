// The host's water-flux reader (.wff) on arbitrary bytes, for a source and
// module the file may or may not name. Besides not crashing: every series
// it leaves has a time and a flux at each of its points.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/core/project_data.h"
#include "app/host/wff_file.h"
#include "platform/basic/run_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::unique_ptr<sedtrace::ProjectData> pd = [] {
        auto p = std::make_unique<sedtrace::ProjectData>();
        sedtrace::InitProjectData(*p);
        p->NumContaminants = 2;
        p->ChemCASID(1) = "91-20-3";
        p->ChemCASID(2) = "85-01-8";
        return p;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)sedtrace::read_wff_text(*pd, text, "RIV3", "SED7");
    for (int c = 1; c <= 2; ++c) {
        const sedtrace::WaterFluxData& series = pd->WaterFlux(c);
        if (series.Count() < 0) std::abort();
        const basic::Status readable = basic::run_guarded([&] {
            for (int j = 0; j < series.Count(); ++j) (void)(series.Time(j) + series.Flux(j));
        });
        if (!readable) std::abort();
    }
    return 0;
}
