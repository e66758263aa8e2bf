#include "shell/select_by_mask.h"

#include "pane/file_panel.h"
#include "settings/settings_vars.h"
#include "shell/shell_state.h"

void SelectByMask(MaskMode mode) {
    RecentList& filters = Shell().recentLists.filters;
    const std::optional<std::u16string> mask = AskMask(MainWindow(), mode, filters);
    if (!mask) return;
    if (FilePanel_c* pane = ActivePane())
        pane->MarkByMask(*mask, config::filter_include_folders, mode == MaskMode::Select ? 1 : 0);
    // An empty mask marked everything; there is nothing to remember of it.
    if (!mask->empty()) RecentLists_c::AddRecent(filters, *mask, RecentLists_c::kLimit);
}
