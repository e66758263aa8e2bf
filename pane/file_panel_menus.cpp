// The file pane's menus: sort, view, the pane menu and the entry context
// menus, and what their commands do to the pane.
#include "pane/file_panel.h"

#include "settings/setting_changes.h"
#include "settings/settings_vars.h"

using namespace command_id;

int FilePanel_c::TrackMenu(HMENU menu, int x, int y) {
    if (!menu || !window_) return 0;
    POINT p{x, y};
    ClientToScreen(window_, &p);
    // The menu may act on an entry by its index: the folder is not read
    // again while it is open.
    inMenu_ = true;
    const int command = static_cast<int>(
        TrackPopupMenuEx(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, p.x, p.y, window_, nullptr));
    inMenu_ = false;
    if (command != 0) RunMenuCommand(command);
    return command;
}

int FilePanel_c::ShowSortMenu(int x, int y) { return TrackMenu(menus_.SortMenu(), x, y); }
int FilePanel_c::ShowViewMenu(int x, int y) { return TrackMenu(menus_.ViewMenu(), x, y); }
int FilePanel_c::ShowPaneMenu(int x, int y) { return TrackMenu(menus_.PaneMenu(), x, y); }

int FilePanel_c::ShowEntryMenu(int32_t index, int x, int y) {
    if (index < 0 || index >= EntryCount()) return 0;
    // The entry is on the page already: it was held or is the cursor entry.
    MoveCursor(index);
    if (cursor_ != index) return 0;
    const bool marked = IsOperable(cursor_) && Entry(cursor_).IsMarked();
    // The parent entry has no menu.
    if (!marked && !IsOperable(cursor_)) return 0;
    const HMENU menu = resources_.EntryMenu(marked);
    // A marked entry's menu acts on all the marked entries, an unmarked
    // entry's on that entry alone.
    cursorOnly_ = !marked;
    EnableMenuItem(menu, kEntryRename, MF_BYCOMMAND | (MarkedCount() < 2 || cursorOnly_ ? MF_ENABLED : MF_GRAYED));
    const int command = TrackMenu(menu, x, y);
    cursorOnly_ = false;
    return command;
}

void FilePanel_c::SetSort(int32_t mode, bool reverse) {
    if (mode == SortMode() && reverse == Reverse()) return;
    SetSortMode(mode);
    SetReverse(reverse);
    WriteSetting(sortSetting_, mode);
    WriteSetting(reverseSetting_, reverse);
    menus_.ShowState(SortMode(), Reverse(), viewIndex_);
    Read();
}

void FilePanel_c::RunMenuCommand(int command) {
    // The sort menu's separator carries a number but is no command.
    if (command == kSortSeparator) return;
    if (command >= kSortFirst && command <= kSortLast) {
        SetSort(command - kSortFirst, Reverse());
    } else if (command == kReverse) {
        SetSort(SortMode(), !Reverse());
    } else if (command >= kViewFirst && command <= kViewLast) {
        if (command - kViewFirst == viewIndex_) return;
        SelectView(command - kViewFirst);
        menus_.ShowState(SortMode(), Reverse(), viewIndex_);
        // The new view has a page of its own size: it scrolls to the cursor,
        // which stays on the entry it was on.
        PageToCursor();
        if (window_) InvalidateRect(window_, nullptr, TRUE);
        UpdateScrollBar();
    } else if (command == kMark || command == kClear) {
        if (IsOperable(cursor_) && SetMark(cursor_, command == kMark ? 1 : 0)) InvalidateHeader();
    } else if (command == kClearAll) {
        SetAllMarks(0);
    } else if (window_) {
        // Bookmarks, properties, copy/move, rename and delete are the shell's
        // commands; the target set comes from this pane while it is active.
        SendMessageW(GetParent(window_), WM_COMMAND, static_cast<WPARAM>(command), 0);
    }
}
