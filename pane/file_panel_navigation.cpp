// The file pane's navigation and its button actions: opening entries, going
// up, starting files, taps and the cursor keys.
#include "pane/file_panel.h"

#include "resources/program_resources.h"
#include "settings/settings_vars.h"
#include "ui/message_box.h"

#include <platform/kernel.h>

// Folders and the parent entry go through EnterFolder, the rest through StartFile. An index
// outside the listing, such as the -1 of an empty pane, does nothing.
void FilePanel_c::OpenEntry(int32_t index) {
    if (index < 0 || index >= EntryCount()) return;
    if (Entry(index).IsFolder()) EnterFolder(index);
    else StartFile(index);
}

void FilePanel_c::EnterFolder(int32_t index) {
    if (index < 0 || index >= EntryCount()) return;
    const FileEntry& entry = Entry(index);
    if (entry.IsParent()) {
        GoUp();
        return;
    }
    const std::u16string path = Path() + std::u16string(entry.Name());
    ChangePath(path);
    Read();
}

void FilePanel_c::GoUp() {
    const std::u16string path = Path();
    const size_t n = path.size();
    if (n < 2) return;
    const size_t slash = path.rfind(u'\\', n - 2);
    if (slash == std::u16string::npos) return;
    const std::u16string left = path.substr(slash + 1, n - 2 - slash);
    ChangePath(std::u16string_view(path).substr(0, slash + 1));
    Read();
    // Must follow Read, since the name is looked up in the parent's listing. It puts the cursor on
    // the folder just left.
    PlaceCursorOnName(left);
}

// A name without a dot is not started. The owner does the starting; without one the call has no
// effect.
void FilePanel_c::StartFile(int32_t index) {
    if (index < 0 || index >= EntryCount()) return;
    const FileEntry& entry = Entry(index);
    if (entry.IsFolder() || entry.Name().find(u'.') == std::u16string_view::npos) return;
    if (owner_) owner_->OnPaneStartFile(Path(), entry.Name());
}

// A tap away from the cursor only moves it, and a second tap on the same entry opens it; with
// fastnav set the first tap does both. In FastSel taps toggle marks instead. With open false, as
// for a tap below the last entry, the cursor still moves.
void FilePanel_c::Tap(int32_t index, bool open) {
    if (index == cursor_) {
        if (index < 0) return;
        if (IsFastSel()) {
            if (!Entry(index).IsParent()) {
                ToggleCursorMark();
                return;
            }
            // Tapping ".." again leaves FastSel and goes up.
            if (owner_) owner_->OnPaneToggleFastSel();
        }
    } else {
        MoveCursor(index);
        if (IsFastSel()) {
            ToggleCursorMark();
            return;
        }
        if (!config::fastnav) return;
    }
    if (open) OpenEntry(index);
}

// The header buttons hand the keyboard focus back to the main window, where
// the direction pad and the hardware buttons are handled.
void FilePanel_c::OnDriveButton() {
    if (!window_) return;
    POINT corner{driveRect_.left, driveRect_.bottom};
    ClientToScreen(window_, &corner);
    DriveMenuSources sources;
    sources.cards = &StorageCards();
    sources.bookmarks = owner_ ? owner_->Bookmarks() : nullptr;
    sources.measureDc = resources_.MemoryDc();
    sources.editBookmarks = [this] {
        if (owner_) owner_->OnPaneEditBookmarks();
    };
    // The menu writes its choice into this copy, so a dismissed menu leaves the pane's own path
    // alone.
    std::u16string path = Path();
    if (ShowDriveMenu(corner.x, corner.y, window_, path, drives_, sources)) {
        const std::u16string wanted = AsFolderPath(path);
        const std::u16string folder = NearestExistingFolder(wanted);
        if (folder != wanted) {
            ShowMessageBox(GetParent(window_), u"Warning",
                           u"Folder not found:\n" + wanted + u"\nShowing " + folder + u" instead", kMessageBoxOk);
        }
        ChangePath(folder);
        Read();
    }
    // Reached whether or not a folder was chosen.
    SetFocus(GetParent(window_));
}

void FilePanel_c::OnUpButton() {
    GoUp();
    if (window_) SetFocus(GetParent(window_));
}

void FilePanel_c::ToggleCursorMark() {
    if (cursor_ < 0 || cursor_ >= EntryCount()) return;
    // The header is redrawn only when SetMark reports a change.
    if (SetMark(cursor_, Entry(cursor_).IsMarked() ? 0 : 1)) InvalidateHeader();
}

void FilePanel_c::ShowCursorEntryMenu() {
    // Moving the cursor to its own index clamps it to the page, so that a cursor scrolled out of
    // sight gets an entry with a place for the menu.
    MoveCursor(cursor_);
    if (cursor_ < 0 || cursor_ >= EntryCount()) return;
    if (!Entry(cursor_).IsMarked() && !IsOperable(cursor_)) return;
    RECT r;
    if (!view_->EntryRect(cursor_, r)) return;
    ShowEntryMenu(cursor_, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Scrolls by one column only when the target is off the page. With 10 rows, a page of 20, 25
// entries, top 0 and the cursor on 15, moving right aims at 25: SetTop stops at 5 and MoveCursor
// at 24, the last entry.
void FilePanel_c::MoveByColumn(int direction) {
    const int32_t rows = view_->RowsPerColumn();
    const int32_t step = direction < 0 ? -rows : rows;
    const int32_t target = cursor_ + step;
    if (direction < 0 ? target < top_ : target >= top_ + Capacity()) {
        SetTop(top_ + step);
        SetScrollPosition();
    }
    // SetTop may have dragged the cursor into the new page.
    MoveCursor(cursor_ + step);
}

// The codes are tested in this order and the first match that returns true ends the search, so the
// order matters when actions share a button.
bool FilePanel_c::HandleAction(int code) {
    // 0 marks an unbound action and is never a button.
    if (code == 0) return false;
    if (code == buttons::move_up) {
        // At either end of the listing the index may be one outside it; EnsureVisible clamps it
        // through SetTop and MoveCursor.
        EnsureVisible(cursor_ - 1);
        return true;
    }
    if (code == buttons::move_down) {
        EnsureVisible(cursor_ + 1);
        return true;
    }
    if (code == buttons::move_left) {
        MoveByColumn(-1);
        return true;
    }
    if (code == buttons::move_right) {
        MoveByColumn(1);
        return true;
    }
    // The drive list does not end the search: a later action on the same
    // button still runs.
    if (code == buttons::drive_list) OnDriveButton();
    if (code == buttons::execute) {
        Tap(cursor_, true);
        return true;
    }
    if (code == buttons::move_prev_dir) {
        GoUp();
        return true;
    }
    if (code == buttons::filter_toggle) {
        ToggleCursorMark();
        return true;
    }
    if (code == buttons::filter_toggle_and_move) {
        // The mark comes before the move, which changes the entry that cursor_ names.
        ToggleCursorMark();
        EnsureVisible(cursor_ + 1);
        return true;
    }
    // The menu leaves the button to the shell's actions as well.
    if (code == buttons::file_menu) ShowCursorEntryMenu();
    return false;
}
