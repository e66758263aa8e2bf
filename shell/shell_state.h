// The long-lived objects of the program, created at start-up and destroyed
// at shutdown, and the queries other parts of the program use on them.
#pragma once

#include "pane/drawing_resources.h"
#include "pane/folder_reader.h"
#include "settings/colour_group.h"
#include "settings/command_table.h"
#include "settings/recent_lists.h"
#include "settings/saved_var_file.h"
#include "settings/tokenizer.h"
#include "shell/splitter.h"

#include <platform/api.h>

#include <memory>
#include <string>
#include <vector>

class Panel_c;
class FilePanel_c;

struct ShellState {
    HINSTANCE instance = nullptr;
    HWND mainWindow = nullptr;
    HWND menuBar = nullptr;
    HMENU selectionMenu = nullptr;
    HMENU miscMenu = nullptr;
    FilePanel_c* pane1 = nullptr;  // owned by `panes`
    FilePanel_c* pane2 = nullptr;
    std::vector<std::unique_ptr<Panel_c>> panes;  // creation order
    std::unique_ptr<Splitter_c> splitter;
    UINT_PTR timerId = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    int screenWidth = 240;
    int screenHeight = 320;
    int reapplyCountdown = 0;
    bool reapplyFlag = true;
    bool savedInputPanelState = false;
    bool fastSel = false;
    HMODULE systemLibrary = nullptr;
    void* unregisterFunc1 = nullptr;
    bool windowClassesRegistered = false;
    std::u16string programFolder;

    std::unique_ptr<Tokenizer_c> tokenizer;
    std::unique_ptr<CommandTable_c> commandTable;
    SavedVarFile_c configFile;
    SavedVarFile_c buttonsFile;
    SavedVarFile_c colorsFile;
    ColourGroupReader colourGroups;
    RecentLists_c recentLists;
    StorageCardList_c storageCards;
};

// The one shell state of the program.
ShellState& Shell();
// Empties the shell state and rebuilds the three settings schemas over the
// settings variables (program load; tests call it between runs).
void ResetShellState();

HWND MainWindow();
HWND MenuBar();
FilePanel_c* Pane1();
FilePanel_c* Pane2();
// Pane 1 when its active flag is set, else pane 2 (null before the panes exist).
FilePanel_c* ActivePane();
FilePanel_c* OtherPane();
int ClientWidth();
int ClientHeight();
int ScreenWidth();
int ScreenHeight();
bool FastSelMode();
void SetFastSelMode(bool on);
const StorageCardList_c& StorageCards();

// The one set of drawing resources both panes draw with: made at start-up
// after the settings, and again when the colour scheme or the font changes
// (the panes keep a reference to the same object).
DrawingResources_c& PaneDrawing();
// The panes' resources and the dialog fonts from the current settings;
// false when the pane font cannot be made.
bool CreateDrawingResources();
void DeleteDrawingResources();
