// The menu bar with its nine tool bar buttons, the selection and
// miscellaneous drop-down menus, the command dispatcher behind WM_COMMAND,
// the shell's own small actions and the tool bar's enabled states.
#pragma once

#include "resources/command_registry.h"

#include <platform/types.h>

#include <span>
#include <type_traits>

class FilePanel_c;

// What the shell does for one of its rows of the command registry, and
// when the item is enabled (always when `enabled` is null).
struct CommandHandlerEntry {
    Command command;
    void (*run)();
    bool (*enabled)(const FilePanel_c& activePane);
};

// How many ways `handlers` fails to pair with the registry: a shell row
// without exactly one handler, or a handler for a row the shell does not
// carry out. The shell's own table is checked at compile time with it.
constexpr int CommandHandlerFaults(std::span<const CommandHandlerEntry> handlers) {
    int faults = 0;
    for (const CommandRow& row : kCommandRows) {
        int found = 0;
        for (const CommandHandlerEntry& h : handlers) found += h.command == row.command ? 1 : 0;
        if (row.handler == CommandHandler::Shell ? found != 1 : found != 0) ++faults;
    }
    for (const CommandHandlerEntry& h : handlers) {
        if (static_cast<size_t>(h.command) >= kCommandCount) ++faults;
        // A handler's address is known not to be null at compile time only
        // where the compiler may assume so, which the undefined-behaviour
        // sanitizer forbids; the tests check it at run time.
        if (!std::is_constant_evaluated() && !h.run) ++faults;
    }
    return faults;
}

// The shell's handler table.
std::span<const CommandHandlerEntry> CommandHandlers();

// Creates the menu bar with its tool bar and both popup menus; false when
// the menu bar or either menu cannot be made.
bool CreateMenuBarAndMenus(HWND mainWindow);
void DestroyPopupMenus();
// WM_COMMAND from the menu bar, the tool bar and the panes' menus: the
// handler of the id's row, if the shell carries it out. The drop-down menus
// carry out their own choice.
void DispatchCommand(int commandId);
// Carries out a shell command, as its item or its button does.
void RunCommand(Command command);
// A tool bar drop-down arrow: the selection menu, for FastSel's arrow only.
void ShowSelectionMenu(int buttonId);
// The miscellaneous menu; Exit and Fullscreen are carried out.
void ShowMiscellaneousMenu();
// Enables FastSel, Copy/Move, Rename and Delete when the active pane has
// something to act on (Rename: with at most one entry marked).
void UpdateToolBar();

// The shell's own actions, shared by the tool bar, the menus and the
// hardware buttons.
// Inverts FastSel mode; the FastSel button shows it checked while it is on.
void ToggleFastSel();
// Inverts `fastnav`; the FastNav button shows it checked while it is on.
void ToggleFastNav();
// Asks "Exit?" first when `conf_exit` is set; on Yes (or without the
// question) posts the quit message with exit code 0.
void ExitProgram();
