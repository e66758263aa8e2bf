// A file pane showing a folder of 100,000 entries on a temporary device:
// a page of scrolling, marking and unmarking every entry, and inverting the
// marks, each followed by the repaint it asks for, as the user sees it.
// The folder lives in $KARVO_BENCH_TMP (or /tmp) and is removed at the end.
#include "pane/file_panel.h"
#include "pane/folder_reader.h"
#include "resources/header_bitmaps.h"
#include "settings/colour_group.h"
#include "settings/settings_vars.h"

#include "controls/control_classes.h"
#include "gdi/surface.h"
#include "shell/shell_pane_owner.h"

#include <platform/device_setup.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// File numbers are computed as i * 7919 in int, and 99999 * 7919 is about 792 million, which fits;
// from about 271,000 entries on the product would overflow.
constexpr int kEntries = 100000;

LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

struct LargeFolder {
    std::string root;
    DrawingResources_c resources;
    ColourGroupList_c groups;
    StorageCardList_c cards;
    HWND parent = nullptr;
    std::unique_ptr<FilePanel_c> pane;

    LargeFolder() {
        const char* base = std::getenv("KARVO_BENCH_TMP");
        std::string pattern = std::string(base ? base : "/tmp") + "/karvo-pane-XXXXXX";
        root = mkdtemp(pattern.data());
        const std::string big = root + "/big";
        std::filesystem::create_directory(big);
        const char* exts[] = {"txt", "exe", "jpg", "zip", "doc", "png", "ini", "", "c", "h"};
        for (int i = 0; i < kEntries; ++i) {
            char name[64];
            const char* ext = exts[i % 10];
            std::snprintf(name, sizeof name, "%s/File-%06d%s%s", big.c_str(), (i * 7919) % kEntries, *ext ? "." : "",
                          ext);
            close(open(name, O_CREAT | O_WRONLY, 0644));
        }
        platform::MountRoot(root);
        gdi::ResizeScreen(240, 320);
        controls::RegisterControlClasses();
        RegisterHeaderBitmaps();
        config::font_height = 14;
        config::pane_slider_size_x = 12;
        resources.Create();
        WNDCLASSW panelClass{};
        panelClass.lpfnWndProc = PanelWindowProc;
        panelClass.lpszClassName = u"PanelClass";
        RegisterClassW(&panelClass);
        WNDCLASSW parentClass{};
        parentClass.lpfnWndProc = ParentProc;
        parentClass.lpszClassName = u"BenchParent";
        RegisterClassW(&parentClass);
        parent =
            CreateWindowExW(0, u"BenchParent", u"", WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr, nullptr, nullptr);
        config::file_pane_1_path = u"\\big\\";
        pane = std::make_unique<FilePanel_c>(1, resources, groups, cards, DeviceFolderReader());
        pane->SetOwner(&ShellPaneOwner());
        pane->CreateWindows(parent);
        pane->LoadSettings();
        pane->SetRect(RECT{0, 0, 240, 268});
        pane->Read();
        UpdateWindow(pane->Window());
    }
    ~LargeFolder() {
        pane.reset();
        DestroyWindow(parent);
        resources.Destroy();
        std::filesystem::remove_all(root);
    }
};

// Creating and reading the folder happens on the first call, which each benchmark makes before its
// timed loop. The scroll position and marks one benchmark leaves are what the next one finds.
LargeFolder& Folder() {
    static LargeFolder folder;
    return folder;
}

// The pane lists one entry more than there are files. After SkipWithError the caller's timed loop
// runs no iterations, so no figure is reported for a partly read folder.
void CheckSize(benchmark::State& state, const FilePanel_c& pane) {
    if (pane.GetEntryCount() != kEntries + 1) state.SkipWithError("the folder was not read whole");
}

void PageDown(benchmark::State& state) {
    FilePanel_c& pane = *Folder().pane;
    CheckSize(state, pane);
    const int32_t capacity = pane.CurrentView().Capacity();
    for (auto _ : state) {
        int32_t next = pane.Top() + capacity;
        // Going back to the top before the end keeps each painted page full. With 100,001 entries
        // and a capacity of 20, top 99980 is still shown, while 100000 exceeds 99981 and becomes
        // 0.
        if (next > pane.GetEntryCount() - capacity) next = 0;
        pane.SetTop(next);
        UpdateWindow(pane.Window());
    }
    state.counters["capacity"] = capacity;
}

