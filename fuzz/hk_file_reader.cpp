// The run-parameter reader (hk.dat) on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/core/engine_exchange/hk_file.h"
#include "app/core/project_data.h"
#include "platform/basic/input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::unique_ptr<sedtrace::ProjectData> pd = std::make_unique<sedtrace::ProjectData>();
    basic::InputFile in = basic::InputFile::from_text(std::string(reinterpret_cast<const char*>(data), size));
    (void)sedtrace::read_hk(in, *pd);
    return 0;
}
