/* A foreign caller: loads the library by path with dlopen and binds its
 * functions by their decorated names, as a program written in C would. */
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static void* library;
static int passed, failed;

/* The ELF symbol of a decorated name has '_' where the name has '@'. */
static void* bind(const char* decorated) {
    char symbol[64];
    size_t i;
    for (i = 0; decorated[i] != '\0' && i + 1 < sizeof symbol; ++i)
        symbol[i] = decorated[i] == '@' ? '_' : decorated[i];
    symbol[i] = '\0';
    void* entry = dlsym(library, symbol);
    if (!entry) fprintf(stderr, "missing export %s\n", decorated);
    return entry;
}

static void check(int ok, const char* what) {
    if (ok) {
        ++passed;
    } else {
        ++failed;
        fprintf(stderr, "FAILED: %s\n", what);
    }
}

typedef int32_t (*fn0)(void);
typedef int32_t (*fn1)(int32_t);
typedef int32_t (*fn2)(int32_t, int32_t);
typedef int32_t (*fn_version)(int32_t*, int32_t*);
typedef int32_t (*fn_world)(double, double, double, double);
typedef int32_t (*fn_screen)(double);
typedef double (*fn_world_of)(int32_t);
typedef void* (*fn_addr)(int32_t);
typedef int32_t (*fn_unmap)(int32_t, int32_t*, int32_t*, int32_t*);
typedef int32_t (*fn_avimake)(const char*, int32_t*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t);
typedef int32_t (*fn_context)(int32_t*);
typedef int32_t (*fn_aviframe)(int32_t*, const void*);
typedef int32_t (*fn_aviopen)(const char*, int32_t*);
typedef int32_t (*fn_aviplay)(int32_t*, int32_t, int32_t);

/* A 24-bit movie of two 8 x 4 frames written and played back through the decorated
 * names: it needs the movie library beside the library. */
