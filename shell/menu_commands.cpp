/*
 * Builds the tool bar and the two popup menus from the command registry and carries out the
 * commands chosen in them. An id from WM_COMMAND or from a popup menu is looked up as a registry
 * row, and the row's command is then run through the handler table, which hardware keys reach
 * directly by RunCommand. The same table holds the rules by which UpdateToolBar greys buttons. The
 * states last sent to those buttons are remembered, so CreateMenuBarAndMenus, which resets them,
 * has to come before any update.
 */
#include "shell/menu_commands.h"

#include "base/device_queries.h"
#include "base/path_helpers.h"
#include "pane/file_panel.h"
#include "resources/program_resources.h"
#include "resources/toolbar_bitmaps.h"
#include "settings/setting_changes.h"
#include "settings/settings_vars.h"
#include "shell/file_commands.h"
#include "shell/shell_state.h"
#include "shell/window_layout.h"
#include "ui/message_box.h"

#include <platform/api.h>

#include <array>
#include <string>
#include <vector>

namespace {

// The enabled states last sent for the buttons whose state follows the
// active pane (those with an enabled rule); a state is sent only when it
// changes.
std::array<bool, kCommandCount> g_enabledSent = [] {
    // Starts as true because the buttons are added enabled; the index is the Command value, not
    // the command id.
    std::array<bool, kCommandCount> all{};
    all.fill(true);
    return all;
}();

void SetButtonState(int commandId, BYTE state) {
    // TB_SETSTATE replaces the whole state, so callers must pass each flag that is to stay, the
    // check mark included.
    if (HWND bar = Shell().menuBar) SendMessageW(bar, TB_SETSTATE, static_cast<WPARAM>(commandId), MAKELONG(state, 0));
}

void SetCheckButtonState(int commandId, bool checked) {
    SetButtonState(commandId, checked ? TBSTATE_CHECKED | TBSTATE_ENABLED : TBSTATE_ENABLED);
}

BYTE ToolButtonStyle(CommandKind kind) {
    switch (kind) {
        case CommandKind::Check: return TBSTYLE_CHECK;
        // The drop-down part makes the arrow send TBN_DROPDOWN, which the window procedure passes
        // to ShowSelectionMenu.
        case CommandKind::CheckDropDown: return TBSTYLE_CHECK | TBSTYLE_DROPDOWN;
        default: return TBSTYLE_BUTTON;
    }
}

void AddToolBar(HWND bar) {
    const bool high = IsHighResolution();
    const int size = high ? 32 : 16;
    CommandBar_AddBitmap(bar, Shell().instance, high ? toolbar_bitmap::kStripLarge : toolbar_bitmap::kStrip,
                         toolbar_bitmap::kImageCount, size, size);

    // The image of each button is its position in the strip.
    const std::vector<const CommandRow*> rows = CommandRowsAt(CommandPlace::ToolBar);
    // Button i takes image i, so the order of the tool bar rows in the registry must match the
    // order of images in both strips.
    std::vector<TBBUTTON> buttons(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        buttons[i].iBitmap = static_cast<int>(i);
        buttons[i].idCommand = rows[i]->id;
        buttons[i].fsState = TBSTATE_ENABLED;
        buttons[i].fsStyle = ToolButtonStyle(rows[i]->kind);
    }
    // The control must know the structure's size before it can read the array sent with
    // TB_ADDBUTTONS.
    SendMessageW(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(bar, TB_ADDBUTTONS, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    SetCheckButtonState(command_id::kToggleFastNav, config::fastnav);

    std::vector<std::u16string> texts;
    for (const CommandRow* row : rows) texts.emplace_back(row->text);
    std::vector<LPWSTR> tips;
    // Pointers are taken only once `texts` is complete: a short string keeps its characters inside
    // the object, so a growing vector would move them and leave earlier pointers dangling.
    for (std::u16string& text : texts) tips.push_back(text.data());
    CommandBar_AddToolTips(bar, static_cast<UINT>(tips.size()), tips.data());
    // Matches the state the new buttons were just given; a leftover false would keep UpdateButton
    // from greying that button.
    g_enabledSent.fill(true);
}

// Returns null when the menu cannot be created; otherwise the caller owns it, and
// DestroyPopupMenus frees the two kept in the shell state.
HMENU MakeMenu(CommandPlace place) {
    HMENU menu = CreatePopupMenu();
    if (menu) AppendCommandItems(menu, place);
    return menu;
}

// Opens `menu` above the menu bar at the right edge of the tool bar button
// at `buttonIndex`; the command chosen, or 0.
int TrackAboveButton(HMENU menu, int buttonIndex, UINT alignment) {
    ShellState& s = Shell();
    if (!menu || !s.menuBar) return 0;
    RECT bar{}, button{};
    GetWindowRect(s.menuBar, &bar);
    // The rectangle is relative to the tool bar, so the bar's screen position is added below. With
    // the bar at left 0, top 294 and a button with right 32, top 2, the menu's bottom edge is put
    // at x 32, y 297.
    if (!SendMessageW(s.menuBar, TB_GETITEMRECT, static_cast<WPARAM>(buttonIndex), reinterpret_cast<LPARAM>(&button)))
        return 0;
    // TPM_RETURNCMD makes the call return the chosen id instead of sending WM_COMMAND, and 0 when
    // the menu is dismissed.
    return static_cast<int>(TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_BOTTOMALIGN | alignment, bar.left + button.right,
                                             bar.top + button.top + 1, s.mainWindow, nullptr));
}

// Carries out the item chosen in the drop-down menu of `place`; nothing for
// none (0).
void RunChosenItem(int commandId, CommandPlace place) {
    const CommandRow* row = FindCommandRow(commandId);
    if (row && row->place == place && row->handler == CommandHandler::Shell) RunCommand(row->command);
}

// Something to act on: an entry other than the parent-folder entry.
bool HasOperableEntries(const FilePanel_c& pane) {
    const int32_t n = pane.GetEntryCount();
    // Two or more entries must include one that is not the parent folder, so only a lone entry is
    // looked at. With no entries neither side holds and GetEntry is not called.
    return n > 1 || (n == 1 && !pane.GetEntry(0).IsParent());
}

// No marks at all also passes; StartRename itself makes sure that exactly one target was
// collected.
bool HasOneToRename(const FilePanel_c& pane) { return HasOperableEntries(pane) && pane.GetMarkedCount() <= 1; }

void RefreshPanes() {
    if (FilePanel_c* pane = Pane1()) pane->Refresh();
    if (FilePanel_c* pane = Pane2()) pane->Refresh();
}

// The mark is a template argument because the handler table holds plain functions without
// parameters.
template <int Mark>
void SetActivePaneMarks() {
    if (FilePanel_c* pane = ActivePane()) pane->SetAllMarks(Mark);
}

void InvertActivePaneMarks() {
    if (FilePanel_c* pane = ActivePane()) pane->InvertMarks();
}

template <MaskMode Mode>
void MarkActivePaneByMask() {
    // The pane is checked first, since SelectByMask asks for the mask before it looks for a pane.
    if (ActivePane()) SelectByMask(Mode);
}

// Every row of the registry that the shell carries out, with its handler;
// the tool bar buttons with a rule are enabled by it.
constexpr CommandHandlerEntry kHandlers[] = {
    {Command::Exit, ExitProgram, nullptr},
    {Command::SwitchPanes, SwitchPanes, nullptr},
    {Command::MaximizePane, ToggleMaximizeActivePane, nullptr},
    {Command::RefreshPanes, RefreshPanes, nullptr},
    {Command::Fullscreen, ToggleFullScreen, nullptr},
    {Command::ToggleFastSel, ToggleFastSel, HasOperableEntries},
    {Command::ToggleFastNav, ToggleFastNav, nullptr},
    {Command::CopyMove, StartCopyMove, HasOperableEntries},
    {Command::Rename, StartRename, HasOneToRename},
    {Command::Delete, StartDelete, HasOperableEntries},
    {Command::CreateFolder, StartCreateFolder, nullptr},
    {Command::Find, StartFind, nullptr},
    {Command::SelectAll, SetActivePaneMarks<1>, nullptr},
    {Command::ClearSelection, SetActivePaneMarks<0>, nullptr},
    {Command::InvertSelection, InvertActivePaneMarks, nullptr},
    {Command::SelectFilter, MarkActivePaneByMask<MaskMode::Select>, nullptr},
    {Command::ClearFilter, MarkActivePaneByMask<MaskMode::Clear>, nullptr},
    {Command::Options, ShowOptions, nullptr},
    {Command::Miscellaneous, ShowMiscellaneousMenu, nullptr},
    {Command::AddBookmark, AddBookmark, nullptr},
    {Command::Properties, ShowProperties, nullptr},
    {Command::EntryCopyMove, StartCopyMove, nullptr},
    {Command::EntryRename, StartRename, nullptr},
    {Command::EntryDelete, StartDelete, nullptr},
};
// Listing a command twice fails as well as leaving one out, so HandlerOf can stop at its first
// match.
static_assert(CommandHandlerFaults(kHandlers) == 0,
              "every shell command of the registry needs exactly one handler, and every handler a shell command");

const CommandHandlerEntry* HandlerOf(Command command) {
    for (const CommandHandlerEntry& h : kHandlers)
        if (h.command == command) return &h;
    return nullptr;
}

void UpdateButton(const CommandHandlerEntry& h, const FilePanel_c& pane) {
    // Needs an entry whose `enabled` is not null; UpdateToolBar filters out the others.
    bool& sent = g_enabledSent[static_cast<size_t>(h.command)];
    const bool enabled = h.enabled(pane);
    if (enabled == sent) return;
    // The FastSel button keeps its check mark while the mode is on, so that
    // it never says the opposite of the mode.
    const bool checked = h.command == Command::ToggleFastSel && FastSelMode();
    // With FastSel on and nothing left to act on, this sends TBSTATE_CHECKED alone: greyed but
    // still checked.
    SetButtonState(CommandIdOf(h.command), BYTE((enabled ? TBSTATE_ENABLED : 0) | (checked ? TBSTATE_CHECKED : 0)));
    sent = enabled;
}

}  // namespace

std::span<const CommandHandlerEntry> CommandHandlers() { return kHandlers; }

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
    // s.menuBar must be stored by now, because setting the FastNav button's state inside goes
    // through it.
    AddToolBar(s.menuBar);
    s.selectionMenu = MakeMenu(CommandPlace::SelectionMenu);
    s.miscMenu = MakeMenu(CommandPlace::MiscellaneousMenu);
    // If only one menu could be made, it stays in the shell state for DestroyPopupMenus to free.
    return s.selectionMenu && s.miscMenu;
}

