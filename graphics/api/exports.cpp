// The exported functions: each passes its arguments unchanged to its one
// operation and returns that operation's result unchanged.
#include "graphics/api/operations.h"

#define TL_EXPORT(ret, name, n, types)                                                             \
    extern "C" __attribute__((visibility("default"))) ret TL_SYMBOL(name, n)(TL_DECL_LIST types) { \
        return tl::TL_OPERATION(name)(TL_ARG_LIST types);                                          \
    }
#define TL_PLANNED(ret, name, n, types)
#include "graphics/api/tl_exports.def"
#undef TL_EXPORT
#undef TL_PLANNED
