// ReadFolder on a large folder: a pane's read of KARVO_BENCH_DIR (a host
// folder, mounted as the device root), sorted by name and by extension,
// with the default scheme's colour groups applied. Reports the records' own
// size and the peak memory the read added.
#include "pane/folder_model.h"
#include "pane/folder_reader.h"
#include "settings/colour_group.h"
#include "settings/command_table.h"
#include "settings/tokenizer.h"

#include <platform/device_setup.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Kilobytes of a "VmXXX:" line of /proc/self/status.
long StatusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::char_traits<char>::length(key));
    return -1;
}

void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct Fixture {
    Tokenizer_c tokenizer;
    CommandTable_c table{tokenizer};
    ColourGroupReader groups;
    StorageCardList_c cards;
    bool ok = false;

    Fixture() {
        const char* dir = std::getenv("KARVO_BENCH_DIR");
        const char* scheme = std::getenv("KARVO_BENCH_GROUPS");  // a host path of groups.ini
        if (!dir || !platform::MountRoot(dir)) return;
        AddColourGroupCommands(table, groups);
        if (scheme) {
            // The scheme file is read from the device, so mount its folder as a card.
            const std::string folder = std::string(scheme).substr(0, std::string(scheme).rfind('/'));
            platform::InsertCard(u"scheme", folder);
            LoadColourGroups(table, groups, u"\\scheme\\groups.ini");
            platform::RemoveCard(u"scheme");
        }
        ok = true;
    }
};

Fixture& Data() {
    static Fixture f;
    return f;
}

void BM_ReadFolder(benchmark::State& state) {
    Fixture& f = Data();
    if (!f.ok) {
        state.SkipWithError("set KARVO_BENCH_DIR to a host folder");
        return;
    }
    long peakKb = 0;
    size_t records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const long before = StatusKb("VmRSS:");
        ResetPeak();
        state.ResumeTiming();
        {
            FolderModel_c sorter(f.groups.groups, f.cards, DeviceFolderReader());
            sorter.SetSortMode(static_cast<int32_t>(state.range(0)));
            sorter.SetShowHidden(true);
            sorter.SetShowSystem(true);
            sorter.ReadFolder();
            benchmark::DoNotOptimize(sorter.Entry(0));
            state.PauseTiming();
            peakKb = StatusKb("VmHWM:") - before;
            records = static_cast<size_t>(sorter.EntryCount()) * sizeof(FileEntry);
        }
        state.ResumeTiming();
    }
    state.counters["groups"] = static_cast<double>(f.groups.groups.Count());
    state.counters["records_MiB"] = static_cast<double>(records) / 1048576.0;
    state.counters["peak_MiB"] = static_cast<double>(peakKb) / 1024.0;
    state.counters["peak_per_records"] = records ? peakKb * 1024.0 / static_cast<double>(records) : 0;
}
BENCHMARK(BM_ReadFolder)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
