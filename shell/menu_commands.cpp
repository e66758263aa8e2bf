#include "shell/menu_commands.h"

#include "base/path_helpers.h"
#include "base/screen_resolution.h"
#include "pane/file_panel.h"
#include "resources/dialog_resources.h"
#include "resources/toolbar_bitmaps.h"
#include "settings/setting_changes.h"
#include "settings/settings_vars.h"
#include "shell/file_commands.h"
#include "shell/select_by_mask.h"
#include "shell/shell_state.h"
#include "shell/window_layout.h"
#include "ui/message_box.h"

#include <platform/api.h>

#include <array>
#include <string>

namespace {

struct ToolButtonSpec {
    int id;
    BYTE style;
    std::u16string_view tip;
};

// In bar order; the image of each is its position in the strip.
constexpr std::array<ToolButtonSpec, toolbar_bitmap::kImageCount> kToolButtons{{
    {command_id::kToggleFastNav, TBSTYLE_CHECK, u"Toggle FastNav"},
    {command_id::kToggleFastSel, TBSTYLE_CHECK | TBSTYLE_DROPDOWN, u"Toggle FastSel"},
    {command_id::kCopyMove, TBSTYLE_BUTTON, u"Copy/Move file(s)"},
    {command_id::kRename, TBSTYLE_BUTTON, u"Rename file"},
    {command_id::kDelete, TBSTYLE_BUTTON, u"Delete file(s)"},
    {command_id::kCreateFolder, TBSTYLE_BUTTON, u"Create folder"},
    {command_id::kFind, TBSTYLE_BUTTON, u"Find file(s)"},
    {command_id::kOptions, TBSTYLE_BUTTON, u"Options"},
    {command_id::kMiscellaneous, TBSTYLE_BUTTON, u"Miscellaneous"},
}};

// The enabled states last sent for the buttons whose state follows the
// active pane; a state is sent only when it changes.
struct ToolBarCache {
    bool fastSel = true;
    bool copyMove = true;
    bool rename = true;
    bool remove = true;
};
ToolBarCache g_cache;

void SetButtonState(int commandId, BYTE state) {
    if (HWND bar = Shell().menuBar) SendMessageW(bar, TB_SETSTATE, static_cast<WPARAM>(commandId), MAKELONG(state, 0));
}

void SetCheckButtonState(int commandId, bool checked) {
    SetButtonState(commandId, checked ? TBSTATE_CHECKED | TBSTATE_ENABLED : TBSTATE_ENABLED);
}

void AddToolBar(HWND bar) {
    const bool high = IsHighResolution();
    const int size = high ? 32 : 16;
    CommandBar_AddBitmap(bar, Shell().instance, high ? toolbar_bitmap::kStripLarge : toolbar_bitmap::kStrip,
                         toolbar_bitmap::kImageCount, size, size);

    std::array<TBBUTTON, kToolButtons.size()> buttons{};
    for (size_t i = 0; i < kToolButtons.size(); ++i) {
        buttons[i].iBitmap = static_cast<int>(i);
        buttons[i].idCommand = kToolButtons[i].id;
        buttons[i].fsState = TBSTATE_ENABLED;
        buttons[i].fsStyle = kToolButtons[i].style;
    }
    SendMessageW(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(bar, TB_ADDBUTTONS, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    SetCheckButtonState(command_id::kToggleFastNav, config::fastnav);

    std::array<std::u16string, kToolButtons.size()> texts;
    std::array<LPWSTR, kToolButtons.size()> tips{};
    for (size_t i = 0; i < kToolButtons.size(); ++i) {
        texts[i] = kToolButtons[i].tip;
        tips[i] = texts[i].data();
    }
    CommandBar_AddToolTips(bar, static_cast<UINT>(tips.size()), tips.data());
    g_cache = ToolBarCache{};
}

HMENU MakeSelectionMenu() {
    HMENU menu = CreatePopupMenu();
    if (!menu) return nullptr;
    AppendMenuW(menu, MF_STRING, command_id::kClearFilter, u"Clear filter");
    AppendMenuW(menu, MF_STRING, command_id::kSelectFilter, u"Select filter");
    AppendMenuW(menu, MF_STRING, command_id::kInvertSelection, u"Invert selection");
    AppendMenuW(menu, MF_STRING, command_id::kClearSelection, u"Clear selection");
    AppendMenuW(menu, MF_STRING, command_id::kSelectAll, u"Select all");
    return menu;
}

HMENU MakeMiscellaneousMenu() {
    HMENU menu = CreatePopupMenu();
    if (!menu) return nullptr;
    AppendMenuW(menu, MF_STRING, command_id::kFullscreen, u"Fullscreen");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, command_id::kExit, u"Exit");
    return menu;
}

// Opens `menu` above the menu bar at the right edge of the tool bar button
// at `buttonIndex`; the command chosen, or 0.
int TrackAboveButton(HMENU menu, int buttonIndex, UINT alignment) {
    ShellState& s = Shell();
    if (!menu || !s.menuBar) return 0;
    RECT bar{}, button{};
    GetWindowRect(s.menuBar, &bar);
    if (!SendMessageW(s.menuBar, TB_GETITEMRECT, static_cast<WPARAM>(buttonIndex), reinterpret_cast<LPARAM>(&button)))
        return 0;
    return static_cast<int>(TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_BOTTOMALIGN | alignment, bar.left + button.right,
                                             bar.top + button.top + 1, s.mainWindow, nullptr));
}

void RunSelectionCommand(int command) {
    FilePanel_c* pane = ActivePane();
    if (!pane) return;
    switch (command) {
        case command_id::kSelectAll: pane->SetAllMarks(1); break;
        case command_id::kClearSelection: pane->SetAllMarks(0); break;
        case command_id::kInvertSelection: pane->InvertMarks(); break;
        case command_id::kSelectFilter: SelectByMask(MaskMode::Select); break;
        case command_id::kClearFilter: SelectByMask(MaskMode::Clear); break;
        default: break;
    }
}

// The commands a pane's menus send to the main window.
constexpr int kPaneAddBookmark = 252;
constexpr int kPaneProperties = 256;
constexpr int kPaneCopyMove = 257;
constexpr int kPaneRename = 258;
constexpr int kPaneDelete = 259;

// Something to act on: an entry other than the parent-folder entry.
bool HasOperableEntries(const FilePanel_c& pane) {
    const int32_t n = pane.GetEntryCount();
    return n > 1 || (n == 1 && !pane.GetEntry(0).IsParent());
}

void UpdateButton(int commandId, bool enabled, bool& cached) {
    if (enabled == cached) return;
    // The FastSel button keeps its check mark while the mode is on, so that
    // it never says the opposite of the mode.
    const bool checked = commandId == command_id::kToggleFastSel && FastSelMode();
    SetButtonState(commandId, BYTE((enabled ? TBSTATE_ENABLED : 0) | (checked ? TBSTATE_CHECKED : 0)));
    cached = enabled;
}

}  // namespace

