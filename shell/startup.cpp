/*
 * Brings the program up and takes it down again. Initialise loads the settings files, fills in
 * values still unset, makes the drawing resources, then the main window, menus, splitter and
 * panes, and at last positions and reads the panes; later steps rely on what earlier ones left in
 * Shell(). It returns at a vital failure without undoing anything, so Shutdown has to follow a
 * failed start as well as a finished run. ApplyColourScheme serves both start-up and later changes
 * of scheme, which is why it allows for a splitter and panes that do not exist yet.
 */
#include "shell/startup.h"

#include "fileops/operation_context.h"
#include "shell/card_changes.h"

#include "base/device_queries.h"
#include "base/path_helpers.h"
#include "dialogs/question_window.h"
#include "fileops/operation_errors.h"
#include "pane/file_panel.h"
#include "resources/program_resources.h"
#include "settings/font_height.h"
#include "settings/recent_lists.h"
#include "settings/setting_changes.h"
#include "settings/settings_schemas.h"
#include "settings/settings_vars.h"
#include "shell/hardware_buttons.h"
#include "shell/main_window.h"
#include "shell/menu_commands.h"
#include "shell/shell_pane_owner.h"
#include "shell/shell_state.h"
#include "shell/window_layout.h"
#include "ui/dialog_frame.h"

#include <platform/api.h>

namespace {

constexpr WORD kMainIconId = 5000;

int NotSetOrZero(int value) { return value == -1 ? 0 : value; }

bool RegisterWindowClasses() {
    ShellState& s = Shell();
    WNDCLASSW panel{};
    panel.lpfnWndProc = PanelWindowProc;
    panel.hInstance = s.instance;
    panel.hbrBackground = static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH));
    panel.lpszClassName = u"PanelClass";
    RegisterClassW(&panel);

    WNDCLASSW splitter{};
    splitter.lpfnWndProc = SplitterWindowProc;
    splitter.hInstance = s.instance;
    splitter.lpszClassName = u"SplitterClass";
    RegisterClassW(&splitter);

    WNDCLASSW main{};
    main.lpfnWndProc = MainWindowProc;
    main.hInstance = s.instance;
    main.hIcon = LoadIconW(s.instance, MAKEINTRESOURCEW(kMainIconId));
    main.lpszClassName = u"FileManagerClass";
    // Only the main window's class decides the result; the flag tells Shutdown whether there is a
    // class to unregister.
    s.windowClassesRegistered = RegisterClassW(&main) != 0;
    return s.windowClassesRegistered;
}

// Pane types other than 0 have no pane of their own; they get the file pane,
// since the rest of the program needs both panes.
FilePanel_c* MakePane(int number) {
    ShellState& s = Shell();
    auto pane = std::make_unique<FilePanel_c>(number, PaneDrawing(), s.colourGroups.groups, s.storageCards,
                                              DeviceFolderReader());
    // The owner is set before the windows are made, so it is in place for whatever the pane
    // reports from then on.
    pane->SetOwner(&ShellPaneOwner());
    pane->CreateWindows(s.mainWindow);
    pane->LoadSettings();
    FilePanel_c* raw = pane.get();
    s.panes.push_back(std::move(pane));
    return raw;
}

void ShowSavedInputPanel() { SipShowIM(Shell().savedInputPanelState ? SIPF_ON : SIPF_OFF); }

}  // namespace

// With a width of 240 and no thickness set, the centre is 120 - 0 = 120, and the thickness is
// filled in only afterwards; with a stored thickness of 6 it is 120 - 3 = 117. Both splitter
// positions get this value, taken from the width.
void ResolveNotSetDefaults() {
    const bool high = IsHighResolution();
    // Computed from the values held now: the remembered screen width and a
    // thickness that may itself be unset (then counting 0).
    const int centre = Shell().screenWidth / 2 - NotSetOrZero(config::splitter_thickness) / 2;
    if (config::splitter_x == -1) WriteSetting(config::splitter_x, centre);
    if (config::splitter_y == -1) WriteSetting(config::splitter_y, centre);
    if (config::splitter_thickness == -1) WriteSetting(config::splitter_thickness, high ? 12 : 6);
    if (config::pane_slider_size_x == -1) WriteSetting(config::pane_slider_size_x, high ? 24 : 12);
    ResolveFontHeight();
}

void ApplyColourScheme() {
    ShellState& s = Shell();
    const std::u16string folder = SchemeFolder(s.programFolder, config::color_scheme);
    s.colorsFile.Load(*s.tokenizer, ColorsFilePath(folder));
    LoadColourGroups(*s.commandTable, s.colourGroups, GroupsFilePath(folder));
    // Only what draws with the colours: the dialog fonts do not depend on
    // them, and an open dialog (the Options sheet trying a scheme) still
    // draws its texts with them.
    PaneDrawing().Create();
    if (s.splitter) RecreateSplitterBrushes();
    // The panes draw with the new colours at once.
    for (FilePanel_c* pane : {s.pane1, s.pane2})
        if (pane && pane->Window()) InvalidateRect(pane->Window(), nullptr, TRUE);
}

