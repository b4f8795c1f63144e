// The movie library's compression-options dialog. There is no such dialog here:
// a host (the program, or a test) may answer in its place; without one the
// choice is never confirmed.
#pragma once

#include <cstdint>

namespace win {

// Fills options[0 .. count - 1] (the movie library's compression-option records)
// and returns 1 when the choice is confirmed.
using CompressionChoice = int32_t (*)(uint32_t flags, int32_t count, const uint32_t* streams, void* const* options);

void set_compression_choice(CompressionChoice choice);
CompressionChoice compression_choice();

}  // namespace win
