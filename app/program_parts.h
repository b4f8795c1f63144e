// Puts the program together: registers every form by its name and connects
// the links of the parts built apart from the shell (program_links.h).
#pragma once

namespace sedtrace {

void register_program_parts();

}  // namespace sedtrace
