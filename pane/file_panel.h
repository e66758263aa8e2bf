// The file pane: a pane (Panel_c) showing a folder (FolderModel_c) through
// one of five views, with the drive and up buttons, the scroll bar and its
// menus. It is bound to the settings of the first or the second pane, which
// it keeps up to date as its folder and view change.
#pragma once

#include "pane/drive_menu.h"
#include "pane/file_view.h"
#include "pane/folder_model.h"
#include "pane/pane_bands.h"
#include "pane/pane_menus.h"
#include "pane/panel.h"

// The pane's vertical scroll bar: a child "SCROLLBAR" window along the
// right edge of the list, shown only while the entries exceed one page.
class PaneScrollBar_c {
public:
    bool Create(HWND pane, int id);
    HWND Window() const { return window_; }
    // The window goes with the pane window.
    void Forget() { window_ = nullptr; }

    // Along the right edge of `list`, `width` wide, one pixel short of its
    // bottom.
    void Place(const RECT& list, int width);
    // Range 0 to count - 1, page `capacity`, position `top`; hidden when one
    // page holds every entry.
    void Update(int32_t count, int32_t capacity, int32_t top);

private:
    HWND window_ = nullptr;
};

// What lies under a point of the pane, with the entry it stands for.
enum class PaneHitKind { kNone = 0, kBelowLast = 1, kHeader = 2, kInfoLine = 3, kOnEntry = 4 };
struct PaneHit {
    PaneHitKind kind = PaneHitKind::kNone;
    int32_t index = -1;
};

class FilePanel_c : public Panel_c, public FolderModel_c, private ViewOwner_c {
public:
    // `number` is 1 or 2: which pane's settings it binds. The folder is read
    // and followed through `reader`.
    FilePanel_c(int number, const DrawingResources_c& resources, const ColourGroupList_c& colourGroups,
                const StorageCardList_c& storageCards, FolderReader_c& reader);
    ~FilePanel_c() override;

    // Path, view, sort, reverse and filters from the bound settings; does
    // not read the folder.
    void LoadSettings() override;
    void SelectView(int32_t index);
    int32_t ViewIndex() const { return viewIndex_; }
    const FileView_c& CurrentView() const { return *view_; }
    const PaneLayout& Layout() const { return layout_; }
    int32_t Top() const { return top_; }
    int Number() const { return number_; }
    // Whether the wait cursor is up for a long read.
    bool Busy() const { return busy_; }
    const PaneMenus_c& Menus() const { return menus_; }
    HWND DriveButton() const { return driveButton_; }
    HWND UpButton() const { return upButton_; }

    HWND GetScrollBar() const override { return scrollBar_.Window(); }
    int MinimumHeight() const override;
    int MinimumWidth() const override;
    void SetRect(const RECT& rect) override;

    int32_t GetEntryCount() const override { return EntryCount(); }
    const FileEntry& GetEntry(int32_t index) const override { return Entry(index); }
    bool MarkByName(std::u16string_view name, int state) override { return SetMarkByName(name, state); }
    void SetAllMarks(int state) override;
    void MarkByMask(std::u16string_view mask, bool includeFolders, int state) override;
    void InvertMarks() override;
    const std::u16string& GetPath() const override { return Path(); }
    int32_t GetMarkedCount() const override { return MarkedCount(); }
    uint64_t GetMarkedSize() const override { return MarkedSize(); }
    int32_t GetCursor() const override { return cursor_; }
    bool IsOperable(int32_t index) const override;
    // Both follow the folder read from then on.
    void Read() override;
    void Refresh() override;
    bool CollectTargets(TargetSet& targets) override;
    void ChangePath(std::u16string_view text) override { SetPath(text); }
    void PlaceCursorOnName(std::u16string_view name) override;
    // The pane's button actions (the codes bound in "buttons.ini").
    bool HandleAction(int code) override;
    void CancelDrag() override;

