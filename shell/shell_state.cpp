/*
 * Holds the program's one ShellState and the one set of drawing resources, and answers the small
 * queries on them. The state is made at the first call of Shell() or anew by ResetShellState; the
 * drawing resources are a separate static object, so a reset leaves them as they are.
 */
#include "shell/shell_state.h"

#include "pane/file_panel.h"
#include "settings/settings_schemas.h"
#include "ui/dialog_frame.h"

namespace {

std::unique_ptr<ShellState>& State() {
    static std::unique_ptr<ShellState> state;
    return state;
}

}  // namespace

void ResetShellState() {
    // The assignment destroys the former state, panes included: a reference or pane pointer taken
    // from it before must not be used afterwards.
    State() = std::make_unique<ShellState>();
    BuildConfigSchema(State()->configFile);
    BuildButtonsSchema(State()->buttonsFile);
    BuildColorsSchema(State()->colorsFile);
}

ShellState& Shell() {
    if (!State()) ResetShellState();
    return *State();
}

HWND MainWindow() { return Shell().mainWindow; }
HWND MenuBar() { return Shell().menuBar; }
FilePanel_c* Pane1() { return Shell().pane1; }
FilePanel_c* Pane2() { return Shell().pane2; }

FilePanel_c* ActivePane() {
    ShellState& s = Shell();
    return s.pane1 && s.pane1->IsActive() ? s.pane1 : s.pane2;
}

FilePanel_c* OtherPane() {
    ShellState& s = Shell();
    return ActivePane() == s.pane1 ? s.pane2 : s.pane1;
}

int ClientWidth() { return Shell().clientWidth; }
int ClientHeight() { return Shell().clientHeight; }
int ScreenWidth() { return Shell().screenWidth; }
int ScreenHeight() { return Shell().screenHeight; }
bool FastSelMode() { return Shell().fastSel; }
void SetFastSelMode(bool on) { Shell().fastSel = on; }
const StorageCardList_c& StorageCards() { return Shell().storageCards; }

DrawingResources_c& PaneDrawing() {
    static DrawingResources_c resources;
    return resources;
}

bool CreateDrawingResources() {
    // The dialog fonts are made even when this fails; only the panes' resources decide the result.
    const bool made = PaneDrawing().Create();
    CreateDialogFonts();
    return made;
}

void DeleteDrawingResources() {
    PaneDrawing().Destroy();
    DeleteDialogFonts();
}
