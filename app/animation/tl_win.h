// The program's declarations of the graphics library tlwvb32: every export
// it calls, by the library's file name and the export's decorated name
// ("_TLvbinit@0"), bound at its first call. A call whose library or entry
// cannot be found does nothing and returns -1 (0 for a handle).
#pragma once

#include <cstdint>
#include <string>

namespace sedtrace::TLWin {

inline constexpr const char* kLibrary = "tlwvb32.dll";

// Binds every declared export now; false with the first that cannot be
// bound named in `missing` (the library's file or the export's name).
bool bind_all(std::string& missing);

int32_t TLsetdc(uint32_t dc);
uint32_t TLdefpal();
int32_t TLrealize(uint32_t palette);
int32_t TLvbinit();
int32_t TLcolors();
int32_t TLvbdepth(int32_t depth);
int32_t TLvballoc(int32_t width, int32_t height);
int32_t TLvbopen(int32_t slot);
int32_t TLvbcolors();
int32_t TLsetcolor(int32_t colour);
int32_t TLfillpage();
int32_t TLvbclose();
int32_t TLvbfree(int32_t slot);
int32_t TLvbfin();
int32_t TLavimake(const char* file, int32_t* context, int32_t codec, int32_t width, int32_t height, int32_t bits,
                  int32_t quality, int32_t rate);
int32_t TLimagesiz(int32_t width, int32_t height);
uint32_t TLgetdc();
int32_t TLfontdc(uint32_t dc);
int32_t TLclip2vb(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax, int32_t flags);
int32_t TLmove(int32_t x, int32_t y);
int32_t TLgetimage(uint8_t* block, int32_t width, int32_t height);
int32_t TLgetdcb(uint8_t* block, int32_t width, int32_t height);
int32_t TLaviframe(int32_t* context, const void* frame);
int32_t TLavidone(int32_t* context);

}  // namespace sedtrace::TLWin
