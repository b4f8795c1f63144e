// The layer file reader (.lyr) on arbitrary bytes, with and without the
// constituent's profile. Every profile count must stay within 0..21.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/core/layer_file.h"
#include "app/core/project_data.h"
#include "platform/basic/input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::unique_ptr<sedtrace::ProjectData> pd = std::make_unique<sedtrace::ProjectData>();
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (bool skip : {false, true}) {
        basic::InputFile in = basic::InputFile::from_text(text);
        (void)sedtrace::read_layer(in, *pd, skip);
        for (int16_t count : {pd->NumVarIC(1), pd->NumVarPor, pd->NumVarFoc, pd->NumVarSG}) {
            if (count < 0 || count > 21) std::abort();
        }
    }
    return 0;
}
