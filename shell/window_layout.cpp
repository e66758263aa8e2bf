/*
 * Decides where the main window, the two panes and the bar between them stand, and which pane is
 * active or maximized. The bar's position is kept in the settings, one value per orientation, and
 * LayOutPanes derives the pane rectangles from it, so a change stores the position first and lays
 * out after. ApplyWindowGeometry has to run before PositionSplitter when the window changes,
 * because the client size and the splitter's limits follow from its move. While a pane is
 * maximized the bar is hidden and the stored position has no effect on the layout.
 */
#include "shell/window_layout.h"

#include "base/device_queries.h"
#include "base/path_helpers.h"
#include "pane/file_panel.h"
#include "pane/panel.h"
#include "settings/setting_changes.h"
#include "settings/settings_vars.h"
#include "shell/menu_commands.h"
#include "shell/shell_state.h"
#include "shell/splitter.h"

#include <platform/api.h>

#include <algorithm>

namespace {

// The room a dialog leaves above the menu bar for a bar of its own.
constexpr int kExtraBarHeight = 20;

RECT ScreenRectOf(HWND hwnd) {
    RECT r{};
    if (hwnd) GetWindowRect(hwnd, &r);
    return r;
}

// The orientation in force picks the setting. The result is a reference, so WriteSetting is given
// the setting itself and not a copy of its value.
int& StoredPosition() { return Orientation() == PaneOrientation::Stacked ? config::splitter_y : config::splitter_x; }

Panel_c* OtherOf(const Panel_c& pane) {
    ShellState& s = Shell();
    return &pane == s.pane1 ? static_cast<Panel_c*>(s.pane2) : static_cast<Panel_c*>(s.pane1);
}

// Sets or clears a pane's active flag, redrawing its header when it changed.
void SetActiveFlag(Panel_c* pane, bool active) {
    if (!pane || pane->IsActive() == active) return;
    pane->SetActive(active);
    pane->InvalidateHeader();
}

void ShowPane(Panel_c* pane, int show) {
    if (pane && pane->Window()) ShowWindow(pane->Window(), show);
}

// A drag moved the bar: its leading edge becomes the stored position.
void OnSplitterMoved() {
    ShellState& s = Shell();
    const RECT& b = s.splitter->Bounds();
    WriteSetting(StoredPosition(), Orientation() == PaneOrientation::Stacked ? b.top : b.left);
    LayOutPanes();
    // Draws now instead of waiting for the message queue to run empty, so the panes keep up with
    // the bar during a drag.
    if (s.mainWindow) UpdateWindow(s.mainWindow);
}

}  // namespace

// The value -1 follows the screen: 240 x 320 gives stacked panes, 320 x 240 or a square screen
// side by side. Otherwise 0 means stacked and other values side by side.
PaneOrientation Orientation() {
    if (config::pane_force_layout == -1)
        return Shell().screenWidth < Shell().screenHeight ? PaneOrientation::Stacked : PaneOrientation::SideBySide;
    return config::pane_force_layout == 0 ? PaneOrientation::Stacked : PaneOrientation::SideBySide;
}

bool PanesSideBySide() { return Orientation() == PaneOrientation::SideBySide; }

bool ComputeMainWindowRect(bool forDialog, bool extraBar, RECT& rect) {
    const RECT menuBar = ScreenRectOf(Shell().menuBar);
    const RECT taskBar = ScreenRectOf(FindWindowW(u"HHTaskBar", nullptr));
    SIPINFO sip{};
    sip.cbSize = sizeof sip;
    if (!SipGetInfo(&sip)) return false;
    int bottom;
    // With the input panel up, the visible desktop sets the bottom and `extraBar` has no effect;
    // otherwise it is the menu bar's top, less 20 or, in high resolution, 40 when a dialog asks
    // for the extra bar.
    if (sip.fdwFlags & SIPF_ON) {
        bottom = sip.rcVisibleDesktop.bottom;
    } else {
        bottom = menuBar.top;
        if (forDialog && extraBar) bottom -= IsHighResolution() ? 2 * kExtraBarHeight : kExtraBarHeight;
    }
    if (config::fullscreen && !forDialog) {
        rect.top = 0;
        rect.bottom = bottom;
    } else {
        rect.top = taskBar.bottom;
        // For a task bar from 0 to 26 and a bottom of 294 this is 294 - 26 + 26 = 294: a task bar
        // at the top edge of the screen leaves the bottom where it was.
        rect.bottom = bottom - (taskBar.bottom - taskBar.top) + rect.top;
    }
    rect.left = 0;
    rect.right = Shell().screenWidth;
    return true;
}

