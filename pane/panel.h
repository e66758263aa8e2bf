// A pane of the main window: its window, its header and its maximize state,
// and what the rest of the program asks of any pane. The file pane derives
// from it. The pane window's own drawing and input come with the pane
// window; until then the window only shows the pane's background.
#pragma once

#include "pane/file_entry.h"

#include <platform/api.h>

#include <cstdint>
#include <string>
#include <string_view>

class Panel_c {
public:
    explicit Panel_c(bool& maximizedSetting) : maximizedSetting_(maximizedSetting) {}
    virtual ~Panel_c();
    Panel_c(const Panel_c&) = delete;
    Panel_c& operator=(const Panel_c&) = delete;

    // Takes the maximized flag from its setting.
    virtual void LoadSettings();
    // Moves the pane window to `rect` (parent client coordinates).
    virtual void SetRect(const RECT& rect);
    // Called by the main window's 200 ms timer.
    virtual void OnTimer() {}

    virtual int32_t GetEntryCount() const = 0;
    virtual const FileEntry& GetEntry(int32_t index) const = 0;
    virtual bool MarkByName(std::u16string_view name, int state) = 0;
    virtual void SetAllMarks(int state) = 0;
    virtual void InvertMarks() = 0;
    virtual const std::u16string& GetPath() const = 0;
    virtual int32_t GetMarkedCount() const = 0;
    virtual uint64_t GetMarkedSize() const = 0;
    virtual int32_t GetCursor() const = 0;
    virtual bool IsOperable(int32_t index) const = 0;
    virtual void Read() = 0;
    virtual void Refresh() = 0;
    virtual void ChangePath(std::u16string_view text) = 0;

    // The pane window, a child of `parent` of class "PanelClass".
    virtual bool CreateWindows(HWND parent);
    virtual void DestroyWindows();
    // Asks for the header band to be drawn again.
    virtual void InvalidateHeader();
    // Asks for the header's maximize button to be drawn again (it shows
    // whether the pane is maximized); the pane window owns the button.
    virtual void InvalidateMaximizeButton() {}
    // The smallest size the layout may give the pane.
    virtual int MinimumWidth() const { return 0; }
    virtual int MinimumHeight() const { return 0; }
    // Forgets a stylus action in progress (the pane is being hidden).
    virtual void CancelDrag() {}

    HWND Window() const { return window_; }
    bool IsActive() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    bool IsMaximized() const { return maximized_; }
    // Also stores the flag in the pane's maximized setting.
    void SetMaximized(bool maximized);
    // The flag alone; the setting keeps its value.
    void SetMaximizedFlag(bool maximized) { maximized_ = maximized; }
    // How often the header was asked to redraw (seen by tests and the dump).
    int HeaderInvalidations() const { return headerInvalidations_; }

protected:
    HWND window_ = nullptr;
    RECT client_{};
    bool maximized_ = false;
    bool active_ = false;
    bool& maximizedSetting_;
    int headerInvalidations_ = 0;
};

// The window procedure of "PanelClass".
LRESULT PanelWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