bool CreateMenuBarAndMenus(HWND mainWindow) {
    ShellState& s = Shell();
    SHMENUBARINFO mb{};
    mb.cbSize = sizeof mb;
    mb.hwndParent = mainWindow;
    mb.dwFlags = 0;
    mb.nToolBarId = toolbar_bitmap::kMenuBar;
    mb.hInstRes = s.instance;
    if (!SHCreateMenuBar(&mb)) return false;
    s.menuBar = mb.hwndMB;
    if (!s.menuBar) return false;
    AddToolBar(s.menuBar);
    s.selectionMenu = MakeSelectionMenu();
    s.miscMenu = MakeMiscellaneousMenu();
    return s.selectionMenu && s.miscMenu;
}

void DestroyPopupMenus() {
    ShellState& s = Shell();
    if (s.selectionMenu) DestroyMenu(s.selectionMenu);
    if (s.miscMenu) DestroyMenu(s.miscMenu);
    s.selectionMenu = nullptr;
    s.miscMenu = nullptr;
}

void DispatchCommand(int commandId) {
    switch (commandId) {
        case command_id::kToggleFastSel: ToggleFastSel(); break;
        case command_id::kCopyMove:
        case kPaneCopyMove: StartCopyMove(); break;
        case command_id::kDelete:
        case kPaneDelete: StartDelete(); break;
        case command_id::kCreateFolder: StartCreateFolder(); break;
        case command_id::kFind: StartFind(); break;
        case command_id::kOptions: ShowOptions(); break;
        case command_id::kToggleFastNav: ToggleFastNav(); break;
        case command_id::kRename:
        case kPaneRename: StartRename(); break;
        case command_id::kMiscellaneous: ShowMiscellaneousMenu(); break;
        case kPaneProperties: ShowProperties(); break;
        case kPaneAddBookmark: AddBookmark(); break;
        default: break;
    }
}

void ShowSelectionMenu(int buttonId) {
    if (buttonId != command_id::kToggleFastSel) return;
    // Right-aligned at the first button's right edge.
    RunSelectionCommand(TrackAboveButton(Shell().selectionMenu, 0, TPM_RIGHTALIGN));
}

void ShowMiscellaneousMenu() {
    HMENU menu = Shell().miscMenu;
    if (!menu) return;
    CheckMenuItem(menu, command_id::kFullscreen,
                  static_cast<UINT>(MF_BYCOMMAND | (config::fullscreen ? MF_CHECKED : MF_UNCHECKED)));
    // Left-aligned at the ninth button's right edge.
    switch (TrackAboveButton(menu, static_cast<int>(kToolButtons.size()) - 1, TPM_LEFTALIGN)) {
        case command_id::kExit: ExitProgram(); break;
        case command_id::kFullscreen: ToggleFullScreen(); break;
        default: break;
    }
}

void UpdateToolBar() {
    const FilePanel_c* pane = ActivePane();
    if (!pane || !Shell().menuBar) return;
    const bool operable = HasOperableEntries(*pane);
    UpdateButton(command_id::kToggleFastSel, operable, g_cache.fastSel);
    UpdateButton(command_id::kCopyMove, operable, g_cache.copyMove);
    UpdateButton(command_id::kRename, operable && pane->GetMarkedCount() <= 1, g_cache.rename);
    UpdateButton(command_id::kDelete, operable, g_cache.remove);
}

void ToggleFastSel() {
    SetFastSelMode(!FastSelMode());
    const BYTE enabled = g_cache.fastSel ? TBSTATE_ENABLED : 0;
    SetButtonState(command_id::kToggleFastSel, BYTE(enabled | (FastSelMode() ? TBSTATE_CHECKED : 0)));
}

void ToggleFastNav() {
    WriteSetting(config::fastnav, !config::fastnav);
    SetCheckButtonState(command_id::kToggleFastNav, config::fastnav);
}

void ExitProgram() {
    if (config::conf_exit &&
        ShowMessageBox(Shell().mainWindow, u"Exit?", u"Do you wish to exit?", kMessageBoxYesNo) != IDYES)
        return;
    PostQuitMessage(0);
}
