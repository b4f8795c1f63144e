// Decoding 800 x 575 bitmap and PCX files (24-bit and 8-bit) into a 32-bit
// buffer: the library from memory (the image in its I/O buffer) and from the
// file, against ImageMagick decoding the same bytes into 32-bit pixels, and a
// memcpy of the buffer's pixel bytes, in the same run.
#include <benchmark/benchmark.h>
#include <magick/MagickCore.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/api/operations.h"
#include "graphics/raster/tl_state.h"
#include "platform/win/winplat.h"

namespace {

constexpr int kWidth = 800, kHeight = 575;

struct File {
    std::string path;
    std::vector<uint8_t> bytes;
    bool pcx;
};

// A picture with smooth areas and detail, as photographs and charts have, drawn
// into a buffer of the depth and written by the library.
File make(int depth, bool pcx) {
    tl::op_vbdepth(depth);
    const int32_t slot = tl::op_vballoc(kWidth, kHeight);
    tl::op_vbopen(slot);
    uint32_t noise = 12345;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            noise = noise * 1103515245 + 12345;
            const int grain = (x / 40 + y / 30) % 3 == 0 ? int(noise >> 28) : 0;
            const int r = (x * 255 / kWidth + grain) & 0xFF, g = (y * 255 / kHeight) & 0xFF, b = ((x + y) / 6) & 0xFF;
            tl::op_setcolor(depth == 8 ? 10 + (r / 32) * 28 + (g / 40) * 2 + (b & 1) : r << 16 | g << 8 | b);
            tl::op_putpixel(x, y);
        }
    }
    File f{"/tmp/sedtrace_image_bench_" + std::to_string(depth) + (pcx ? ".pcx" : ".bmp"), {}, pcx};
    if (pcx)
        tl::op_makepcx(0, kWidth - 1, 0, kHeight - 1, f.path.c_str());
    else
        tl::op_makebmp(0, kWidth - 1, 0, kHeight - 1, depth, f.path.c_str());
    tl::op_vbclose();
    tl::op_vbfree(slot);
    std::ifstream in(f.path, std::ios::binary);
    f.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return f;
}

struct Files {
    File bmp24, bmp8, pcx24, pcx8;
    int32_t target = -1;  // the 32-bit buffer decoded into
};

Files& files() {
    static Files all = [] {
        tl::op_vbinit();
        Files f{make(24, false), make(8, false), make(24, true), make(8, true)};
        tl::op_vbdepth(32);
        f.target = tl::op_vballoc(kWidth, kHeight);
        MagickCoreGenesis(nullptr, MagickFalse);
        return f;
    }();
    return all;
}

const File& pick(int which) {
    Files& f = files();
    const File* all[] = {&f.bmp24, &f.bmp8, &f.pcx24, &f.pcx8};
    return *all[which];
}
const char* kNames[] = {"BMP 24-bit", "BMP 8-bit", "PCX 24-bit", "PCX 8-bit"};

int32_t show(const File& f, const char* name, int32_t flags) {
    return f.pcx ? tl::op_showpcx(name, flags) : tl::op_showbmp(name, flags);
}

void BM_LibraryFromMemory(benchmark::State& state) {
    const File& f = pick(int(state.range(0)));
    tl::op_vbopen(files().target);
    tl::op_imagebuf(const_cast<uint8_t*>(f.bytes.data()), int32_t(f.bytes.size()));
    for (auto _ : state) {
        if (show(f, "", 4) != 0) state.SkipWithError("decoding failed");
        benchmark::ClobberMemory();
    }
    tl::op_imagebuf(nullptr, 0);
    tl::op_vbclose();
    state.SetLabel(std::string(kNames[state.range(0)]) + ", " + std::to_string(f.bytes.size()) + " bytes");
}

void BM_LibraryFromFile(benchmark::State& state) {
    const File& f = pick(int(state.range(0)));
    tl::op_vbopen(files().target);
    for (auto _ : state) {
        if (show(f, f.path.c_str(), 0) != 0) state.SkipWithError("decoding failed");
        benchmark::ClobberMemory();
    }
    tl::op_vbclose();
    state.SetLabel(std::string(kNames[state.range(0)]) + ", 4 KB reads");
}

void BM_ImageMagick(benchmark::State& state) {
    const File& f = pick(int(state.range(0)));
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
    ImageInfo* info = AcquireImageInfo();
    std::strcpy(info->magick, f.pcx ? "PCX" : "BMP");
    ExceptionInfo* exception = AcquireExceptionInfo();
    for (auto _ : state) {
        Image* image = BlobToImage(info, f.bytes.data(), f.bytes.size(), exception);
        if (!image || !ExportImagePixels(image, 0, 0, kWidth, kHeight, "BGRA", CharPixel, pixels.data(), exception))
            state.SkipWithError("ImageMagick could not decode");
        if (image) DestroyImage(image);
        benchmark::ClobberMemory();
    }
    DestroyExceptionInfo(exception);
    DestroyImageInfo(info);
    state.SetLabel(kNames[state.range(0)]);
}

void BM_MemcpyOfTheBuffersPixels(benchmark::State& state) {
    std::vector<uint8_t> from(size_t(kWidth) * kHeight * 4, 1), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
    state.SetLabel("800 x 575 x 4 bytes");
}

}  // namespace

BENCHMARK(BM_MemcpyOfTheBuffersPixels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LibraryFromMemory)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LibraryFromFile)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ImageMagick)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
