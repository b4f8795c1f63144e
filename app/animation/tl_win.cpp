#include "app/animation/tl_win.h"

#include <type_traits>

#include "platform/win/library_loader.h"

namespace sedtrace::TLWin {
namespace {

struct Entry {
    const char* name;
    void* address = nullptr;
};

// Every declared export, in the order of the declarations.
#define TLWIN_EXPORTS(X)                                                                                             \
    X(int32_t, TLsetdc, "_TLsetdc@4", (uint32_t a), (a))                                                             \
    X(uint32_t, TLdefpal, "_TLdefpal@0", (), ())                                                                     \
    X(int32_t, TLrealize, "_TLrealize@4", (uint32_t a), (a))                                                         \
    X(int32_t, TLvbinit, "_TLvbinit@0", (), ())                                                                      \
    X(int32_t, TLcolors, "_TLcolors@0", (), ())                                                                      \
    X(int32_t, TLvbdepth, "_TLvbdepth@4", (int32_t a), (a))                                                          \
    X(int32_t, TLvballoc, "_TLvballoc@8", (int32_t a, int32_t b), (a, b))                                            \
    X(int32_t, TLvbopen, "_TLvbopen@4", (int32_t a), (a))                                                            \
    X(int32_t, TLvbcolors, "_TLvbcolors@0", (), ())                                                                  \
    X(int32_t, TLsetcolor, "_TLsetcolor@4", (int32_t a), (a))                                                        \
    X(int32_t, TLfillpage, "_TLfillpage@0", (), ())                                                                  \
    X(int32_t, TLvbclose, "_TLvbclose@0", (), ())                                                                    \
    X(int32_t, TLvbfree, "_TLvbfree@4", (int32_t a), (a))                                                            \
    X(int32_t, TLvbfin, "_TLvbfin@0", (), ())                                                                        \
    X(int32_t, TLavimake, "_TLavimake@32",                                                                           \
      (const char* a, int32_t* b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g, int32_t h),                 \
      (a, b, c, d, e, f, g, h))                                                                                      \
    X(int32_t, TLimagesiz, "_TLimagesiz@8", (int32_t a, int32_t b), (a, b))                                          \
    X(uint32_t, TLgetdc, "_TLgetdc@0", (), ())                                                                       \
    X(int32_t, TLfontdc, "_TLfontdc@4", (uint32_t a), (a))                                                           \
    X(int32_t, TLclip2vb, "_TLclip2vb@20", (int32_t a, int32_t b, int32_t c, int32_t d, int32_t e), (a, b, c, d, e)) \
    X(int32_t, TLmove, "_TLmove@8", (int32_t a, int32_t b), (a, b))                                                  \
    X(int32_t, TLgetimage, "_TLgetimage@12", (uint8_t * a, int32_t b, int32_t c), (a, b, c))                         \
    X(int32_t, TLgetdcb, "_TLgetdcb@12", (uint8_t * a, int32_t b, int32_t c), (a, b, c))                             \
    X(int32_t, TLaviframe, "_TLaviframe@8", (int32_t * a, const void* b), (a, b))                                    \
    X(int32_t, TLavidone, "_TLavidone@4", (int32_t * a), (a))

enum Index : int {
#define TLWIN_INDEX(result, function, decorated, parameters, arguments) k_##function,
    TLWIN_EXPORTS(TLWIN_INDEX)
#undef TLWIN_INDEX
        kCount
};

Entry g_entries[kCount] = {
#define TLWIN_ENTRY(result, function, decorated, parameters, arguments) {decorated},
    TLWIN_EXPORTS(TLWIN_ENTRY)
#undef TLWIN_ENTRY
};

// The library stays loaded once found, as the entries bound in it.
win::HMODULE library() {
    static win::HMODULE module = 0;
    if (module == 0) module = win::LoadLibraryA(kLibrary);
    return module;
}

void* bind(Entry& entry) {
    if (entry.address == nullptr) {
        if (const win::HMODULE module = library()) entry.address = win::GetProcAddress(module, entry.name);
    }
    return entry.address;
}

template <class R>
R unbound() {
    return std::is_signed_v<R> ? static_cast<R>(-1) : R{0};
}

}  // namespace

bool bind_all(std::string& missing) {
    if (library() == 0) {
        missing = win::shared_library_file(kLibrary);
        return false;
    }
    for (Entry& entry : g_entries) {
        if (bind(entry) == nullptr) {
            missing = entry.name;
            return false;
        }
    }
    return true;
}

#define TLWIN_DEFINE(result, function, decorated, parameters, arguments)          \
    result function parameters {                                                  \
        using Signature = result(*) parameters;                                   \
        auto* bound = reinterpret_cast<Signature>(bind(g_entries[k_##function])); \
        return bound != nullptr ? bound arguments : unbound<result>();            \
    }
TLWIN_EXPORTS(TLWIN_DEFINE)
#undef TLWIN_DEFINE

}  // namespace sedtrace::TLWin
