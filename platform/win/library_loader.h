// Run-time binding of shared libraries by Windows-style names.
//
// A file name ending in ".dll" (any case) stands for "lib" + the lower-cased stem
// + ".so" in the same folder: "AVIFIL32.DLL" is libavifil32.so. A bare name is
// looked for in the program's folder, then in this layer's own folder (where the
// platform libraries lie), then on the loader's usual path.
//
// Exported names carry the decorated form "_Name@N"; the ELF symbol replaces every
// '@' by '_', and GetProcAddress applies the same rule, so callers use the
// decorated names.
#pragma once

#include <string>

#include "platform/win/win_types.h"

namespace win {

HMODULE LoadLibraryA(const char* name);
void* GetProcAddress(HMODULE module, const char* name);
BOOL FreeLibrary(HMODULE module);

// The file name LoadLibraryA tries for a name ("AVIFIL32.DLL" -> "libavifil32.so").
std::string shared_library_file(const std::string& name);
// The ELF symbol of an export name ('@' -> '_').
std::string export_symbol(const std::string& name);
// Folder of the shared object or program that holds the given address.
std::string module_folder(const void* address);

}  // namespace win