    void Paint(HDC dc) override;
    // A tap is decided when the stylus leaves the screen, where it does;
    // a stylus that moves to another entry first drags a selection, and one
    // that rests on an entry or the header text opens its menu.
    void OnStylusDown(int x, int y) override;
    void OnStylusUp(int x, int y) override;
    void OnStylusMove(int x, int y) override;
    void OnScroll(int code, int position) override;
    // Scrolls a row per tick while a drag rests on the header or the info
    // line band, and follows the folder's changes.
    void OnTimer() override;
    // Reads the folder again when another program changed it: within a tick
    // or two, at most one read per spacing (longer for a folder that takes
    // long to read), never while the stylus, a menu or the owner holds the
    // pane. Marks, the cursor's entry (or its nearest neighbour) and its row
    // on the page are kept.
    void FollowFolder();
    // How many reads the folder's changes caused, and the steps of those
    // read in steps.
    int32_t ChangeReads() const { return changeReads_; }
    int32_t ChangeReadSteps() const { return readSteps_; }
    void OnWindowTimer(UINT_PTR id) override;
    bool FollowingFolder() const { return follower_.Following(); }
    bool OnCommand(int command, HWND control) override;
    // The drive menu's entries are measured and drawn here.
    bool OnMeasureItem(MEASUREITEMSTRUCT& request) override;
    bool OnDrawItem(const DRAWITEMSTRUCT& request) override;
    bool CreateWindows(HWND parent) override;
    void DestroyWindows() override;
    void DrawHeader(HDC dc) override;
    int HeaderHeight() const override;
    RECT HeaderTextRect() const override;
    void InvalidateHeader() override;

    // The cursor and the page (the stylus and the buttons build on these).
    int32_t ClampToPage(int32_t index) const;
    void MoveCursor(int32_t index);
    void SetTop(int32_t index);
    void EnsureVisible(int32_t index);
    // Scrolls the page just enough to hold the cursor's entry (after the page
    // changed size), keeping the cursor on it.
    void PageToCursor();

    // The menus: each answers the command chosen (0: none) after acting on it.
    int ShowSortMenu(int x, int y);
    int ShowViewMenu(int x, int y);
    int ShowPaneMenu(int x, int y);
    // The context menu of entry `index` on the page: of the marked entries
    // when it is marked, else of that entry alone (the cursor moves onto
    // it); none for the parent entry.
    int ShowEntryMenu(int32_t index, int x, int y);
    // A command of the pane's menus or of an entry's context menu.
    void RunMenuCommand(int command);
    bool CursorOnly() const { return cursorOnly_; }
    // Shows `text` in the info line until the cursor or the folder changes.
    void ShowInfoNotice(std::u16string text);
    std::u16string_view InfoNotice() const override { return notice_; }

    // Navigation: a folder is entered (the parent entry goes up), a file is
    // started through the shell.
    void OpenEntry(int32_t index);
    void EnterFolder(int32_t index);
    // To the parent folder with the cursor on the folder just left; nothing
    // at the root.
    void GoUp();
    // Starts a file whose name has a dot; other entries are left alone.
    void StartFile(int32_t index);
    // A tap on entry `index`: the first tap moves the cursor, a tap on the
    // cursor entry opens it when `open` is set; FastNav opens at once and
    // FastSel marks instead.
    void Tap(int32_t index, bool open);
    // The header text and the info line band first, then the view's hit.
    PaneHit PaneHitTest(int x, int y) const;
    // Marks the entries from the drag start to `end` and unmarks those the
    // drag has left; `overStart` (the stylus on the middle half of the start
    // entry) unmarks the start entry too.
    void ExtendSelection(int32_t end, bool overStart);

    // The stylus state (seen by tests).
    bool StylusPressed() const { return pressed_; }
    int32_t PressedEntry() const { return pressedEntry_; }
    int32_t DragStart() const { return dragStart_; }
    int32_t DragEnd() const { return dragEnd_; }
    PaneHitKind AutoScrollDirection() const { return autoScroll_; }

