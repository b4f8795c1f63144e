// The host's air-deposition reader (.ato) on arbitrary bytes, and the same
// bytes as the global input data the source's location is read from.
// Besides not crashing: every series it leaves has a time and a flux at
// each of its points.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/core/project_data.h"
#include "app/host/ato_file.h"
#include "platform/basic/run_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::unique_ptr<sedtrace::ProjectData> pd = [] {
        auto p = std::make_unique<sedtrace::ProjectData>();
        sedtrace::InitProjectData(*p);
        p->NumContaminants = 3;
        p->ChemCASID(1) = "91-20-3";
        p->ChemCASID(2) = "85-01-8";
        p->ChemCASID(3) = "120-12-7";
        p->RivX = 100;
        p->RivY = 50;
        p->RivXFar = 200;
        p->RivYFar = -50;
        return p;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)sedtrace::read_ato_text(*pd, text, "AIR1");
    (void)sedtrace::read_module_location(text, "AIR1");
    for (int c = 1; c <= 3; ++c) {
        const sedtrace::AirFluxData& series = pd->AirFlux(c);
        if (series.Count() < 0) std::abort();
        const basic::Status readable = basic::run_guarded([&] {
            for (int j = 0; j < series.Count(); ++j) (void)(series.Time(j) + series.Flux(j));
        });
        if (!readable) std::abort();
    }
    return 0;
}
