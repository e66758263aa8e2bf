// The panes' part of the state dump: a tree of each pane's state and its
// entries, with the rectangles a script taps.
#include "shell/startup.h"

#include "pane/file_panel.h"
#include "shell/shell_state.h"

#include <platform/api.h>
#include <platform/state_dump.h>

namespace {

using platform::DumpValue;

DumpValue EntriesOf(const FilePanel_c& pane) {
    const FileView_c& view = pane.CurrentView();
    DumpValue entries = DumpValue::Array();
    for (int32_t i = 0; i < pane.GetEntryCount(); ++i) {
        const FileEntry& e = pane.GetEntry(i);
        DumpValue entry;
        entry.Set("name", e.Name()).Set("folder", e.IsFolder()).Set("marked", e.IsMarked());
        // Visible entries carry the rectangle a script taps.
        RECT r;
        if (view.EntryRect(i, r)) entry.Set("rect", DumpValue::Rect(r));
        entries.Append(std::move(entry));
    }
    return entries;
}

DumpValue DumpOf(const FilePanel_c& pane) {
    RECT rect{};
    if (pane.Window()) GetWindowRect(pane.Window(), &rect);
    const FileView_c& view = pane.CurrentView();
    DumpValue d;
    d.Set("path", pane.GetPath())
        .Set("active", pane.IsActive())
        .Set("maximized", pane.IsMaximized())
        .Set("view", pane.ViewIndex())
        .Set("sort", pane.SortMode())
        .Set("reverse", pane.Reverse())
        .Set("cursor", pane.GetCursor())
        .Set("top", pane.Top())
        .Set("marked_count", pane.GetMarkedCount())
        .Set("marked_size", pane.GetMarkedSize())
        .Set("rect", DumpValue::Rect(rect))
        .Set("list_rect", DumpValue::Rect(view.Rect()))
        .Set("row_height", view.RowHeight())
        .Set("rows_per_column", view.RowsPerColumn())
        .Set("capacity", view.Capacity());
    // What the info line says in place of the cursor entry, while it does.
    if (!pane.InfoNotice().empty()) d.Set("notice", pane.InfoNotice());
    d.Set("entries", EntriesOf(pane));
    return d;
}

}  // namespace

void InstallPaneDump() {
    platform::SetProgramDumpProvider([] {
        DumpValue panes = DumpValue::Array();
        for (const FilePanel_c* pane : {Pane1(), Pane2()})
            if (pane) panes.Append(DumpOf(*pane));
        return DumpValue().Set("panes", std::move(panes));
    });
}

void RemovePaneDump() { platform::SetProgramDumpProvider({}); }
