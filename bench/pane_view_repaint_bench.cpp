// A pane showing 30 entries, drawn on the screen as its paint handler does:
// the header with its buttons, the info line and the current view. Once in
// full, and once clipped to what a cursor step invalidates (the old and new
// cursor areas and the info line).
#include "pane/file_view.h"
#include "pane/pane_bands.h"
#include "resources/header_bitmaps.h"
#include "settings/settings_vars.h"

#include "gdi/surface.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Stands in for the pane so that views and header drawing can run without a window or a folder on
// disk. The view and the draw functions read everything through these getters; between paints only
// the cursor changes.
class BenchPane : public ViewOwner_c {
public:
    std::vector<FileEntry> entries;
    int32_t cursor = 0;
    std::u16string path = u"\\Storage Card\\Documents\\Projects\\";
    int32_t GetEntryCount() const override { return static_cast<int32_t>(entries.size()); }
    const FileEntry& GetEntry(int32_t index) const override { return entries[static_cast<size_t>(index)]; }
    int32_t GetCursor() const override { return cursor; }
    // The list never scrolls, so Setup must make the pane high enough to show every entry from
    // index 0.
    int32_t GetTop() const override { return 0; }
    // Looked up once, as the pane keeps it in the entry.
    int32_t GetIconIndex(int32_t index) override { return entries[static_cast<size_t>(index)].iconIndex; }
    const std::u16string& GetPath() const override { return path; }
    int32_t GetMarkedCount() const override { return 2; }
    uint64_t GetMarkedSize() const override { return 734003200; }
    bool IsPaneActive() const override { return true; }
};

BenchPane MakePane() {
    BenchPane pane;
    for (int i = 0; i < 30; ++i) {
        // Value-initialised because the loop below copies the name without a terminator; the zeros
        // left in cFileName end the string.
        FileEntry e{};
        const std::string name = "Report_" + std::to_string(i) + " quarterly figures.xls";
        for (size_t k = 0; k < name.size(); ++k) e.cFileName[k] = static_cast<char16_t>(name[k]);
        e.dwFileAttributes = i < 4 ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
        e.nFileSizeLow = 1000u * static_cast<unsigned>(i) + 77;
        SYSTEMTIME t{2024, 3, 2, 5, 14, 7, 0, 0};
        SystemTimeToFileTime(&t, &e.ftLastWriteTime);
        SHFILEINFO info{};
        // SHGFI_USEFILEATTRIBUTES makes the lookup go by the name and attributes passed in, as
        // these entries have no files behind them.
        SHGetFileInfo(e.cFileName, e.dwFileAttributes, &info, sizeof info,
                      SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES);
        e.iconIndex = info.iIcon;
        pane.entries.push_back(e);
    }
    return pane;
}

// The view is given the address of the pane member, so a Setup must stay where it was built.
// Members are destroyed in reverse order, which lets the view go before the pane and the resources
// it was made with.
struct Setup {
    DrawingResources_c resources;
    BenchPane pane = MakePane();
    std::unique_ptr<FileView_c> view;
    PaneLayout layout;
    HDC dc = nullptr;

    explicit Setup(int viewIndex) {
        gdi::ResizeScreen(240, 320);
        config::font_height = 14;
        config::pane_slider_size_x = 12;
        RegisterHeaderBitmaps();
        resources.Create();
        // The index isn't checked: it must be one that MakeFileViews fills.
        view = std::move(MakeFileViews(resources)[static_cast<size_t>(viewIndex)]);
        view->SetOwner(&pane);
        // A pane just high enough for all 30 entries on one page.
        const int rowsNeeded = (30 + view->Columns() - 1) / view->Columns();
        // Laid out at a provisional height just to learn the header and info line heights, which
        // the real height depends on.
        const PaneLayout probe = ComputePaneLayout(240, 320, resources);
        // The row count is rounded up: 30 entries in 2 columns need (30 + 1) / 2 = 15 rows, each
        // taking RowHeight() + 1 pixels.
        const int height = probe.headerHeight + 1 + rowsNeeded * (view->RowHeight() + 1) + 2 + probe.infoHeight + 2;
        gdi::ResizeScreen(240, std::max(320, height));
        layout = ComputePaneLayout(240, height, resources);
        view->SetRect(layout.list);
        dc = gdi::CreateScreenDC(POINT{0, 0}, {RECT{0, 0, 240, height}});
    }
    ~Setup() { DeleteDC(dc); }

    // Nothing here looks at the clip: every part is drawn each time, and a region selected into dc
    // beforehand limits what reaches the screen.
    void Paint() {
        DrawHeader(dc, resources, layout, pane);
        const HeaderBitmaps& b = resources.Bitmaps();
        DrawHeaderButton(dc, resources, layout.driveButton, b.drive, true);
        DrawHeaderButton(dc, resources, layout.upButton, b.up, true);
        DrawHeaderButton(dc, resources, layout.maximizeButton, b.maximize, true);
        DrawInfoLine(dc, resources, layout, pane);
        view->SetRect(layout.list);
        view->Draw(dc);
    }
};

void FullRepaint(benchmark::State& state) {
    Setup s(static_cast<int>(state.range(0)));
    // An error set before the loop makes it run no iterations, so a partly visible list gives no
    // timing.
    if (s.view->Capacity() < 30) state.SkipWithError("fewer than 30 entries visible");
    for (auto _ : state) s.Paint();
}

void CursorStep(benchmark::State& state) {
    Setup s(static_cast<int>(state.range(0)));
    int32_t step = 0;
    for (auto _ : state) {
        // Steps run 0 to 1, 1 to 2, up to 28 to 29, then start again at 0, which keeps both
        // indexes within the 30 entries.
        const int32_t from = step % 29;
        const int32_t to = from + 1;
        ++step;
        // What the pane invalidates for a step: both cursor areas and the info line.
        HRGN update = CreateRectRgnIndirect(&s.layout.info);
        for (const int32_t index : {from, to}) {
            const CursorArea area = s.view->CursorAreaOf(index);
            for (int i = 0; i < area.count; ++i) {
                HRGN part = CreateRectRgnIndirect(&area.rects[i]);
                CombineRgn(update, update, part, RGN_OR);
                DeleteObject(part);
            }
        }
        // Set before painting, so that the new position is drawn as the cursor and the old one as
        // a plain entry.
        s.pane.cursor = to;
        SelectClipRgn(s.dc, update);
        s.Paint();
        // SelectClipRgn works on a copy, so the region is still ours to delete after the clip is
        // lifted.
        SelectClipRgn(s.dc, nullptr);
        DeleteObject(update);
    }
}

}  // namespace

// DenseRange includes both ends: views 0 to 4 are each timed separately.
BENCHMARK(FullRepaint)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(CursorStep)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
