#include "pane/file_panel.h"

#include "settings/settings_vars.h"

namespace {

bool& MaximizedSetting(int number) { return number == 1 ? config::pane_1_maximized : config::pane_2_maximized; }
int32_t& ViewSetting(int number) { return number == 1 ? config::file_pane_1_view : config::file_pane_2_view; }
std::u16string& PathSetting(int number) { return number == 1 ? config::file_pane_1_path : config::file_pane_2_path; }
int32_t& SortSetting(int number) { return number == 1 ? config::file_pane_1_sort : config::file_pane_2_sort; }
bool& ReverseSetting(int number) {
    return number == 1 ? config::file_pane_1_sort_reverse : config::file_pane_2_sort_reverse;
}

}  // namespace

FilePanel_c::FilePanel_c(int number, const ColourGroupList& colourGroups, const StorageCardList& storageCards)
    : Panel_c(MaximizedSetting(number)),
      FileSorter_c(colourGroups, storageCards),
      number_(number),
      viewSetting_(ViewSetting(number)),
      pathSetting_(PathSetting(number)),
      sortSetting_(SortSetting(number)),
      reverseSetting_(ReverseSetting(number)) {}

void FilePanel_c::LoadSettings() {
    Panel_c::LoadSettings();
    ChangePath(pathSetting_);
    SelectView(viewSetting_);
    SetSortMode(sortSetting_);
    SetReverse(reverseSetting_);
    SetShowHidden(config::file_pane_show_hidden);
    SetShowSystem(config::file_pane_show_system);
}

void FilePanel_c::SelectView(int32_t index) {
    // Five views; a setting out of range falls back to the two-column view.
    viewIndex_ = index >= 0 && index <= 4 ? index : 1;
    viewSetting_ = viewIndex_;
}

void FilePanel_c::SetAllMarks(int state) {
    for (int32_t i = 0; i < EntryCount(); ++i) SetMark(i, state);
    InvalidateHeader();
}

void FilePanel_c::InvertMarks() {
    for (int32_t i = 0; i < EntryCount(); ++i) SetMark(i, Entry(i).IsMarked() ? 0 : 1);
    InvalidateHeader();
}

bool FilePanel_c::IsOperable(int32_t index) const {
    return index != -1 && index >= 0 && index < EntryCount() && !Entry(index).IsParent();
}

void FilePanel_c::OnListRead() {
    if (busy_) {
        SetCursor(cursorBeforeBusy_);
        busy_ = false;
    }
    const int32_t count = EntryCount();
    if (top_ > count - 1) top_ = count > 0 ? count - 1 : 0;
    if (top_ < 0) top_ = 0;
    // The cursor stays a valid index, or none in an empty list.
    if (count == 0) {
        cursor_ = -1;
    } else if (cursor_ < 0) {
        cursor_ = 0;
    } else if (cursor_ >= count) {
        cursor_ = count - 1;
    }
    InvalidateHeader();
    if (Window()) InvalidateRect(Window(), nullptr, FALSE);
}

void FilePanel_c::OnPathChanged() {
    cursor_ = 0;
    top_ = 0;
    pathSetting_ = Path();
}

void FilePanel_c::OnMarkChanged(int32_t, int) {
    if (Window()) InvalidateRect(Window(), nullptr, TRUE);
}

void FilePanel_c::OnLongRead() {
    cursorBeforeBusy_ = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    busy_ = true;
}
