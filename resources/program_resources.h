// The resources compiled into the program and their registration with the
// device, so that its resource calls find them; here too the dialog resources
// every part shares: the three message box templates and the menu bars of
// full-screen dialogs and property sheets.
#pragma once

// Message box templates: Ok; Ok and Cancel; Yes and No.
constexpr int kMessageBoxOk = 5069;
constexpr int kMessageBoxOkCancel = 5070;
constexpr int kMessageBoxYesNo = 5071;

// Controls of the message boxes: the header line and the text below it.
constexpr int kMessageBoxHeaderId = 1186;
constexpr int kMessageBoxTextId = 1192;

// Menu bars: "Ok" and "Cancel"; "Navigate" and "Cancel"; "Cancel" alone.
constexpr int kMenuBarOkCancel = 5007;
constexpr int kMenuBarNavigateCancel = 5009;
constexpr int kMenuBarCancel = 5024;

// The "Navigate" command of menu bar 5009.
constexpr int kNavigateCommand = 1079;

// Registers the blocks above with the device; call once before any dialog
// opens (a second call replaces them with equal data).
void RegisterDialogResources();

// Registers every resource of the program: the blocks above, the bitmaps and
// every dialog template.
void RegisterProgramResources();
