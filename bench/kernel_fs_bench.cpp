// Device file system speed: listing a large folder into find-data records,
// and copying a large file in 128 KiB ReadFile / WriteFile steps, beside a
// plain readdir + fstatat loop on the same folder.
//
// Two ways to run it:
//   karvo_kernel_fs_bench list DIR | readdir DIR | copy SRC DST | rwloop SRC DST
//       one timed run, printed as "<mode> <seconds> <count>"; bench/kernel_fs.sh
//       runs these side by side with ls and cp on the same data;
//   karvo_kernel_fs_bench [benchmark flags]
//       Google Benchmark runs on data below $KARVO_BENCH_DATA (made by the
//       script: big/ with 100,000 entries, file.bin).
#include <platform/device_setup.h>
#include <platform/kernel.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Copy buffers are page-aligned: the host copies into and out of a buffer
// that starts a few bytes into a page markedly slower (measured up to 2x).
struct FreeDeleter {
    void operator()(char* p) const { std::free(p); }
};
using Buffer = std::unique_ptr<char, FreeDeleter>;
Buffer PageAlignedBuffer(size_t bytes) { return Buffer(static_cast<char*>(std::aligned_alloc(4096, bytes))); }

// Lists the device folder through FindFirstFileW / FindNextFileW; returns
// the number of entries (their sizes are summed so nothing is optimised out).
size_t ListDevice(const char16_t* pattern, uint64_t& bytes) {
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW(pattern, &data);
    if (h == INVALID_HANDLE_VALUE) return 0;
    size_t n = 0;
    do {
        ++n;
        bytes += (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    } while (FindNextFileW(h, &data));
    FindClose(h);
    return n;
}

// The plain C loop the listing is measured against.
size_t ListPlain(const char* dir, uint64_t& bytes) {
    DIR* d = opendir(dir);
    if (!d) return 0;
    const int fd = dirfd(d);
    size_t n = 0;
    while (const dirent* e = readdir(d)) {
        if (e->d_name[0] == '.' && (e->d_name[1] == 0 || (e->d_name[1] == '.' && e->d_name[2] == 0))) continue;
        struct stat st;
        if (fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
            ++n;
            bytes += static_cast<uint64_t>(st.st_size);
        }
    }
    closedir(d);
    return n;
}

// The plain C loop the copy is measured against besides cp: read/write
// through a 128 KiB buffer, with the same read-ahead advice cp gives.
uint64_t CopyPlain(const char* from, const char* to) {
    constexpr size_t kChunk = 128 * 1024;
    const int in = open(from, O_RDONLY | O_CLOEXEC);
    const int out = open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (in < 0 || out < 0) return 0;
    posix_fadvise(in, 0, 0, POSIX_FADV_SEQUENTIAL);
    const Buffer buffer = PageAlignedBuffer(kChunk);
    uint64_t total = 0;
    for (;;) {
        const ssize_t n = read(in, buffer.get(), kChunk);
        if (n <= 0 || write(out, buffer.get(), static_cast<size_t>(n)) != n) break;
        total += static_cast<uint64_t>(n);
    }
    close(in);
    close(out);
    return total;
}

// Copies a device file as the copy engine does: 128 KiB ReadFile / WriteFile.
uint64_t CopyDevice(const char16_t* from, const char16_t* to) {
    constexpr DWORD kChunk = 128 * 1024;
    HANDLE in = CreateFileW(from, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    HANDLE out = CreateFileW(to, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (in == INVALID_HANDLE_VALUE || out == INVALID_HANDLE_VALUE) return 0;
    const Buffer buffer = PageAlignedBuffer(kChunk);
    uint64_t total = 0;
    for (;;) {
        DWORD read = 0, written = 0;
        if (!ReadFile(in, buffer.get(), kChunk, &read, nullptr) || read == 0) break;
        if (!WriteFile(out, buffer.get(), read, &written, nullptr) || written != read) break;
        total += written;
    }
    CloseHandle(in);
    CloseHandle(out);
    return total;
}

std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One timed run for the side-by-side script. Paths are host paths; the
// device is mounted on their common folder.
int RunOnce(int argc, char** argv) {
    const std::string mode = argv[1];
    uint64_t bytes = 0;
    if (mode == "readdir" && argc == 3) {
        const auto start = std::chrono::steady_clock::now();
        const size_t n = ListPlain(argv[2], bytes);
        std::printf("readdir %.6f %zu\n", Seconds(start), n);
        return n ? 0 : 1;
    }
    if (mode == "list" && argc == 3) {
        if (!platform::MountRoot(argv[2])) return 1;
        const auto start = std::chrono::steady_clock::now();
        const size_t n = ListDevice(u"\\*", bytes);
        std::printf("list %.6f %zu\n", Seconds(start), n);
        return n ? 0 : 1;
    }
    if (mode == "rwloop" && argc == 4) {
        const auto start = std::chrono::steady_clock::now();
        const uint64_t n = CopyPlain(argv[2], argv[3]);
        std::printf("rwloop %.6f %llu\n", Seconds(start), static_cast<unsigned long long>(n));
        return n ? 0 : 1;
    }
    if (mode == "copy" && argc == 4) {
        // Both files must be in the same folder, which becomes the device root.
        const std::string from = argv[2], to = argv[3];
        const std::string folder = from.substr(0, from.rfind('/'));
        if (to.substr(0, to.rfind('/')) != folder || !platform::MountRoot(folder)) return 1;
        const auto start = std::chrono::steady_clock::now();
        const uint64_t n = CopyDevice(Wide("\\" + from.substr(folder.size() + 1)).c_str(),
                                      Wide("\\" + to.substr(folder.size() + 1)).c_str());
        std::printf("copy %.6f %llu\n", Seconds(start), static_cast<unsigned long long>(n));
        return n ? 0 : 1;
    }
    std::fprintf(stderr, "usage: %s list DIR | readdir DIR | copy SRC DST | rwloop SRC DST\n", argv[0]);
    return 2;
}

std::string DataDir() {
    const char* dir = std::getenv("KARVO_BENCH_DATA");
    return dir ? dir : "";
}

void BM_FindFiles(benchmark::State& state) {
    const std::string data = DataDir();
    if (data.empty() || !platform::MountRoot(data)) {
        state.SkipWithError("set KARVO_BENCH_DATA (bench/kernel_fs.sh makes the data)");
        return;
    }
    uint64_t bytes = 0;
    size_t n = 0;
    for (auto _ : state) n = ListDevice(u"\\big\\*", bytes);
    state.counters["entries"] = static_cast<double>(n);
}
BENCHMARK(BM_FindFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReaddirFstatat(benchmark::State& state) {
    const std::string data = DataDir();
    if (data.empty()) {
        state.SkipWithError("set KARVO_BENCH_DATA");
        return;
    }
    uint64_t bytes = 0;
    size_t n = 0;
    for (auto _ : state) n = ListPlain((data + "/big").c_str(), bytes);
    state.counters["entries"] = static_cast<double>(n);
}
BENCHMARK(BM_ReaddirFstatat)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CopyFile(benchmark::State& state) {
    const std::string data = DataDir();
    if (data.empty() || !platform::MountRoot(data)) {
        state.SkipWithError("set KARVO_BENCH_DATA");
        return;
    }
    uint64_t copied = 0;
    for (auto _ : state) {
        DeleteFileW(u"\\copy.bin");
        copied = CopyDevice(u"\\file.bin", u"\\copy.bin");
    }
    DeleteFileW(u"\\copy.bin");
    state.SetBytesProcessed(static_cast<int64_t>(copied) * state.iterations());
}
BENCHMARK(BM_CopyFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && argv[1][0] != '-') return RunOnce(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
