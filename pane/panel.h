// A pane of the main window: its window, its header with the maximize
// button, its maximize and active state, and what the rest of the program
// asks of any pane. The file pane derives from it.
#pragma once

#include "pane/drawing_resources.h"
#include "pane/file_entry.h"
#include "settings/recent_lists.h"

#include <platform/api.h>

#include <cstdint>
#include <string>
#include <string_view>

// Child window ids of the header buttons.
inline constexpr int kMaximizeButtonId = 1;
inline constexpr int kDriveButtonId = 2;
inline constexpr int kUpButtonId = 3;
inline constexpr int kScrollBarId = 4;

class Panel_c;

// What a pane tells the window that holds it, and the one mode it asks it
// about: the pane never reaches into the program around it. The main
// window implements it; a pane without an owner tells nobody.
class PaneOwner_c {
public:
    virtual ~PaneOwner_c() = default;

    // The pane's cursor, marks or listing changed, so commands that depend
    // on them may have changed state.
    virtual void OnPaneContentChanged() = 0;
    // The stylus went down on the pane.
    virtual void OnPaneActivated(Panel_c& pane) = 0;
    // The pane's maximize button was pressed.
    virtual void OnPaneMaximizeButton(Panel_c& pane) = 0;
    // The user opened the file `name` in `folder`.
    virtual void OnPaneStartFile(const std::u16string& folder, std::u16string_view name) = 0;
    // FastSel reversed by tapping ".." a second time.
    virtual void OnPaneToggleFastSel() = 0;
    // In FastSel mode taps mark entries and drags keep earlier marks.
    virtual bool FastSelMode() const = 0;
    // The bookmarks the drive menu lists; none by default.
    virtual const RecentLists_c* Bookmarks() const { return nullptr; }
    // "Edit bookmarks..." was chosen in the pane's drive menu: runs the
    // bookmark editor; the pane reads its folder again afterwards.
    virtual void OnPaneEditBookmarks() {}
    // While true the pane does not read its folder again for changes other
    // programs made (an operation runs, or a dialog asks for a name).
    virtual bool FolderRereadsHeld() const { return false; }
};

class Panel_c {
public:
    Panel_c(bool& maximizedSetting, const DrawingResources_c& resources);
    virtual ~Panel_c();
    Panel_c(const Panel_c&) = delete;
    Panel_c& operator=(const Panel_c&) = delete;

    // Takes the maximized flag from its setting.
    virtual void LoadSettings();
    virtual HWND GetScrollBar() const { return nullptr; }
    // The smallest size the layout may give the pane.
    virtual int MinimumHeight() const { return 0; }
    virtual int MinimumWidth() const { return 0; }
    // Moves the pane window to `rect` (parent client coordinates).
    virtual void SetRect(const RECT& rect);
    // Called by the main window's 200 ms timer.
    virtual void OnTimer() {}
    // A timer of the pane window itself.
    virtual void OnWindowTimer(UINT_PTR /*id*/) {}

    virtual int32_t GetEntryCount() const = 0;
    virtual const FileEntry& GetEntry(int32_t index) const = 0;
    virtual bool MarkByName(std::u16string_view name, int state) = 0;
    virtual void SetAllMarks(int state) = 0;
    virtual void MarkByMask(std::u16string_view mask, bool includeFolders, int state) = 0;
    virtual void InvertMarks() = 0;
    virtual const std::u16string& GetPath() const = 0;
    virtual int32_t GetMarkedCount() const = 0;
    virtual uint64_t GetMarkedSize() const = 0;
    virtual int32_t GetCursor() const = 0;
    virtual bool IsOperable(int32_t index) const = 0;
    virtual void Read() = 0;
    virtual void Refresh() = 0;
    // False when there is nothing to operate on.
    virtual bool CollectTargets(TargetSet& targets) = 0;
    virtual void ChangePath(std::u16string_view text) = 0;
    virtual void PlaceCursorOnName(std::u16string_view name) = 0;
    // A button action; false when the pane does not handle it.
    virtual bool HandleAction(int /*code*/) { return false; }
    // Forgets a stylus action in progress (the pane is being hidden).
    virtual void CancelDrag() {}

    virtual void Paint(HDC dc);
    virtual void OnStylusDown(int x, int y);
    virtual void OnStylusUp(int /*x*/, int /*y*/) {}
    virtual void OnStylusMove(int /*x*/, int /*y*/) {}
    virtual void OnScroll(int /*code*/, int /*position*/) {}
    // True when the command was the pane's.
    virtual bool OnCommand(int command, HWND control);
    virtual bool OnMeasureItem(MEASUREITEMSTRUCT& /*request*/) { return false; }
    virtual bool OnDrawItem(const DRAWITEMSTRUCT& request);

    // The pane window, a child of `parent` of class "PanelClass", and the
    // maximize button.
    virtual bool CreateWindows(HWND parent);
    virtual void DestroyWindows();
    virtual void DrawHeader(HDC dc);
    virtual int HeaderHeight() const;
    virtual RECT HeaderTextRect() const;
    // Asks for the header band and its buttons to be drawn again.
    virtual void InvalidateHeader();

    // Asks for the maximize button to be drawn again (it shows whether the
    // pane is maximized).
    void InvalidateMaximizeButton();

    HWND Window() const { return window_; }
    const RECT& ClientRect() const { return client_; }
    bool IsActive() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    bool IsMaximized() const { return maximized_; }
    // Also stores the flag in the pane's maximized setting.
    void SetMaximized(bool maximized);
    // The flag alone; the setting keeps its value.
    void SetMaximizedFlag(bool maximized) { maximized_ = maximized; }
    // How often the header was asked to redraw (seen by tests).
    int HeaderInvalidations() const { return headerInvalidations_; }

    // The pane whose window is `hwnd`, or null.
    static Panel_c* FromWindow(HWND hwnd);

    // Who hears of the pane's changes; null for nobody.
    void SetOwner(PaneOwner_c* owner) { owner_ = owner; }
    PaneOwner_c* Owner() const { return owner_; }

protected:
    // The owner's FastSel mode; off without an owner.
    bool IsFastSel() const { return owner_ != nullptr && owner_->FastSelMode(); }
    // Draws an owner-drawn header button with the picture for its state.
    void DrawButton(const DRAWITEMSTRUCT& request, HBITMAP normal, HBITMAP pressed);

    const DrawingResources_c& resources_;
    HWND window_ = nullptr;
    RECT client_{};
    HWND maximizeButton_ = nullptr;
    bool maximized_ = false;
    RECT maximizeRect_{};
    bool active_ = false;
    bool& maximizedSetting_;
    int headerInvalidations_ = 0;
    PaneOwner_c* owner_ = nullptr;
};

// The window procedure of "PanelClass".
LRESULT PanelWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
