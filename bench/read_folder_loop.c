/* The bare loop a C programmer would write to open a folder: readdir, a
   stat of each entry into a 600-byte record, and a case-insensitive qsort by
   name. bench/open_folder.sh sets Karvo's opening of a folder beside it. */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
struct rec {
    char name[520];
    long long size, mtime, atime, ctime;
    unsigned attr;
    char pad[44];
};
static int cmp(const void* a, const void* b) {
    return strcasecmp(((const struct rec*)a)->name, ((const struct rec*)b)->name);
}
int main(int argc, char** argv) {
    DIR* d = opendir(argv[1]);
    int fd = dirfd(d);
    size_t cap = 1024, n = 0;
    struct rec* r = malloc(cap * sizeof *r);
    struct dirent* e;
    while ((e = readdir(d))) {
        if (e->d_name[0] == '.' && (!e->d_name[1] || (e->d_name[1] == '.' && !e->d_name[2]))) continue;
        struct stat st;
        if (fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW)) continue;
        if (n == cap) r = realloc(r, (cap *= 2) * sizeof *r);
        struct rec* x = &r[n++];
        strncpy(x->name, e->d_name, sizeof x->name - 1);
        x->name[519] = 0;
        x->size = st.st_size;
        x->mtime = st.st_mtime;
        x->atime = st.st_atime;
        x->ctime = st.st_ctime;
        x->attr = st.st_mode;
    }
    qsort(r, n, sizeof *r, cmp);
    printf("%zu %s\n", n, r[0].name);
    return 0;
}
