// What every dialog of the program is set up with: the host that tells it
// the main window and the screen, full-screen set-up with its menu bar and
// layout, the stylus drag of small dialogs, the two dialog fonts and help.
#pragma once

#include <platform/types.h>

#include <functional>
#include <string_view>
#include <vector>

// What the dialogs need of the program around them: the main window, the
// remembered screen width and the work area of a full-screen dialog. The
// shell installs these at start-up; until then the dialogs fall back to the
// device's own answers where there is a sound one.
struct DialogHost {
    std::function<HWND()> mainWindow;
    std::function<int()> screenWidth;
    // The main window rectangle computed for a dialog; false when it cannot
    // be computed.
    std::function<bool(RECT&)> dialogRect;
};

void SetDialogHost(DialogHost host);
// The main window, or null when none is known.
HWND DialogMainWindow();
// The remembered screen width, else the device's screen width.
int DialogScreenWidth();
// False when no host is installed or it cannot give the rectangle.
bool DialogWorkArea(RECT& out);

// Full-screen dialogs the handheld's way: a menu bar of their own, sized to
// the screen by the shell, the task bar shown while the program is in
// full-screen mode, and a resize to the visible desktop whenever the input
// panel comes or goes.
// Creates the dialog's menu bar from `menuBarId` with `menuBarFlags`, then
// initialises the dialog with the shell (`dialogFlags`, less SHIDIF_EMPTYMENU
// once the dialog has a menu bar of its own); in full-screen mode
// the task bar is shown again (the main window hides it when it is next
// activated). False when the menu bar or the shell set-up fails.
bool SetUpFullScreenDialog(HWND dialog, int menuBarId, DWORD menuBarFlags, DWORD dialogFlags);
// For a dialog that must not be closed from the title bar: hides the
// shell's Done button.
void HideDoneButton(HWND dialog);
// Shows the task bar while `fullscreen` is on (dialogs and sheets need it).
void ShowTaskBarForDialog();

// On WM_SETTINGCHANGE with SPI_SETSIPINFO: moves the dialog to the main
// window rectangle for dialogs and drops its vertical scroll bar style.
// True when the dialog was resized; it then places its controls and column
// widths again.
bool FitDialogToInputPanel(HWND dialog, UINT message, WPARAM wParam);

// Moving a small dialog by dragging its background with the stylus. Small
// dialogs pass every message they do not handle themselves through here.
// True when the message was a stylus message the drag used.
bool DialogDragHandler(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Full-screen dialog layout: the buttons kept on the bottom edge with the
// main control (a list) stretched over the space above them, and list
// columns in proportion to the screen.
class DialogLayout_c {
public:
    // Margins: 4 pixels vertical and 1 horizontal, doubled on a
    // high-resolution screen.
    void Init(HWND dialog, HWND mainControl);
    // Keeps `control` at the bottom edge; controls are placed in the order added.
    void Anchor(HWND control);
    // Moves the anchored controls down to the bottom edge, keeping their x and
    // size, and sizes the main control to the space left above them.
    void Place() const;

    int VerticalMargin() const { return verticalMargin_; }
    int HorizontalMargin() const { return horizontalMargin_; }

private:
    HWND dialog_ = nullptr;
    HWND main_ = nullptr;
    std::vector<HWND> anchored_;
    int verticalMargin_ = 4;
    int horizontalMargin_ = 1;
};

// List column widths in proportion to the screen: the screen width less 20
// pixels (40 on a high-resolution screen), times `fraction`, rounded to the
// nearest pixel with halves away from zero.
int ColumnWidth(double fraction);

// Opens the help file "KRV.htm" in the help viewer at one of its sections.
namespace help_anchor {
inline constexpr std::u16string_view kMainContents = u"Main_Contents";
inline constexpr std::u16string_view kOptions = u"Options";
inline constexpr std::u16string_view kCopyMove = u"CopyMove";
inline constexpr std::u16string_view kDelete = u"Delete";
inline constexpr std::u16string_view kProps = u"Props";
inline constexpr std::u16string_view kCreateFolder = u"CreateFolder";
inline constexpr std::u16string_view kFileSearch = u"FileSearch";
inline constexpr std::u16string_view kToolbar = u"Toolbar";
inline constexpr std::u16string_view kBookmarks = u"Bookmarks";
}  // namespace help_anchor

// Starts "peghelp.exe" with "file:KRV.htm#" + anchor. A missing viewer or
// help file is not reported: help is a convenience, never an error.
void OpenHelp(std::u16string_view anchor);

// The two dialog fonts: bold for dialog headers and titles, normal for
// secondary texts, both from the system font's description at 13 pixels
// (26 on a high-resolution screen).
// Makes both fonts anew for the present screen; false when one cannot be made.
bool CreateDialogFonts();
void DeleteDialogFonts();
// The fonts, made on first use when CreateDialogFonts has not run.
HFONT BoldDialogFont();
HFONT NormalDialogFont();
// Puts the bold dialog font on a dialog's control.
void SetBoldDialogFont(HWND dialog, int controlId);
