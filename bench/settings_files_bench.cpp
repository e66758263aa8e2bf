// Reading the program's command files from a device: a "recent.txt" of about
// 100 KB (bookmarks and recent entries) and a "groups.ini" of 200 colour
// groups, each read whole through the tokenizer and the command table as at
// start-up. The files are written once to a temporary device root.
#include <platform/device_setup.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "settings/colour_group.h"
#include "settings/command_table.h"
#include "settings/recent_lists.h"
#include "settings/tokenizer.h"

namespace {

// Starts with the bytes FF FE, the little-endian byte order mark, then writes each unit low byte
// first: u'A' (0x0041) becomes 41 00. The result is 2 + 2 * text.size() bytes long, which
// RecentText's limit and the byte counts of both benchmarks rely on.
std::string Utf16File(const std::u16string& text) {
    std::string out = "\xFF\xFE";
    for (char16_t c : text) {
        out.push_back(char(c & 0xFF));
        out.push_back(char(c >> 8));
    }
    return out;
}

// Widens char by char, so it is right for ASCII only; the callers pass digits and keywords.
std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Bookmarks and recent entries up to just under the 102400-byte limit.
std::u16string RecentText() {
    std::u16string text = u"# Most recent is the last one\n\n# Bookmarks:\n";
    const char* const keywords[] = {"recent_filter", "recent_copymove",  "recent_rename",
                                    "recent_dir",    "recent_find_mask", "recent_find_text"};
    // Has no bound of its own; the size test below ends it. Even numbers write a bookmark with a
    // name and a path, odd ones a recent entry with one string.
    for (int i = 0;; ++i) {
        std::u16string line;
        if (i % 2 == 0)
            line = u"recent_bookmark \"Folder " + Ascii(std::to_string(i)) + u"\" \"\\Storage Card\\Projects\\" +
                   Ascii(std::to_string(i)) + u"\\\";\n";
        else line = Ascii(keywords[i % 6]) + u" \"\\My Documents\\entry " + Ascii(std::to_string(i)) + u"\";\n";
        // Counts the file's bytes: 2 for the byte order mark and 2 for each unit. The test comes
        // before the append, so the line that would pass 102400 is left out whole.
        if (2 + 2 * (text.size() + line.size()) > 102400) break;
        text += line;
    }
    return text;
}

// Group 12, for example, gets attributes 0x4 (12 % 8), the mask "e12;x?12,-[a-c]12" and the
// colours 0x00FF22 and 0x12. 10 + i % 90 stays within 10 to 99, so the first colour has six
// digits.
std::u16string GroupsText() {
    std::u16string text = u"# colour groups\n";
    for (int i = 0; i < 200; ++i) {
        const std::u16string n = Ascii(std::to_string(i));
        text += u"cg_start;\n";
        if (i % 10 == 0) text += u"cg_device;\n";
        text += u"cg_attributes 0x" + Ascii(std::to_string(i % 8)) + u" 0;\n";
        text += u"cg_ext_mask \"e" + n + u";x?" + n + u",-[a-c]" + n + u"\";\n";
        text += u"cg_color 0x00FF" + Ascii(std::to_string(10 + i % 90)) + u" 0x" + n + u";\n";
        text += u"cg_end;\n";
    }
    return text;
}

struct BenchDevice {
    std::string root;
    BenchDevice() {
        // mkdtemp writes the final name into this array, so it can't be a string literal.
        char pattern[] = "/tmp/karvo-settings-bench-XXXXXX";
        root = mkdtemp(pattern);
        platform::MountRoot(root);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a benchmark opens it.
        std::ofstream(root + "/recent.txt", std::ios::binary) << Utf16File(RecentText());
        std::ofstream(root + "/groups.ini", std::ios::binary) << Utf16File(GroupsText());
    }
    ~BenchDevice() {
        // rmdir removes only an empty folder, so both files go first.
        std::remove((root + "/recent.txt").c_str());
        std::remove((root + "/groups.ini").c_str());
        rmdir(root.c_str());
    }
};

BenchDevice& Device() {
    static BenchDevice device;
    return device;
}

void BM_ReadRecentFile(benchmark::State& state) {
    Device();
    Tokenizer_c tokenizer;
    size_t bookmarks = 0;
    for (auto _ : state) {
        // The table and lists are new in each iteration, so no entries carry over from the last
        // one.
        CommandTable_c table(tokenizer);
        RecentLists_c lists;
        AddRecentCommands(table, lists);
        if (!table.ExecuteFile(u"\\recent.txt")) state.SkipWithError("recent.txt did not read");
        bookmarks = lists.BookmarkCount();
        benchmark::DoNotOptimize(lists.filters.data());
    }
    state.counters["bookmarks"] = double(bookmarks);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(2 + 2 * RecentText().size()));
}
BENCHMARK(BM_ReadRecentFile)->Unit(benchmark::kMicrosecond);

void BM_ReadGroupsFile(benchmark::State& state) {
    Device();
    Tokenizer_c tokenizer;
    CommandTable_c table(tokenizer);
    ColourGroupReader reader;
    AddColourGroupCommands(table, reader);
    for (auto _ : state) {
        // The same reader is loaded again each time. Groups left from the previous load would make
        // the count 400 and fail the check below.
        LoadColourGroups(table, reader, u"\\groups.ini");
        if (reader.groups.Count() != 200) state.SkipWithError("groups.ini did not read 200 groups");
    }
    state.counters["groups"] = double(reader.groups.Count());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(2 + 2 * GroupsText().size()));
}
BENCHMARK(BM_ReadGroupsFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
