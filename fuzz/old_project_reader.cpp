// The old project layout reader (.sdx) on arbitrary bytes, reading and
// skipping constituents. The constituent count must stay within 0..20.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/core/old_project_file.h"
#include "app/core/project_data.h"
#include "platform/basic/input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::unique_ptr<sedtrace::ProjectData> pd = std::make_unique<sedtrace::ProjectData>();
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (bool skip : {false, true}) {
        sedtrace::InitProjectData(*pd);
        pd->NumContaminants = 2;
        basic::InputFile in = basic::InputFile::from_text(text);
        (void)sedtrace::read_old_project(in, *pd, skip);
        if (pd->NumContaminants < 0 || pd->NumContaminants > 20) std::abort();
        if (skip && pd->NumContaminants != 2) std::abort();
    }
    return 0;
}
