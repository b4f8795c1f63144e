// Opens any bytes as an image library and runs every look-up, read, head,
// palette and drawing operation on entries it names, into a small buffer.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/api/operations.h"
#include "graphics/raster/tl_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        tl::op_vbinit();
        tl::op_vbdepth(8);
        return tl::op_vbopen(tl::op_vballoc(64, 48)) == 0;
    }();
    if (!ready) return 0;
    // The library as a file in memory.
    const int fd = memfd_create("library", MFD_CLOEXEC);
    if (fd < 0) return 0;
    if (write(fd, data, size) != static_cast<ssize_t>(size)) {
        close(fd);
        return 0;
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    const int32_t h = tl::op_Iopen(path.c_str());
    close(fd);
    if (h <= 0) return 0;
    // Names the seeds use, and the empty name that zeroed entries carry.
    for (const char* name : {"A.BMP", "B.PCX", "c.jpg", "D.SPR", "E.PPR", "F.FLC", "G.AVI", "", "NONE"}) {
        const int32_t bytes = tl::op_Ifilesize(name, h);
        if (bytes >= 0 && bytes <= (1 << 20)) {
            std::vector<uint8_t> whole(static_cast<size_t>(bytes) + 1);
            tl::op_Iread(name, whole.data(), h);
            tl::op_Ireadnext(whole.data(), bytes / 2, h);
        }
        uint8_t header[128], table[768];
        int32_t context[12] = {};
        tl::op_Ibmphead(name, header, h);
        tl::op_Ipcxhead(name, header, h);
        tl::op_Iflichead(name, header, h);
        tl::op_Ijpeghead(name, header, h);
        tl::op_Iavihead(name, header, h);
        tl::op_Ibmppal(name, table, h);
        tl::op_Ipcxpal(name, table, h);
        tl::op_Iavipal(name, table, h);
        tl::op_move(2, 3);
        tl::op_Ishowbmp(name, 2, h);
        tl::op_Ishowpcx(name, 2, h);
        tl::op_Ishowjpeg(name, 2, h);
        tl::op_Ishowspr(name, h);
        tl::op_Ishowppr(name, h);
        if (tl::op_Iflicopen(name, context, h) == 0) {
            tl::op_flicplay(context, 8, 1);
            tl::op_Iflicskip(context, -1);
            tl::op_Iflicskip(context, 2);
            tl::op_flicdone(context);
        }
    }
    tl::op_Iclose(h);
    return 0;
}