bool ApplyWindowGeometry() {
    ShellState& s = Shell();
    if (!s.mainWindow) return false;
    RECT r{};
    if (!ComputeMainWindowRect(false, false, r)) return false;
    if (!SHFullScreen(s.mainWindow, config::fullscreen ? SHFS_HIDETASKBAR : SHFS_SHOWTASKBAR)) return false;
    // While a dialog of the program is in front (a turn of the screen with a
    // sheet open), the window is moved under it: neither raised above it nor
    // made the active window, which would take the task bar's title and the
    // keys from the dialog.
    const HWND active = GetActiveWindow();
    const UINT keepBehind = active && active != s.mainWindow ? SWP_NOACTIVATE | SWP_NOZORDER : 0;
    if (!SetWindowPos(s.mainWindow, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                      SWP_SHOWWINDOW | keepBehind))
        return false;
    Sleep(0);
    if (s.splitter) {
        // The client size is the one the move's WM_SIZE stored.
        const bool stacked = Orientation() == PaneOrientation::Stacked;
        const int low = s.pane1 ? (stacked ? s.pane1->MinimumHeight() : s.pane1->MinimumWidth()) : 0;
        const int min2 = s.pane2 ? (stacked ? s.pane2->MinimumHeight() : s.pane2->MinimumWidth()) : 0;
        // The high limit is for the bar's trailing edge: a client height of 268 with a minimum of
        // 60 for pane 2 gives 208. A missing pane counts 0.
        s.splitter->SetLimits(low, (stacked ? s.clientHeight : s.clientWidth) - min2);
    }
    return true;
}

void PositionSplitter(bool centre) {
    ShellState& s = Shell();
    const bool stacked = Orientation() == PaneOrientation::Stacked;
    const int extent = stacked ? s.clientHeight : s.clientWidth;
    const int t = config::splitter_thickness;
    int position;
    if (centre) {
        position = (extent - t) / 2;
    } else {
        position = stacked ? config::splitter_y : config::splitter_x;
        // With an extent of 268 and a thickness of 6, a stored 300 becomes 262 and a negative
        // value 0; centred, the bar would start at 131.
        position = position < 0 ? 0 : std::min(position, extent - t);
    }
    // A client area thinner than the bar has no room for it: the bar starts at 0.
    position = std::max(position, 0);
    WriteSetting(StoredPosition(), position);
    if (s.splitter) {
        s.splitter->SetBounds(stacked ? RECT{0, position, s.screenWidth, position + t}
                                      : RECT{position, 0, position + t, s.screenHeight});
    }
    // The panes take the stored position even where the limits moved the bar.
    LayOutPanes();
}

void PositionSplitterForNewScreen() {
    const ShellState& s = Shell();
    const bool stacked = Orientation() == PaneOrientation::Stacked;
    const int extent = stacked ? s.clientHeight : s.clientWidth;
    const int t = config::splitter_thickness;
    const int stored = stacked ? config::splitter_y : config::splitter_x;
    const int position = std::clamp(stored, 0, std::max(0, extent - t));
    // Take an extent of 320 and a thickness of 6. A stored 200 leaves 200 and 114 for the panes,
    // and 114 is not below 320 / 3 = 106, so the position stays; a stored 250 leaves only 64, so
    // the bar is centred at 157.
    const int narrower = std::min(position, extent - position - t);
    PositionSplitter(narrower < extent / 3);
}