void DestroyPopupMenus() {
    ShellState& s = Shell();
    if (s.selectionMenu) DestroyMenu(s.selectionMenu);
    if (s.miscMenu) DestroyMenu(s.miscMenu);
    // Cleared handles make a second call harmless and keep the menus from being opened after they
    // are destroyed.
    s.selectionMenu = nullptr;
    s.miscMenu = nullptr;
}

void DispatchCommand(int commandId) {
    // The drop-down menus return their choice to the shell instead of
    // sending it, and a button-only action has no id: neither comes here.
    const CommandRow* row = FindCommandRow(commandId);
    if (row && row->handler == CommandHandler::Shell && row->place != CommandPlace::SelectionMenu &&
        row->place != CommandPlace::MiscellaneousMenu)
        RunCommand(row->command);
}

void RunCommand(Command command) {
    // The `enabled` rule is not consulted, so a hardware key can start a command whose button is
    // greyed; handlers must cope with having nothing to act on.
    if (const CommandHandlerEntry* h = HandlerOf(command)) h->run();
}

void ShowSelectionMenu(int buttonId) {
    // The menu is placed by index 0 and not by `buttonId`, which fits only while FastSel's row
    // comes first on the tool bar.
    if (buttonId != command_id::kToggleFastSel) return;
    // Right-aligned at the first button's right edge.
    RunChosenItem(TrackAboveButton(Shell().selectionMenu, 0, TPM_RIGHTALIGN), CommandPlace::SelectionMenu);
}