bool Initialise() {
    ShellState& s = Shell();
    RegisterProgramResources();
    // The host is given functions, not values, because the main window does not exist yet; they
    // look it up when they are called.
    SetDialogHost({[] { return Shell().mainWindow; }, [] { return Shell().screenWidth; },
                   [](RECT& r) { return ComputeMainWindowRect(true, false, r); }});
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_DATE_CLASSES};
    InitCommonControlsEx(&icc);
    SHInitExtraControls();

    s.programFolder = ProgramFolder();
    s.tokenizer = std::make_unique<Tokenizer_c>();
    s.commandTable = std::make_unique<CommandTable_c>(*s.tokenizer);

    s.configFile.Load(*s.tokenizer, ConfigFilePath(s.programFolder));
    s.buttonsFile.Load(*s.tokenizer, ButtonsFilePath(s.programFolder));
    // Commands join the table before the file that needs them is read: the colour group commands
    // before ApplyColourScheme, the recent-list commands before ReadRecentFile.
    AddColourGroupCommands(*s.commandTable, s.colourGroups);
    if (!config::color_scheme.empty()) ApplyColourScheme();
    AddRecentCommands(*s.commandTable, s.recentLists);
    s.recentLists.SetPath(RecentFilePath(s.programFolder));
    s.recentLists.ReadRecentFile(*s.commandTable);
    BuildOperationErrorTable();
    SetQuestionWindow(&ShowQuestionWindow);
    SetOperationHoldHooks(&HoldCardChanges, &ReleaseCardChanges);
    ResolveNotSetDefaults();
    CreateDrawingResources();

    if (!RegisterWindowClasses()) return false;
    // MainWindowProc receives its first messages inside this call, while Shell().mainWindow is
    // still null.
    s.mainWindow = CreateWindowExW(0, u"FileManagerClass", u"Karvo", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, s.instance, nullptr);
    if (!s.mainWindow) return false;
    if (!CreateMenuBarAndMenus(s.mainWindow)) return false;
    CreateSplitter(s.mainWindow);

    s.storageCards.RebuildStorageCards();
    s.pane1 = MakePane(1);
    s.pane2 = MakePane(2);
    InstallPaneDump();
    // Registered only now, since ApplySettingChanges works on the window and the panes; the
    // defaults written by ResolveNotSetDefaults above do not pass through it.
    SetSettingsApplier(&ApplySettingChanges);

    // Comes after the panes, whose minimum sizes give the splitter its limits, and before
    // PositionSplitter, which needs the client size this move stores.
    if (!ApplyWindowGeometry()) return false;
    PositionSplitter(config::first_launch);
    WriteSetting(config::first_launch, false);

    // Should both panes be flagged as maximized, pane 1 wins and MaximizePane clears the flag of
    // pane 2.
    if (s.pane1->IsMaximized()) {
        MaximizePane(*s.pane1);
    } else if (s.pane2->IsMaximized()) {
        MaximizePane(*s.pane2);
    } else {
        const bool wasActive = s.pane1->IsActive();
        s.pane1->SetActive(true);
        s.pane2->SetActive(false);
        if (!wasActive) s.pane1->InvalidateHeader();
    }
    s.pane1->Read();
    s.pane2->Read();

    s.timerId = SetTimer(s.mainWindow, kMainTimerId, kMainTimerPeriodMs, MainTimerProc);
    LoadHotKeyLibrary();
    if (s.mainWindow) OnMainWindowActivated();
    ShowSavedInputPanel();
    return true;
}

void Shutdown() {
    ShellState& s = Shell();
    FreeHotKeyLibrary();
    if (s.timerId && s.mainWindow) KillTimer(s.mainWindow, s.timerId);
    s.timerId = 0;
    DestroyPopupMenus();
    UnregisterClassW(u"SplitterClass", s.instance);
    DestroySplitter();
    RemovePaneDump();
    SetSettingsApplier(nullptr);
    if (s.mainWindow) DestroyWindow(s.mainWindow);
    s.mainWindow = nullptr;
    s.menuBar = nullptr;  // a child of the main window, gone with it
    if (s.windowClassesRegistered) UnregisterClassW(u"FileManagerClass", s.instance);
    s.windowClassesRegistered = false;

    // The earliest failure return in Initialise comes after both settings files were loaded, so a
    // failed start writes back loaded values and not empty ones.
    s.configFile.Save();
    s.configFile.Clear();
    s.buttonsFile.Save();
    s.buttonsFile.Clear();
    s.colorsFile.Clear();
    s.recentLists.WriteRecentFile();

    DeleteDrawingResources();
    UnregisterClassW(u"PanelClass", s.instance);
    // The raw pointers are cleared first, so Pane1() and Pane2() give null while the panes are
    // being destroyed.
    s.pane1 = nullptr;
    s.pane2 = nullptr;
    s.panes.clear();
    SetQuestionWindow({});
    SetOperationHoldHooks({}, {});
    ClearOperationErrorTable();
    // The command table was built on the tokenizer, so it is released before it.
    s.commandTable.reset();
    s.tokenizer.reset();
}
