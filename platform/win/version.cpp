#include "platform/win/version.h"

namespace win {

DWORD GetVersion() {
    constexpr DWORD major = 6, minor = 1, build = 7601;
    return (build << 16) | (minor << 8) | major;
}

}  // namespace win