void LayOutPanes() {
    ShellState& s = Shell();
    const int w = s.clientWidth;
    const int h = s.clientHeight;
    for (Panel_c* pane : {static_cast<Panel_c*>(s.pane1), static_cast<Panel_c*>(s.pane2)}) {
        if (pane && pane->IsMaximized()) {
            pane->SetRect(RECT{0, 0, s.screenWidth, h});
            if (s.splitter) {
                s.splitter->CancelDrag();
                if (s.splitter->Window()) ShowWindow(s.splitter->Window(), SW_HIDE);
            }
            // The first maximized pane ends the layout. The other pane keeps its old rectangle,
            // which does not show because MaximizePane hid its window.
            return;
        }
    }
    const int t = config::splitter_thickness;
    if (Orientation() == PaneOrientation::Stacked) {
        const int y = config::splitter_y;
        if (s.pane1) s.pane1->SetRect(RECT{0, 0, w, y});
        if (s.pane2) s.pane2->SetRect(RECT{0, y + t, w, h});
    } else {
        const int x = config::splitter_x;
        if (s.pane1) s.pane1->SetRect(RECT{0, 0, x, h});
        if (s.pane2) s.pane2->SetRect(RECT{x + t, 0, w, h});
    }
    if (s.splitter && s.splitter->Window()) ShowWindow(s.splitter->Window(), SW_SHOW);
}

void ApplySplitterThickness() {
    ShellState& s = Shell();
    if (!s.splitter) return;
    const bool stacked = Orientation() == PaneOrientation::Stacked;
    const RECT& b = s.splitter->Bounds();
    const int t = config::splitter_thickness;
    s.splitter->SetBounds(stacked ? RECT{b.left, b.top, b.right, b.top + t}
                                  : RECT{b.left, b.top, b.left + t, b.bottom});
    // Read back from the bar, since SetBounds may have shifted it: with a high limit of 208, a bar
    // at 202 that grows from 6 to 12 would end at 214, so it moves to 196.
    WriteSetting(StoredPosition(), stacked ? s.splitter->Bounds().top : s.splitter->Bounds().left);
    LayOutPanes();
}

bool CreateSplitter(HWND parent) {
    ShellState& s = Shell();
    auto splitter = std::make_unique<Splitter_c>();
    if (!splitter->Create(parent, s.instance)) return false;
    splitter->SetOnMoved(OnSplitterMoved);
    s.splitter = std::move(splitter);
    return true;
}

void DestroySplitter() { Shell().splitter.reset(); }

void RecreateSplitterBrushes() {
    if (Shell().splitter) Shell().splitter->RecreateGdi();
}

void ActivatePane(Panel_c& pane) {
    if (pane.IsActive()) return;
    SetActiveFlag(&pane, true);
    SetActiveFlag(OtherOf(pane), false);
    UpdateToolBar();
}

void MaximizePane(Panel_c& pane) {
    pane.SetMaximized(true);
    pane.InvalidateMaximizeButton();
    SetActiveFlag(&pane, true);
    Panel_c* other = OtherOf(pane);
    SetActiveFlag(other, false);
    if (other) {
        // Must be cleared before LayOutPanes, which takes the first pane flagged as maximized:
        // with the flag left on pane 1, maximizing pane 2 would lay out pane 1 instead.
        other->SetMaximizedFlag(false);
        ShowPane(other, SW_HIDE);
        other->CancelDrag();
    }
    // The pane may be the one an earlier maximize hid.
    ShowPane(&pane, SW_SHOW);
    LayOutPanes();
    // The active pane may have changed.
    UpdateToolBar();
}

void RestorePanes() {
    ShellState& s = Shell();
    for (Panel_c* pane : {static_cast<Panel_c*>(s.pane1), static_cast<Panel_c*>(s.pane2)}) {
        if (!pane) continue;
        pane->SetMaximized(false);
        pane->InvalidateMaximizeButton();
    }
    ShowPane(s.pane1, SW_SHOW);
    ShowPane(s.pane2, SW_SHOW);
    // Both flags are clear by now, so this lays out the two panes again. Centring replaces the
    // position stored before the pane was maximized.
    PositionSplitter(true);
}

void ToggleFullScreen() {
    WriteSetting(config::fullscreen, !config::fullscreen);
    ApplyWindowGeometry();
    PositionSplitter(true);
}

void ToggleMaximizeActivePane() {
    Panel_c* active = ActivePane();
    if (!active) return;
    if (active->IsMaximized()) RestorePanes();
    else MaximizePane(*active);
}

void OnPaneMaximizeButton(Panel_c& pane) {
    if (pane.IsMaximized()) RestorePanes();
    else MaximizePane(pane);
    // Unlike ToggleMaximizeActivePane, the button path also gives the keyboard focus to the main
    // window.
    if (Shell().mainWindow) SetFocus(Shell().mainWindow);
}

void SwitchPanes() {
    if (Panel_c* other = OtherPane()) ActivatePane(*other);
}
