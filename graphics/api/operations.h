// Declarations of the internal operation behind every export that exists.
#pragma once

#include <cstdint>

#include "graphics/api/export_macros.h"

namespace tl {

#define TL_EXPORT(ret, name, n, types) ret TL_OPERATION(name)(TL_DECL_LIST types);
#define TL_PLANNED(ret, name, n, types)
#include "graphics/api/tl_exports.def"
#undef TL_EXPORT
#undef TL_PLANNED

}  // namespace tl