    // Reached from the header buttons. The drive button opens the drive
    // menu below itself and opens the folder chosen; a folder that is gone
    // opens the nearest one above it that exists, with a message that says so.
    void OnDriveButton();
    void OnUpButton();

protected:
    void OnListRead() override;
    void OnPathChanged() override;
    void OnMarkChanged(int32_t index, int state) override;
    void OnLongRead() override;

private:
    // ViewOwner_c: what the views read.
    int32_t GetTop() const override { return top_; }
    int32_t GetIconIndex(int32_t index) override { return FolderModel_c::GetIconIndex(index); }
    bool IsPaneActive() const override { return IsActive(); }

    int32_t Capacity() const { return view_->Capacity(); }
    void ClampTop();
    void UpdateScrollBar();
    void SetScrollPosition();
    void InvalidateInfoLine(bool erase);
    void InvalidateList();
    // Pops `menu` up at pane point (x, y); the chosen command or 0.
    int TrackMenu(HMENU menu, int x, int y);
    void SetSort(int32_t mode, bool reverse);
    // Flips the cursor entry's mark; the header shows the new totals.
    void ToggleCursorMark();
    // The entry menu of the cursor entry at the centre of its rectangle.
    void ShowCursorEntryMenu();
    // Moves the cursor a column left (negative) or right in multi-column
    // views, a page in the one-column view.
    void MoveByColumn(int direction);
    // Whether the platform sees the stylus rest at pane point (x, y) long
    // enough for a tap-and-hold.
    bool RecogniseHold(int x, int y);
    // Whether a stylus down at pane point (x, y) is the second tap of a
    // double tap whose first tap opened a folder.
    bool SecondTapOfOpening(int x, int y);
    // Whether pane point (x, y) is on the middle half of the drag start
    // entry.
    bool OverDragStart(int x, int y) const;

    int number_;
    int32_t viewIndex_ = 1;
    std::array<std::unique_ptr<FileView_c>, kViewCount> views_;
    FileView_c* view_ = nullptr;
    int32_t* viewSetting_ = nullptr;  // bound after the first view is chosen
    std::u16string& pathSetting_;
    int32_t& sortSetting_;
    bool& reverseSetting_;
    PaneMenus_c menus_;
    bool busy_ = false;
    HCURSOR cursorBeforeBusy_ = nullptr;
    PaneScrollBar_c scrollBar_;
    HWND driveButton_ = nullptr;
    HWND upButton_ = nullptr;
    RECT driveRect_{};
    RECT upRect_{};
    PaneLayout layout_{};
    int32_t cursor_ = -1;
    int32_t top_ = 0;
    // Stylus state; -1 and off while no stylus action needs it.
    int32_t pressedEntry_ = -1;
    int32_t dragStart_ = -1;
    int32_t dragEnd_ = -1;
    bool pressed_ = false;
    PaneHitKind autoScroll_ = PaneHitKind::kNone;
    bool cursorOnly_ = false;
    // Where and when (message time) the last tap opened a folder: the
    // second tap of a double tap there is not taken as a tap in the folder
    // just opened. Off once the next stylus down has been looked at.
    std::u16string notice_;
    bool tapOpenedFolder_ = false;
    POINT openingTap_{};
    LONG openingTapTime_ = 0;
    DriveList drives_;
    // Following the folder's changes.
    struct KeptCursor;
    KeptCursor KeepCursor() const;
    void PlaceKeptCursor(const KeptCursor& kept);
    bool ChangeReadsHeld() const;
    void RereadForChange();
    void EndChangeRead(DWORD stallMs);
    void StopStepRead();
    FolderFollower_c follower_;
    bool changePending_ = false;
    bool inMenu_ = false;
    int32_t changeReads_ = 0;
    int32_t readSteps_ = 0;
    DWORD readStart_ = 0;
    DWORD lastChangeRead_ = 0;
    DWORD changeSpacing_ = 0;
};
