// The project file reader (.sdv) on arbitrary bytes, in a normal read and
// in an import. Whatever the input, the reader must return a status, keep
// every count within its array and leave the constituent count in 0..20
// (an import: unchanged).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/core/project_data.h"
#include "app/core/project_file.h"
#include "app/core/references/reference_store.h"
#include "platform/basic/input_file.h"
#include "platform/basic/msgbox.h"

namespace {

sedtrace::ProjectData& fuzz_project() {
    static const std::unique_ptr<sedtrace::ProjectData> pd = [] {
        basic::set_msgbox_handler(
            [](const std::string&, unsigned style, const std::string&) { return basic::msgbox_default_answer(style); });
        return std::make_unique<sedtrace::ProjectData>();
    }();
    return *pd;
}

void check_counts(const sedtrace::ProjectData& pd) {
    if (pd.NumVarPor < 0 || pd.NumVarPor > 21 || pd.NumVarFoc < 0 || pd.NumVarFoc > 21 || pd.NumVarSG < 0 ||
        pd.NumVarSG > 21) {
        std::abort();
    }
    for (int c = 1; c <= 20; ++c) {
        if (pd.NumVarIC(c) < 0 || pd.NumVarIC(c) > 21) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    sedtrace::ProjectData& pd = fuzz_project();
    for (bool importMode : {false, true}) {
        sedtrace::InitProjectData(pd);
        sedtrace::ProjectRefs().Clear();
        sedtrace::ProjectFields().Clear();
        pd.NumContaminants = 3;
        basic::InputFile in = basic::InputFile::from_text(text);
        (void)sedtrace::read_project(in, pd, importMode);
        if (pd.NumContaminants < 0 || pd.NumContaminants > 20) std::abort();
        if (importMode && pd.NumContaminants != 3) std::abort();
        check_counts(pd);
    }
    return 0;
}
