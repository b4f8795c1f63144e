// The result reader (model<i>.dat) on arbitrary bytes, as a run's file and as
// a copy split from a bundle. The row count must stay within 0..15,000.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/core/engine_exchange/model_output.h"
#include "app/core/project_data.h"
#include "platform/basic/input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::unique_ptr<sedtrace::ProjectData> pd = [] {
        auto p = std::make_unique<sedtrace::ProjectData>();
        sedtrace::InitProjectData(*p);
        p->MixedSedPorosity = 0.5;
        p->MixedSedParticleDen = 2.5;
        return p;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (int16_t mode : {0, 3}) {
        pd->OperationMode = mode;
        basic::InputFile in = basic::InputFile::from_text(text);
        (void)sedtrace::read_model_output(in, *pd, 20);
        if (pd->ResultCount(20) < 0 || pd->ResultCount(20) > sedtrace::kMaxResults) std::abort();
    }
    return 0;
}
