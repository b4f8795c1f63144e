#include "app/core/engine_exchange/loading_files.h"

#include "app/core/record_text.h"
#include "platform/basic/run_error.h"
#include "platform/basic/text_records.h"

namespace sedtrace {

void write_loading_records(basic::OutputFile& out, const ProjectData& pd, int16_t i, const FluxSeries& series) {
    const int16_t count = series.Count();
    // A quote or line break in a name would make the head record unreadable.
    out.print_line(basic::record_line({record_text(pd.ChemName(i)), record_text(pd.ChemCASID(i)), count}));
    for (long j = 0; j < count; ++j) out.print_line(basic::record_line({series.Time(j), series.Flux(j)}));
}

bool write_loading_file(const ProjectData& pd, int16_t i, LoadingSeries series, const std::string& path) {
    return basic::run_guarded([&] {
               const FluxSeries& points = (pd.*series)(i);
               basic::OutputFile out(path, basic::OutputFile::kReplace);
               write_loading_records(out, pd, i, points);
               out.close();
           })
        .ok();
}

}  // namespace sedtrace
