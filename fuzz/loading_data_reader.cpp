// The loading-data file reader on arbitrary bytes: never a crash, and the
// rows it gives go into a series and come back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/core/loading_data.h"
#include "platform/basic/input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    basic::InputFile in = basic::InputFile::from_text(std::string(reinterpret_cast<const char*>(data), size));
    const sedtrace::LoadingBlock block = sedtrace::read_loading_block(in, "BENZENE");
    if (block.rows.size() > 32767 || sedtrace::first_incomplete_row(block.rows)) std::abort();
    sedtrace::FluxSeries series;
    sedtrace::store_series_rows(series, block.rows);
    if (sedtrace::series_rows(series) != block.rows) std::abort();
    return 0;
}
