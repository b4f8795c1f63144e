// The profile readers (profile<i>.dat, pwprofile<i>.dat) on arbitrary bytes.
// The time count and the start index must stay within the arrays read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/core/engine_exchange/profile_files.h"
#include "app/core/project_data.h"
#include "platform/basic/input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::unique_ptr<sedtrace::ProjectData> pd = [] {
        auto p = std::make_unique<sedtrace::ProjectData>();
        sedtrace::InitProjectData(*p);
        p->DeepSedPorosity = 0.5;
        p->DeepSedParticleDen = 2.6;
        p->NumVarPor = 1;
        p->DeepSedPorosityZ(1) = 0.1;
        p->LDeepSedPorosity(1) = 0.6;
        return p;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    using sedtrace::ProfileKind;
    for (ProfileKind kind : {ProfileKind::kSediment, ProfileKind::kPorewater}) {
        const bool sediment = kind == ProfileKind::kSediment;
        int16_t& count = sediment ? pd->ProfileTimeCount(2) : pd->PwProfileTimeCount(2);
        int16_t& start = sediment ? pd->ProfileStartIndex(2) : pd->PwProfileStartIndex(2);
        count = start = 0;
        basic::InputFile counting = basic::InputFile::from_text(text);
        basic::InputFile reading = basic::InputFile::from_text(text);
        (void)sedtrace::read_profile(counting, reading, *pd, 2, kind);
        if (count < 0 || start < 0 || start > count) std::abort();
        if (count > 0 && count > pd->ProfileTime.upper2()) std::abort();
    }
    return 0;
}
