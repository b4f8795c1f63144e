// The compound database reader (sedtrace.dbi) on arbitrary bytes; what it
// read is written out again as record lines, which must keep their columns.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/core/compound_database.h"
#include "app/core/project_data.h"
#include "platform/basic/input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::unique_ptr<sedtrace::ProjectData> pd = std::make_unique<sedtrace::ProjectData>();
    basic::InputFile in = basic::InputFile::from_text(std::string(reinterpret_cast<const char*>(data), size));
    (void)sedtrace::read_compound_records(in, *pd);
    if (pd->CompoundCount < 0 || pd->CompoundCount > sedtrace::kMaxCompounds) std::abort();
    for (int c = 1; c <= pd->CompoundCount; ++c)
        if (sedtrace::compound_record_line(*pd, c).size() != 140) std::abort();
    return 0;
}
