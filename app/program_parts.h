// Puts the program together: registers every form by its name, so that the
// roads and pages find each other by name. The one place that sees every page.
#pragma once

namespace sedtrace {

void register_program_parts();

}  // namespace sedtrace
