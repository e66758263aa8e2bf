#include "shell/pane_dump.h"

#include "pane/file_panel.h"
#include "shell/shell_state.h"

#include <platform/api.h>
#include <platform/state_dump.h>

namespace {

platform::PaneDump DumpOf(const FilePanel_c& pane) {
    platform::PaneDump d;
    d.path = pane.GetPath();
    d.active = pane.IsActive();
    d.maximized = pane.IsMaximized();
    d.view = pane.ViewIndex();
    d.sort = pane.SortMode();
    d.reverse = pane.Reverse();
    d.cursor = pane.GetCursor();
    d.top = pane.Top();
    d.markedCount = pane.GetMarkedCount();
    d.markedSize = pane.GetMarkedSize();
    if (pane.Window()) GetWindowRect(pane.Window(), &d.rect);
    const FileView_c& view = pane.CurrentView();
    d.listRect = view.Rect();
    d.rowHeight = view.RowHeight();
    d.rowsPerColumn = view.RowsPerColumn();
    d.capacity = view.Capacity();
    d.notice = std::u16string(pane.InfoNotice());
    d.entries.reserve(static_cast<size_t>(pane.GetEntryCount()));
    for (int32_t i = 0; i < pane.GetEntryCount(); ++i) {
        const FileEntry& e = pane.GetEntry(i);
        // Visible entries carry the rectangle a script taps.
        std::optional<RECT> rect;
        RECT r;
        if (view.EntryRect(i, r)) rect = r;
        d.entries.push_back({std::u16string(e.Name()), e.IsFolder(), e.IsMarked(), rect});
    }
    return d;
}

}  // namespace

void InstallPaneDump() {
    platform::SetPaneDumpProvider([] {
        std::vector<platform::PaneDump> panes;
        for (const FilePanel_c* pane : {Pane1(), Pane2()})
            if (pane) panes.push_back(DumpOf(*pane));
        return panes;
    });
}

void RemovePaneDump() { platform::SetPaneDumpProvider({}); }
