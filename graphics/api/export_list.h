// The export list as data: name, ordinal, argument bytes and whether the export
// exists yet, with the compile-time check that every N matches its argument types.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "graphics/api/export_macros.h"

namespace tl::api {

struct ExportEntry {
    const char* name;  // decorated: "_TLvbinit@0"
    int arg_bytes;     // N
    bool exported;
};

// N of a signature: 8 bytes a double, 4 for every 32-bit integer, pointer or handle.
template <typename F>
struct ArgBytes;
template <typename R, typename... A>
struct ArgBytes<R(A...)> {
    static_assert(((std::is_same_v<A, double> || std::is_pointer_v<A> || (std::is_integral_v<A> && sizeof(A) == 4)) &&
                   ...),
                  "an export argument is a double, a pointer or a 32-bit integer");
    static constexpr int value = (0 + ... + (std::is_same_v<A, double> ? 8 : 4));
};

#define TL_EXPORT(ret, name, n, types)                                                                            \
    static_assert(ArgBytes<ret types>::value == n, "argument bytes of " TL_DECORATED(name, n));                   \
    static_assert(std::is_same_v<ret, int32_t> || std::is_same_v<ret, uint32_t> || std::is_same_v<ret, double> || \
                  std::is_pointer_v<ret>);
#define TL_PLANNED(ret, name, n, types) TL_EXPORT(ret, name, n, types)
#include "graphics/api/tl_exports.def"
#undef TL_EXPORT
#undef TL_PLANNED

// The size is given, not deduced: deducing it over 402 elements exceeds clang's nesting limit.
inline constexpr std::array<ExportEntry, 402> kExports = {
#define TL_EXPORT(ret, name, n, types)  ExportEntry{TL_DECORATED(name, n), n, true},
#define TL_PLANNED(ret, name, n, types) ExportEntry{TL_DECORATED(name, n), n, false},
#include "graphics/api/tl_exports.def"
#undef TL_EXPORT
#undef TL_PLANNED
};

static_assert(kExports.back().name != nullptr, "the library has 402 exports");

// Ordinal of an export = its position in the list, from 1.
constexpr int ordinal_of(const ExportEntry& entry) { return static_cast<int>(&entry - kExports.data()) + 1; }

}  // namespace tl::api
