/* A child for the process tests. It gets no arguments, so it takes its
   instructions from files in its working folder: it writes what it saw to
   seen.txt (its argument count, its working folder, how many files beyond
   the standard three it has open), then runs until it is ended when
   hang.txt exists, or exits with the number in exit.txt (0 without one). */
#include <dirent.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static int open_files_beyond_standard(void) {
    DIR* d = opendir("/proc/self/fd");
    int n = 0;
    struct dirent* e;
    if (!d) return -1;
    while ((e = readdir(d)) != NULL) {
        int fd;
        if (sscanf(e->d_name, "%d", &fd) == 1 && fd > 2 && fd != dirfd(d)) ++n;
    }
    closedir(d);
    return n;
}

int main(int argc, char** argv) {
    char cwd[4096];
    int code = 0;
    const int extra = open_files_beyond_standard();
    FILE* f;
    (void)argv;
    if (!getcwd(cwd, sizeof cwd)) strcpy(cwd, "?");
    f = fopen("seen.txt", "w");
    if (f) {
        fprintf(f, "%d\n%s\n%d\n", argc, cwd, extra);
        fclose(f);
    }
    if (access("hang.txt", F_OK) == 0)
        for (;;) pause();
    f = fopen("exit.txt", "r");
    if (f) {
        if (fscanf(f, "%d", &code) != 1) code = 99;
        fclose(f);
    }
    return code;
}
