/*
 * Joins a pane window to a folder's entry list: it lays out the header, buttons, scroll bar and
 * view, and keeps cursor and page within the list. The constructor ties the object to one pane's
 * settings; LoadSettings applies them, and later view and path changes are written back through
 * the same references. The folder hooks at the end turn model events into repaints, scroll bar
 * updates and a call to the owner. The cursor, the page top and the current layout are shared by
 * nearly all of this, so a change of size or content settles the top before the scroll bar is
 * updated.
 */
#include "pane/file_panel.h"

#include "base/name_masks.h"
#include "settings/setting_changes.h"
#include "settings/settings_vars.h"

#include <algorithm>
#include <utility>

namespace {

// This and the selectors below return references into the settings, so what the constructor binds
// stays live in both directions. Any number other than 1 means the second pane.
bool& MaximizedSetting(int number) { return number == 1 ? config::pane_1_maximized : config::pane_2_maximized; }
int32_t& ViewSetting(int number) { return number == 1 ? config::file_pane_1_view : config::file_pane_2_view; }
std::u16string& PathSetting(int number) { return number == 1 ? config::file_pane_1_path : config::file_pane_2_path; }
int32_t& SortSetting(int number) { return number == 1 ? config::file_pane_1_sort : config::file_pane_2_sort; }
bool& ReverseSetting(int number) {
    return number == 1 ? config::file_pane_1_sort_reverse : config::file_pane_2_sort_reverse;
}

// The button starts with no size and gets its place in FilePanel_c::SetRect. BS_OWNERDRAW makes
// the parent receive draw requests, which OnDrawItem answers.
HWND MakeButton(HWND parent, int id) {
    return CreateWindowExW(0, u"BUTTON", u"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

FilePanel_c::FilePanel_c(int number, const DrawingResources_c& resources, const ColourGroupList_c& colourGroups,
                         const StorageCardList_c& storageCards, FolderReader_c& reader)
    : Panel_c(MaximizedSetting(number), resources),
      FolderModel_c(colourGroups, storageCards, reader),
      number_(number),
      views_(MakeFileViews(resources)),
      pathSetting_(PathSetting(number)),
      sortSetting_(SortSetting(number)),
      reverseSetting_(ReverseSetting(number)),
      follower_(reader) {
    // viewSetting_ is still null here, so SelectView picks a first view without writing it.
    // Binding the setting before this call would overwrite the user's stored view with 1.
    SelectView(1);
    viewSetting_ = &ViewSetting(number);
}

// A call from a destructor reaches this class's version at most, so the pane's own windows and
// menus must be released here, while its members still exist.
FilePanel_c::~FilePanel_c() { DestroyWindows(); }

// The pane window comes first because it is the parent of the others. One failed child doesn't
// stop the rest from being tried; the result is true only if all were made.
bool FilePanel_c::CreateWindows(HWND parent) {
    if (!Panel_c::CreateWindows(parent)) return false;
    const bool scroll = scrollBar_.Create(window_, kScrollBarId);
    const bool menus = menus_.Create();
    driveButton_ = MakeButton(window_, kDriveButtonId);
    upButton_ = MakeButton(window_, kUpButtonId);
    return scroll && menus && driveButton_ && upButton_;
}

void FilePanel_c::DestroyWindows() {
    // The child windows go with the pane window.
    scrollBar_.Forget();
    driveButton_ = upButton_ = nullptr;
    menus_.Destroy();
    Panel_c::DestroyWindows();
}

void FilePanel_c::LoadSettings() {
    Panel_c::LoadSettings();
    // The path is copied and the cursor and top are saved before ChangePath, since OnPathChanged
    // sets both to 0.
    const std::u16string before = Path();
    const int32_t cursor = cursor_, top = top_;
    ChangePath(pathSetting_);
    SelectView(*viewSetting_);
    SetSortMode(sortSetting_);
    SetReverse(reverseSetting_);
    SetShowHidden(config::file_pane_show_hidden);
    SetShowSystem(config::file_pane_show_system);
    menus_.ShowState(SortMode(), Reverse(), viewIndex_);
    // The same folder again (the Options sheet applying its settings): the
    // list is the one shown, so the cursor stays on its entry and the page
    // moves only as far as a new view needs to show it.
    if (Path() == before && cursor >= 0 && cursor < EntryCount()) {
        cursor_ = cursor;
        // Keeps the old top if the cursor's entry is still on the page. With a capacity of 10 and
        // the cursor at 25, the top must lie in 16 to 25, so 5 becomes 16 and 30 becomes 25. A
        // capacity of 0 would put the lower bound above the upper one, which std::clamp does not
        // allow.
        top_ = Capacity() > 0 ? std::clamp(top, cursor - Capacity() + 1, cursor) : top;
        ClampTop();
        UpdateScrollBar();
        if (window_) InvalidateRect(window_, nullptr, FALSE);
    }
}

void FilePanel_c::SelectView(int32_t index) {
    // A setting out of range falls back to the two-column view.
    viewIndex_ = index >= 0 && index < kViewCount ? index : 1;
    view_ = views_[static_cast<size_t>(viewIndex_)].get();
    view_->SetRect(layout_.list);
    view_->SetOwner(this);
    if (viewSetting_) WriteSetting(*viewSetting_, viewIndex_);
}

int FilePanel_c::HeaderHeight() const {
    const HeaderBitmaps& b = resources_.Bitmaps();
    return std::max(
        {Panel_c::HeaderHeight(), static_cast<int>(BitmapSize(b.drive).cy), static_cast<int>(BitmapSize(b.up).cy)});
}

RECT FilePanel_c::HeaderTextRect() const { return layout_.headerText; }

// With a 16-pixel icon, 12-pixel text and a slider setting of 13, this gives 16 + 26 + 12 + 6 =
// 60.
int FilePanel_c::MinimumHeight() const {
    const int ih = config::pane_fileinfo_icon ? std::max(resources_.TextHeight(), resources_.SmallIconHeight())
                                              : resources_.TextHeight();
    return std::max(ih + 2 * config::pane_slider_size_x + resources_.TextHeight() + 6, 0);
}

int FilePanel_c::MinimumWidth() const {
    const HeaderBitmaps& b = resources_.Bitmaps();
    return std::max(BitmapSize(b.maximize).cx, BitmapSize(b.restore).cx) + BitmapSize(b.up).cx +
           BitmapSize(b.drive).cx + 4;
}

// The order matters: the layout is computed from the client area, the view's capacity follows from
// its rectangle, and only then can the top be limited and the cursor's entry brought into view. A
// cursor of -1 means there is no entry to show.
void FilePanel_c::SetRect(const RECT& rect) {
    Panel_c::SetRect(rect);
    layout_ = ComputePaneLayout(client_.right, client_.bottom, resources_);
    view_->SetRect(layout_.list);
    scrollBar_.Place(layout_.list, config::pane_slider_size_x);
    ClampTop();
    if (cursor_ != -1) EnsureVisible(cursor_);
    UpdateScrollBar();
    driveRect_ = layout_.driveButton;
    upRect_ = layout_.upButton;
    if (driveButton_)
        MoveWindow(driveButton_, driveRect_.left, driveRect_.top, driveRect_.right - driveRect_.left,
                   driveRect_.bottom - driveRect_.top, TRUE);
    if (upButton_)
        MoveWindow(upButton_, upRect_.left, upRect_.top, upRect_.right - upRect_.left, upRect_.bottom - upRect_.top,
                   TRUE);
    if (window_) InvalidateRect(window_, nullptr, FALSE);
}

// The last page stays full: with 25 entries and a capacity of 10, a top of 20 becomes 15. Taking
// the maximum last turns the negative limit of a short list into 0.
void FilePanel_c::ClampTop() { top_ = std::max(std::min(top_, EntryCount() - Capacity()), 0); }

void FilePanel_c::UpdateScrollBar() { scrollBar_.Update(EntryCount(), Capacity(), top_); }

// Moves only the thumb; a change in entry count or capacity needs UpdateScrollBar.
void FilePanel_c::SetScrollPosition() {
    if (scrollBar_.Window()) SendMessageW(scrollBar_.Window(), SBM_SETPOS, static_cast<WPARAM>(top_), TRUE);
}

// The :: selects the free function; without it the name would find this member.
void FilePanel_c::DrawHeader(HDC dc) { ::DrawHeader(dc, resources_, layout_, *this); }

void FilePanel_c::Paint(HDC dc) {
    Panel_c::Paint(dc);
    SelectObject(dc, resources_.Font().Handle());
    SelectObject(dc, resources_.SeparatorPen());
    DrawInfoLine(dc, resources_, layout_, *this);
    view_->SetRect(layout_.list);
    view_->Draw(dc);
}

void FilePanel_c::InvalidateHeader() {
    Panel_c::InvalidateHeader();
    if (driveButton_) InvalidateRect(driveButton_, nullptr, FALSE);
    if (upButton_) InvalidateRect(upButton_, nullptr, FALSE);
}

void FilePanel_c::ShowInfoNotice(std::u16string text) {
    notice_ = std::move(text);
    InvalidateInfoLine(true);
}

void FilePanel_c::InvalidateInfoLine(bool erase) {
    if (window_) InvalidateRect(window_, &layout_.info, erase ? TRUE : FALSE);
}

void FilePanel_c::InvalidateList() {
    if (window_) InvalidateRect(window_, &layout_.list, FALSE);
}

bool FilePanel_c::OnCommand(int command, HWND control) {
    switch (command) {
        case kDriveButtonId: OnDriveButton(); return true;
        case kUpButtonId: OnUpButton(); return true;
        default: return Panel_c::OnCommand(command, control);
    }
}

bool FilePanel_c::OnMeasureItem(MEASUREITEMSTRUCT& request) {
    if (request.CtlType != ODT_MENU) return false;
    return MeasureDriveItem(drives_, static_cast<int>(request.itemID), request.itemData, request.itemWidth,
                            request.itemHeight);
}

// Menu items and buttons arrive through the same request, told apart by CtlType. Menu commands
// outside the owner-drawn range are refused, and the item whose data equals the current drive is
// drawn as current.
bool FilePanel_c::OnDrawItem(const DRAWITEMSTRUCT& request) {
    if (request.CtlType == ODT_MENU) {
        const int command = static_cast<int>(request.itemID);
        if (command < drive_command::kFirstOwnerDrawn || command > drive_command::kLastOwnerDrawn) return false;
        DrawDriveItem(drives_, request.itemData, request.hDC, request.rcItem, request.itemState,
                      static_cast<ULONG_PTR>(drives_.current) == request.itemData);
        return true;
    }
    const HeaderBitmaps& b = resources_.Bitmaps();
    switch (static_cast<int>(request.CtlID)) {
        case kDriveButtonId: DrawButton(request, b.drive, b.drivePressed); return true;
        case kUpButtonId: DrawButton(request, b.up, b.upPressed); return true;
        default: return Panel_c::OnDrawItem(request);
    }
}

void FilePanel_c::SetAllMarks(int state) {
    for (int32_t i = 0; i < EntryCount(); ++i) SetMark(i, state);
    InvalidateHeader();
}

void FilePanel_c::MarkByMask(std::u16string_view mask, bool includeFolders, int state) {
    Filter_c& filter = MaskFilter();
    filter.SetMasks(mask);
    for (int32_t i = 0; i < EntryCount(); ++i) {
        const FileEntry& e = Entry(i);
        if (SelectedByMask(filter, {e.dwFileAttributes, e.IsParent(), e.Name()}, includeFolders)) SetMark(i, state);
    }
    InvalidateHeader();
}

void FilePanel_c::InvertMarks() {
    for (int32_t i = 0; i < EntryCount(); ++i) SetMark(i, Entry(i).IsMarked() ? 0 : 1);
    InvalidateHeader();
}

// The range test comes first so that Entry is not asked for -1 or an index past the end.
bool FilePanel_c::IsOperable(int32_t index) const {
    return index >= 0 && index < EntryCount() && !Entry(index).IsParent();
}

// cursorOnly_ overrides the marks and takes just the cursor's entry. On false, the path and marked
// size are already filled in but the entries are empty. The entries are references, so they must
// be used before the list changes.
bool FilePanel_c::CollectTargets(TargetSet& targets) {
    targets.path = Path();
    targets.markedSize = MarkedSize();
    targets.entries.clear();
    if (MarkedCount() == 0 || cursorOnly_) {
        if (!IsOperable(cursor_)) return false;
        targets.entries.push_back(std::cref(Entry(cursor_)));
        return true;
    }
    for (int32_t i = 0; i < EntryCount(); ++i)
        if (Entry(i).IsMarked()) targets.entries.push_back(std::cref(Entry(i)));
    return true;
}

// Undoes the wait cursor only if OnLongRead put it up. The top is limited to the new count before
// the cursor is fitted to the page.
void FilePanel_c::OnListRead() {
    if (busy_) {
        SetCursor(cursorBeforeBusy_);
        busy_ = false;
        Sleep(0);
    }
    ClampTop();
    cursor_ = ClampToPage(cursor_);
    InvalidateHeader();
    InvalidateInfoLine(true);
    InvalidateList();
    UpdateScrollBar();
    if (owner_) owner_->OnPaneContentChanged();
}

void FilePanel_c::OnPathChanged() {
    notice_.clear();
    cursor_ = 0;
    top_ = 0;
    WriteSetting(pathSetting_, Path());
}

// InvalidateRect leaves out the right and bottom edges, so both grow by one to repaint the border
// pixels too. The owner is told even when the entry has no rectangle on the page.
void FilePanel_c::OnMarkChanged(int32_t index, int) {
    RECT r;
    if (window_ && view_->EntryRect(index, r)) {
        r.right += 1;
        r.bottom += 1;
        InvalidateRect(window_, &r, TRUE);
    }
    if (owner_) owner_->OnPaneContentChanged();
}

// SetCursor returns the cursor it replaces, which OnListRead puts back when the read ends.
void FilePanel_c::OnLongRead() {
    cursorBeforeBusy_ = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    busy_ = true;
}

bool PaneScrollBar_c::Create(HWND pane, int id) {
    window_ = CreateWindowExW(0, u"SCROLLBAR", u"", WS_CHILD | SBS_VERT, 0, 0, 0, 0, pane,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    return window_ != nullptr;
}

// A list from top 20 to bottom 200 with right edge 240 and width 13 gives a bar at x 227, 179
// high.
void PaneScrollBar_c::Place(const RECT& list, int width) {
    if (!window_) return;
    MoveWindow(window_, list.right - width, list.top, width, list.bottom - list.top - 1, TRUE);
}

void PaneScrollBar_c::Update(int32_t count, int32_t capacity, int32_t top) {
    if (!window_) return;
    if (capacity >= count) {
        ShowWindow(window_, SW_HIDE);
        return;
    }
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // The range is inclusive. With 25 entries and a page of 10, the thumb's last position is 24 -
    // 10 + 1 = 15, the same limit as ClampTop.
    info.nMax = count - 1;
    info.nPage = static_cast<UINT>(capacity);
    info.nPos = top;
    SendMessageW(window_, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&info));
    ShowWindow(window_, SW_SHOW);
}
