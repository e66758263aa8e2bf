/*
 * Matches a key code against a table that pairs each button setting with a function, after
 * offering it to the active pane. File operations re-enter through DispatchCommand with the tool
 * bar's ids, so a button and its tool bar twin run the same code.
 */
#include "shell/key_dispatcher.h"

#include "pane/file_panel.h"
#include "settings/settings_vars.h"
#include "shell/menu_commands.h"
#include "shell/select_by_mask.h"
#include "shell/shell_state.h"
#include "shell/window_layout.h"

#include <array>
#include <cstdint>

namespace {

// `code` points at the settings variable itself, so a binding changed while the program runs
// counts from the next key press.
struct ShellKeyAction {
    int32_t* code;
    void (*perform)();
};

void RefreshPanes() {
    if (FilePanel_c* pane = Pane1()) pane->Refresh();
    if (FilePanel_c* pane = Pane2()) pane->Refresh();
}

// The mark is a template argument because the table holds plain functions without parameters; each
// value makes its own function.
template <int Mark>
void SetActivePaneMarks() {
    if (FilePanel_c* pane = ActivePane()) pane->SetAllMarks(Mark);
}

void InvertActivePaneMarks() {
    if (FilePanel_c* pane = ActivePane()) pane->InvertMarks();
}

// The operations start as their tool bar buttons do.
template <int CommandId>
void RunCommand() {
    DispatchCommand(CommandId);
}

// In the order in which they are compared with a key.
const std::array<ShellKeyAction, 17> kShellActions{{
    {&buttons::toggle_fullscreen, ToggleFullScreen},
    {&buttons::switch_panels, SwitchPanes},
    {&buttons::maximize_panel, ToggleMaximizeActivePane},
    {&buttons::refresh_panels, RefreshPanes},
    {&buttons::exit, ExitProgram},
    {&buttons::toggle_select, ToggleFastSel},
    {&buttons::toggle_fastnav, ToggleFastNav},
    {&buttons::operation_copymove, RunCommand<command_id::kCopyMove>},
    {&buttons::operation_rename, RunCommand<command_id::kRename>},
    {&buttons::operation_delete, RunCommand<command_id::kDelete>},
    {&buttons::operation_mkdir, RunCommand<command_id::kCreateFolder>},
    {&buttons::operation_search, RunCommand<command_id::kFind>},
    {&buttons::filter_select_all, SetActivePaneMarks<1>},
    {&buttons::filter_select_none, SetActivePaneMarks<0>},
    {&buttons::filter_invert, InvertActivePaneMarks},
    {&buttons::filter_select_filter, [] { SelectByMask(MaskMode::Select); }},
    {&buttons::filter_clear_filter, [] { SelectByMask(MaskMode::Clear); }},
}};

PaneKeyHandler& PaneHandler() {
    static PaneKeyHandler handler;
    return handler;
}

bool OfferToActivePane(UINT keyCode) {
    FilePanel_c* pane = ActivePane();
    if (!pane) return false;
    const PaneKeyHandler& handler = PaneHandler();
    // A replacement handler decides alone: when it returns false, HandleAction is not tried and
    // the key goes on to the shell's table.
    return handler ? handler(*pane, keyCode) : pane->HandleAction(static_cast<int>(keyCode));
}

}  // namespace

bool DispatchKey(UINT keyCode) {
    // 0 stands for "no key" in the settings and is never a key press.
    if (keyCode == 0) return false;
    if (OfferToActivePane(keyCode)) return true;
    for (const ShellKeyAction& action : kShellActions) {
        // The sign is tested before the cast, since a setting of -1 would otherwise become the
        // unsigned code 4294967295. Unbound actions drop out here too.
        if (*action.code > 0 && static_cast<UINT>(*action.code) == keyCode) {
            action.perform();
            return true;
        }
    }
    return false;
}

void SetPaneKeyHandler(PaneKeyHandler handler) { PaneHandler() = std::move(handler); }