void MarkAllThenClearAll(benchmark::State& state) {
    FilePanel_c& pane = *Folder().pane;
    CheckSize(state, pane);
    for (auto _ : state) {
        pane.SetAllMarks(1);
        UpdateWindow(pane.Window());
        // The count equals the number of files, not of entries: the one extra entry must stay
        // unmarked.
        if (pane.GetMarkedCount() != kEntries) state.SkipWithError("not every entry was marked");
        pane.SetAllMarks(0);
        UpdateWindow(pane.Window());
    }
}

// Nothing resets the marks between iterations, so each inversion starts from what the previous one
// left.
void InvertMarks(benchmark::State& state) {
    FilePanel_c& pane = *Folder().pane;
    CheckSize(state, pane);
    for (auto _ : state) {
        pane.InvertMarks();
        UpdateWindow(pane.Window());
    }
}

// A refresh of the whole folder keeping `state.range(0)` marks (every tenth
// entry for 10,000): set against the plain refresh, it is the cost of keeping
// the marks, which every copy, move and delete pays at its end.
void RefreshKeepingMarks(benchmark::State& state) {
    FilePanel_c& pane = *Folder().pane;
    CheckSize(state, pane);
    const int32_t marks = static_cast<int32_t>(state.range(0));
    // For 10,000 marks the step is 10 and the loop marks entries 1, 11, 21 up to 99991; starting
    // at 1 passes over entry 0. With no marks the test avoids a division by zero.
    const int32_t step = marks > 0 ? kEntries / marks : 0;
    for (auto _ : state) {
        state.PauseTiming();
        pane.SetAllMarks(0);
        for (int32_t i = 0; i < marks; ++i) pane.SetMark(1 + i * step, 1);
        // Paints the new marks while the clock is stopped; otherwise that repaint would be left
        // for the timed UpdateWindow below.
        UpdateWindow(pane.Window());
        state.ResumeTiming();
        pane.Refresh();
        UpdateWindow(pane.Window());
        if (pane.GetMarkedCount() != marks) state.SkipWithError("the marks were not kept");
    }
}

// What the interface waits for while the pane follows a folder of 100,000
// entries that another program keeps changing: each read for a change runs
// as the pane's timer runs it, a thousand entries a step, and the longest
// step (the last, which sorts and shows the new listing) is what input can
// wait behind. Against it, one whole read as every refresh does it.
void FollowChangingFolder(benchmark::State& state) {
    FilePanel_c& pane = *Folder().pane;
    CheckSize(state, pane);
    const std::string extra = Folder().root + "/big/changing.txt";
    double longest = 0;
    double finish = 0;
    int steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The other program: an entry comes or goes before each read.
        if (access(extra.c_str(), F_OK) == 0) unlink(extra.c_str());
        else close(open(extra.c_str(), O_CREAT | O_WRONLY, 0644));
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        auto lap = [&start] {
            const auto now = std::chrono::steady_clock::now();
            const double ms = std::chrono::duration<double, std::milli>(now - start).count();
            start = now;
            return ms;
        };
        if (!pane.BeginStepRead()) state.SkipWithError("the folder cannot be searched");
        longest = std::max(longest, lap());
        bool done = false;
        while (!done) {
            done = pane.StepRead(1000);
            ++steps;
            longest = std::max(longest, lap());
        }
        pane.FinishStepRead();
        UpdateWindow(pane.Window());
        finish = std::max(finish, lap());
        longest = std::max(longest, finish);
    }
    // The folder as the other benchmarks expect it.
    if (access(extra.c_str(), F_OK) == 0) {
        unlink(extra.c_str());
        pane.Refresh();
    }
    state.counters["longest_step_ms"] = longest;
    state.counters["last_step_ms"] = finish;
    state.counters["steps_per_read"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(FollowChangingFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(RefreshKeepingMarks)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(PageDown)->Unit(benchmark::kMicrosecond);
BENCHMARK(MarkAllThenClearAll)->Unit(benchmark::kMillisecond);
BENCHMARK(InvertMarks)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
