// The reference companion file reader (.ref) on arbitrary bytes: the row
// scanner must stay inside each line, and every reference it adds must sit
// under the key of its own number.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/core/references/reference_file.h"
#include "app/core/references/reference_store.h"
#include "platform/basic/input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    sedtrace::refs store;
    basic::InputFile in = basic::InputFile::from_text(text);
    (void)sedtrace::read_ref_rows(in, store);
    for (const sedtrace::Reference& r : store) {
        if (store.Item(sedtrace::reference_key(r.num)) != &r) std::abort();
    }
    return 0;
}