void ShowMiscellaneousMenu() {
    HMENU menu = Shell().miscMenu;
    if (!menu) return;
    // Set at each opening, because full screen may have been switched by another route since the
    // last one.
    CheckMenuItem(menu, command_id::kFullscreen,
                  static_cast<UINT>(MF_BYCOMMAND | (config::fullscreen ? MF_CHECKED : MF_UNCHECKED)));
    // Left-aligned at the last button's right edge.
    const int last = static_cast<int>(CommandRowsAt(CommandPlace::ToolBar).size()) - 1;
    RunChosenItem(TrackAboveButton(menu, last, TPM_LEFTALIGN), CommandPlace::MiscellaneousMenu);
}

void UpdateToolBar() {
    const FilePanel_c* pane = ActivePane();
    if (!pane || !Shell().menuBar) return;
    // The entry commands of a pane's menu share functions with buttons but have no rule, so they
    // are passed over here.
    for (const CommandHandlerEntry& h : kHandlers)
        if (h.enabled && CommandRowOf(h.command).place == CommandPlace::ToolBar) UpdateButton(h, *pane);
}

void ToggleFastSel() {
    SetFastSelMode(!FastSelMode());
    // The enabled part repeats what was last sent, so switching the mode by a hardware key does
    // not light up a greyed button.
    const BYTE enabled = g_enabledSent[static_cast<size_t>(Command::ToggleFastSel)] ? TBSTATE_ENABLED : 0;
    SetButtonState(command_id::kToggleFastSel, BYTE(enabled | (FastSelMode() ? TBSTATE_CHECKED : 0)));
}

void ToggleFastNav() {
    WriteSetting(config::fastnav, !config::fastnav);
    // The check mark follows the setting as it reads after the write, not the value that was asked
    // for.
    SetCheckButtonState(command_id::kToggleFastNav, config::fastnav);
}

void ExitProgram() {
    if (config::conf_exit &&
        ShowMessageBox(Shell().mainWindow, u"Exit?", u"Do you wish to exit?", kMessageBoxYesNo) != IDYES)
        return;
    // WM_CLOSE posts the same message from the window procedure without asking this question.
    PostQuitMessage(0);
}
