// The colour-group lookup as a folder read does it: FindColourGroup for
// 100,000 names against a typical scheme's groups. Allocations are counted
// with a replaced operator new; the "allocs_per_name" counter must be 0.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "settings/colour_group.h"
#include "settings/command_table.h"
#include "settings/tokenizer.h"

namespace {
// Counts the calls of the plain operator new in the whole process, so only differences between two
// readings mean anything. Relaxed order is enough because no other data is published through it.
std::atomic<long> g_allocations{0};
}

// GCC takes free() on a pointer from operator new for a mismatch, not seeing
// that this operator new is the replaced one that calls malloc.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    // Array new is counted too, since the library's default operator new[] calls this function.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for a lack of memory here, so a request for
    // 0 bytes asks for 1.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Both forms must call free, because the memory comes from malloc above.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct Subject {
    std::u16string name;
    uint32_t attributes;
    uint32_t flags;
};

// Name 221, for example, is "file_name_221.TXT" with attributes 0x12, as 221 is a multiple of both
// 13 and 17. Every tenth name, from number 5 on, has no extension and no dot.
std::vector<Subject> Names() {
    const char16_t* const extensions[] = {u"exe", u"TXT", u"doc", u"jpg", u"png", u"", u"cpp", u"H", u"zip", u"mp3"};
    std::vector<Subject> out;
    out.reserve(100000);
    for (int i = 0; i < 100000; ++i) {
        std::string n = "file_name_" + std::to_string(i);
        Subject s{std::u16string(n.begin(), n.end()), 0x20, 0};
        const char16_t* ext = extensions[i % 10];
        if (*ext) s.name += std::u16string(u".") + ext;
        // This assignment replaces 0x20, while the next test adds its bit. In the other order a
        // multiple of both 13 and 17 would lose 0x2.
        if (i % 13 == 0) s.attributes = 0x10;
        if (i % 17 == 0) s.attributes |= 0x2;
        if (i % 1000 == 0) s.flags = 4;
        out.push_back(std::move(s));
    }
    return out;
}

void BM_FindColourGroup100k(benchmark::State& state) {
    Tokenizer_c tokenizer;
    CommandTable_c table(tokenizer);
    ColourGroupReader reader;
    AddColourGroupCommands(table, reader);
    tokenizer.OpenText(
        u"cg_start; cg_device; cg_color 0xFF 0xFF; cg_end;\n"
        u"cg_start; cg_attributes 0x2 0; cg_color 0x808080 0x808080; cg_end;\n"
        u"cg_start; cg_attributes 0x10 0; cg_color 0xFFFFFF 0; cg_end;\n"
        u"cg_start; cg_ext_mask \"exe;com;bat\"; cg_color 0xFF00 0xFF00; cg_end;\n"
        u"cg_start; cg_ext_mask \"txt,doc,rtf,pdf\"; cg_color 0xFFFF 0; cg_end;\n"
        u"cg_start; cg_ext_mask \"jp?g;png;gif;bmp\"; cg_color 0xFF00FF 0; cg_end;\n"
        u"cg_start; cg_ext_mask \"[a-z]ip;rar;7z\"; cg_color 0x00FFFF 0; cg_end;\n"
        u"cg_start; cg_ext_mask \"-exe\"; cg_attributes 0 0x20; cg_color 0x123456 0; cg_end;\n");
    // Runs the text just opened in the tokenizer that the table was made with, which fills
    // reader.groups before the timing starts.
    table.ExecuteOpened();
    const std::vector<Subject> names = Names();
    long allocations = 0;
    size_t found = 0;
    for (auto _ : state) {
        // Read around each pass, so the allocations for the names and the groups stay out of the
        // sum.
        const long before = g_allocations.load(std::memory_order_relaxed);
        for (const Subject& s : names) {
            const ColourGroup* g = FindColourGroup(reader.groups, {s.attributes, s.flags, s.name});
            found += g != nullptr;
            benchmark::DoNotOptimize(g);
        }
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    // Divided as doubles: 1 allocation in 10 passes over 100,000 names shows as 0.000001, where
    // whole numbers would give 0.
    state.counters["allocs_per_name"] = double(allocations) / (double(state.iterations()) * double(names.size()));
    state.counters["names_per_s"] =
        benchmark::Counter(double(state.iterations()) * double(names.size()), benchmark::Counter::kIsRate);
    // `found` adds up over all passes, so this gives the names with a group in one pass.
    state.counters["with_group"] = double(found) / double(state.iterations());
}
BENCHMARK(BM_FindColourGroup100k)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