static void movie_round_trip(int with_movies) {
    fn_avimake avimake = (fn_avimake)bind("_TLavimake@32");
    fn_aviframe aviframe = (fn_aviframe)bind("_TLaviframe@8");
    fn_context avidone = (fn_context)bind("_TLavidone@4");
    fn_aviopen aviopen = (fn_aviopen)bind("_TLaviopen@8");
    fn_aviplay aviplay = (fn_aviplay)bind("_TLaviplay@12");
    fn_addr vbaddr = (fn_addr)bind("_TLvbaddr@4");
    fn1 vbdepth = (fn1)bind("_TLvbdepth@4"), vbopen = (fn1)bind("_TLvbopen@4"), vbfree = (fn1)bind("_TLvbfree@4");
    fn0 vbclose = (fn0)bind("_TLvbclose@0");
    fn2 vballoc = (fn2)bind("_TLvballoc@8");
    if (!avimake || !aviframe || !avidone || !aviopen || !aviplay || !vbaddr || !vbdepth || !vbopen || !vbfree ||
        !vbclose || !vballoc) {
        check(0, "movie exports");
        return;
    }
    const char* tmp = getenv("TMPDIR");
    char path[512];
    snprintf(path, sizeof path, "%s/tlwvb32_c_caller_%d.avi", tmp && *tmp ? tmp : "/tmp", (int)getpid());
    int32_t writer[6], reader[12];
    const int32_t made = avimake(path, writer, 0, 8, 4, 24, 0, 10);
    if (!with_movies) {
        check(made == -1, "without the movie library no movie is made");
        check(aviopen(path, reader) == -1, "nor read");
        return;
    }
    check(made == 0, "movie made");
    if (made != 0) return;
    uint8_t frame[96];
    for (int i = 0; i < 96; ++i) frame[i] = (uint8_t)(i * 3);
    check(aviframe(writer, frame) == 0 && aviframe(writer, frame) == 0, "two frames written");
    check(avidone(writer) == 0, "movie closed");
    check(aviopen(path, reader) == 0 && reader[0] == 8 && reader[5] == 1, "movie opened: 8 wide, frames 0 to 1");
    vbdepth(24);
    const int32_t slot = vballoc(8, 4);
    vbopen(slot);
    check(aviplay(reader, 0, 1) == 2, "both frames played");
    const uint8_t* bits = (const uint8_t*)vbaddr(slot);
    check(bits && memcmp(bits, frame, 96) == 0, "the frame's pixels in the buffer");
    check(avidone(reader) == 0, "reader closed");
    vbclose();
    vbfree(slot);
    remove(path);
}

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        fprintf(stderr, "usage: %s path/to/libtlwvb32.so [--with-movies]\n", argv[0]);
        return 2;
    }
    const int with_movies = argc == 3 && strcmp(argv[2], "--with-movies") == 0;
    library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
        return 1;
    }
    fn0 vbinit = (fn0)bind("_TLvbinit@0"), vbfin = (fn0)bind("_TLvbfin@0");
    fn0 fillpage = (fn0)bind("_TLfillpage@0"), getmaxx = (fn0)bind("_TLgetmaxx@0");
    fn0 vbclose = (fn0)bind("_TLvbclose@0"), vbhandle = (fn0)bind("_TLvbhandle@0");
    fn1 vbdepth = (fn1)bind("_TLvbdepth@4"), vbopen = (fn1)bind("_TLvbopen@4");
    fn1 setcolor = (fn1)bind("_TLsetcolor@4"), vbfree = (fn1)bind("_TLvbfree@4");
    fn2 vballoc = (fn2)bind("_TLvballoc@8"), vbsize = (fn2)bind("_TLvbsize@8");
    fn_version version = (fn_version)bind("_TLversion@8");
    fn_world setworld = (fn_world)bind("_TLsetworld@32");
    fn_screen xscreen = (fn_screen)bind("_TLxscreen@8");
    fn_world_of xworld = (fn_world_of)bind("_TLxworld@4"), yworld = (fn_world_of)bind("_TLyworld@4");
    fn_addr vbaddr = (fn_addr)bind("_TLvbaddr@4");
    fn_unmap unmaprgb = (fn_unmap)bind("_TLunmaprgb@16");
    if (!vbinit || !vbfin || !fillpage || !getmaxx || !vbclose || !vbhandle || !vbdepth || !vbopen || !setcolor ||
        !vbfree || !vballoc || !vbsize || !version || !setworld || !xscreen || !xworld || !yworld || !vbaddr ||
        !unmaprgb)
        return 1;
    if (PLANNED_EXPORT[0] != '\0') check(dlsym(library, PLANNED_EXPORT) == NULL, "no export without its operation");

    check(vbinit() == 0, "start-up succeeds");
    int32_t major = 0, minor = 0;
    check(version(&major, &minor) == 0 && major == 6 && minor == 2, "version 6.2");
    check(vbdepth(24) == 0, "default depth 24");
    check(vbsize(5, 3) == 112, "size of a 5 x 3 buffer at 24 bits");
    int32_t slot = vballoc(5, 3);
    check(slot == 0, "first slot");
    check(vbopen(slot) == 0 && vbhandle() == slot, "open");
    check(getmaxx() == 7, "width rounded up to 8");
    setcolor(0x123456);
    fillpage();
    const uint8_t* bits = (const uint8_t*)vbaddr(slot);
    int filled = bits != NULL;
    for (int i = 0; filled && i < 72; i += 3) filled = bits[i] == 0x56 && bits[i + 1] == 0x34 && bits[i + 2] == 0x12;
    check(filled, "fill writes blue, green, red");
    check(setworld(0.0, 1.0, 0.0, 100.0) == 0, "world");
    check(xscreen(0.5) == 4, "xscreen takes a double");
    check(xworld(7) == 1.0, "xworld returns a double");
    check(yworld(0) == 100.0, "yworld returns a double");
    int32_t r = 0, g = 0, b = 0;
    unmaprgb(0xABCDEF, &r, &g, &b);
    check(r == 0xAB && g == 0xCD && b == 0xEF, "unmaprgb writes through pointers");
    check(vbclose() == 0 && vbhandle() == -1, "close");
    check(vbfree(slot) == 0 && vbaddr(slot) == NULL, "free");
    movie_round_trip(with_movies);
    check(vbfin() == 0, "end of use");
    check(vbinit() == 0 && vbfin() == 0, "a second start and end");

    printf("%d passed, %d failed\n", passed, failed);
    dlclose(library);
    return failed == 0 ? 0 : 1;
}
