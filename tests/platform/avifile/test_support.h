// Helpers of the AVI file library tests: temporary folders, files, pictures,
// movies written and read through the entry points, and outside programs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/avifile/avifil32.h"
#include "tests/support/external_program.h"
#include "tests/support/temp_dir.h"

namespace avitest {

using test_support::TempDir;

std::vector<uint8_t> read_file(const std::string& path);
void write_file(const std::string& path, const std::vector<uint8_t>& bytes);
uint32_t le32_at(const std::vector<uint8_t>& b, size_t at);

// A picture as a DIB: rows bottom first, padded to 4 bytes.
struct Picture {
    int width = 0, height = 0, bits = 0;
    size_t row_bytes = 0;
    std::vector<uint8_t> bytes;
    uint8_t* row(int y) { return bytes.data() + size_t(y) * row_bytes; }
    const uint8_t* row(int y) const { return bytes.data() + size_t(y) * row_bytes; }
};
Picture blank_picture(int width, int height, int bits);

// A moving pattern whose every 2x2 quadrant of the block grid holds at most
// two colours, so that MS Video 1 codes it exactly.  24 bits: B,G,R pixels;
// 8 bits: indexes.
Picture two_colour_pattern(int width, int height, int bits, int frame);

// The RGB555 value the encoder makes of a 24-bit pixel.
uint16_t quantise(const uint8_t* bgr);

// A 256-colour palette with distinct colours.
std::vector<avi::RgbQuad> test_palette();

// Format record as the graphics library builds it: 40-byte header and, at 8
// bits or fewer, the colour table.
std::vector<uint8_t> format_record(int width, int height, int bits, const std::vector<avi::RgbQuad>& palette);

// Writes a movie with the calls and records the graphics library uses; the
// first failing call's result, or 0.
int32_t write_movie(const std::string& path, uint32_t handler, const std::vector<Picture>& frames,
                    const std::vector<avi::RgbQuad>& palette = {}, uint32_t rate = 10);

struct ReadMovie {
    avi::StreamInfo info{};
    std::vector<uint8_t> format;
    int delivered_bits = 0;
    std::vector<std::vector<uint8_t>> pictures;  // pixels of each delivered DIB
};
// Reads every picture through the reading entry points; nullopt on failure.
std::optional<ReadMovie> read_movie(const std::string& path);

using test_support::find_program;
using test_support::quoted;
using test_support::run_capture;

}  // namespace avitest
