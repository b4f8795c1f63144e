// The host's concentration files written after an unattended run: surface
// water (.wcf) and sediment (.scf), under CmdArgs(1).
#pragma once

#include "app/core/project_data.h"

namespace sedtrace {

void WriteWcfFile(ProjectData& pd);
void WriteScfFile(ProjectData& pd);

}  // namespace sedtrace
