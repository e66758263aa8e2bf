/* The smallest C programs that do the tree jobs the benchmarks time, each
   working relative to folder descriptors, with folders read by getdents64:
     tree_limits copy SRC DST     copies the tree SRC to the new folder DST:
                                  copy_file_range between descriptors opened
                                  relative to the folders (sendfile between
                                  file systems that refuse it), times kept;
     tree_limits delete PATH      removes the tree with unlinkat;
     tree_limits find ROOT MASK   prints the paths of the names that match
                                  MASK (case-insensitive), from d_type alone;
     tree_limits count ROOT       prints the number of entries below ROOT;
     tree_limits sizes ROOT       prints the number of entries below ROOT and
                                  the bytes of its files (a statx of each
                                  entry that is no folder, relative to its
                                  folder).
   The benchmarks set Karvo beside them as "the C limit". */
#define _GNU_SOURCE
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

struct entry64 {
    unsigned long long ino;
    long long off;
    unsigned short reclen;
    unsigned char type;
    char name[];
};

static int cross_device = 0;

static int skip(const char* n) { return n[0] == '.' && (!n[1] || (n[1] == '.' && !n[2])); }

static void die(const char* what) {
    perror(what);
    exit(1);
}

static void copy_file(int src_dir, int dst_dir, const char* name) {
    int in = openat(src_dir, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (in < 0) die(name);
    struct stat st;
    if (fstat(in, &st)) die(name);
    int out = openat(dst_dir, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777);
    if (out < 0) die(name);
    off_t done = 0;
    while (done < st.st_size) {
        ssize_t n;
        if (!cross_device) {
            off_t a = done, b = done;
            n = copy_file_range(in, &a, out, &b, (size_t)(st.st_size - done), 0);
            if (n < 0 && errno == EXDEV) {
                cross_device = 1;
                continue;
            }
        } else {
            off_t a = done;
            n = sendfile(out, in, &a, (size_t)(st.st_size - done));
        }
        if (n < 0) die(name);
        if (n == 0) break;
        done += n;
    }
    struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (futimens(out, times)) die(name);
    close(out);
    close(in);
}

/* Calls `each(dirfd, entry, arg)` for every entry of the folder `fd`. */
static void list(int fd, void (*each)(int, const struct entry64*, void*), void* arg) {
    char buffer[65536];
    for (;;) {
        long n = syscall(SYS_getdents64, fd, buffer, sizeof buffer);
        if (n < 0) die("getdents64");
        if (n == 0) break;
        for (long pos = 0; pos < n;) {
            const struct entry64* d = (const struct entry64*)(buffer + pos);
            pos += d->reclen;
            if (!skip(d->name)) each(fd, d, arg);
        }
    }
}

static int is_dir(int fd, const struct entry64* d) {
    if (d->type != DT_UNKNOWN) return d->type == DT_DIR;
    struct stat st;
    return fstatat(fd, d->name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

static void copy_tree(int src, int dst);
static void copy_entry(int src, const struct entry64* d, void* arg) {
    int dst = *(int*)arg;
    if (is_dir(src, d)) {
        if (mkdirat(dst, d->name, 0777)) die(d->name);
        int s = openat(src, d->name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
        int t = openat(dst, d->name, O_PATH | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
        if (s < 0 || t < 0) die(d->name);
        copy_tree(s, t);
        close(t);
        close(s);
    } else if (d->type == DT_REG || d->type == DT_UNKNOWN) {
        copy_file(src, dst, d->name);
    }
}
static void copy_tree(int src, int dst) { list(src, copy_entry, &dst); }

static void delete_entry(int fd, const struct entry64* d, void* arg) {
    (void)arg;
    if (is_dir(fd, d)) {
        int s = openat(fd, d->name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
        if (s < 0) die(d->name);
        list(s, delete_entry, NULL);
        close(s);
        if (unlinkat(fd, d->name, AT_REMOVEDIR)) die(d->name);
    } else if (unlinkat(fd, d->name, 0)) {
        die(d->name);
    }
}

struct walk {
    const char* mask;
    char path[4096];
    size_t len;
    unsigned long long count;
    int sizes;
    unsigned long long bytes;
};

static void walk_entry(int fd, const struct entry64* d, void* arg) {
    struct walk* w = arg;
    ++w->count;
    if (w->mask && fnmatch(w->mask, d->name, FNM_CASEFOLD) == 0) printf("%.*s/%s\n", (int)w->len, w->path, d->name);
    const int dir = d->type == DT_DIR || (d->type == DT_UNKNOWN && is_dir(fd, d));
    if (w->sizes && !dir) {
        struct statx st;
        if (statx(fd, d->name, AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_SIZE, &st) == 0 && S_ISREG(st.stx_mode))
            w->bytes += st.stx_size;
    }
    if (dir) {
        int s = openat(fd, d->name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
        if (s < 0) return;
        size_t keep = w->len;
        w->len += (size_t)snprintf(w->path + w->len, sizeof w->path - w->len, "/%s", d->name);
        list(s, walk_entry, w);
        w->len = keep;
        close(s);
    }
}

int main(int argc, char** argv) {
    if (argc >= 4 && !strcmp(argv[1], "copy")) {
        if (mkdir(argv[3], 0777)) die(argv[3]);
        int s = open(argv[2], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int t = open(argv[3], O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (s < 0 || t < 0) die("open");
        copy_tree(s, t);
        return 0;
    }
    if (argc >= 3 && !strcmp(argv[1], "delete")) {
        int s = open(argv[2], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (s < 0) die(argv[2]);
        list(s, delete_entry, NULL);
        close(s);
        if (rmdir(argv[2])) die(argv[2]);
        return 0;
    }
    if (argc >= 3 && (!strcmp(argv[1], "find") || !strcmp(argv[1], "count") || !strcmp(argv[1], "sizes"))) {
        static struct walk w;
        w.mask = !strcmp(argv[1], "find") && argc >= 4 ? argv[3] : NULL;
        w.sizes = !strcmp(argv[1], "sizes");
        w.len = (size_t)snprintf(w.path, sizeof w.path, "%s", argv[2]);
        int s = open(argv[2], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (s < 0) die(argv[2]);
        list(s, walk_entry, &w);
        if (w.sizes) {
            printf("%llu %llu\n", w.count, w.bytes);
        } else if (!w.mask) {
            printf("%llu\n", w.count);
        }
        return 0;
    }
    fprintf(stderr, "usage: tree_limits copy SRC DST | delete PATH | find ROOT MASK | count ROOT | sizes ROOT\n");
    return 2;
}
