/*
 * Receives the main window's messages and hands keys, commands and card changes to their
 * dispatchers. Activation and deactivation are a pair: one gives up the hot keys and saves the
 * input panel's state, the other takes them back. What has to last between messages is kept in
 * Shell(), whose mainWindow may still be null when early messages arrive. The timer procedure
 * completes the delayed geometry step that activation arms.
 */
#include "shell/main_window.h"

#include "shell/card_changes.h"

#include "ui/dialog_frame.h"

#include "pane/file_panel.h"
#include "settings/settings_vars.h"
#include "shell/hardware_buttons.h"
#include "shell/menu_commands.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "shell/window_layout.h"

#include <platform/api.h>

namespace {

// Three ticks of the 200 ms timer: 600 ms.
constexpr int kReapplyTicks = 3;

LRESULT OnSize(LPARAM lParam) {
    ShellState& s = Shell();
    s.clientWidth = LOWORD(lParam);
    s.clientHeight = HIWORD(lParam);
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    // The layout is redone only for a new screen size, such as 240x320 turned to 320x240. The size
    // is stored first, so a WM_SIZE sent during that work finds it unchanged and does not start it
    // again.
    if (width != s.screenWidth || height != s.screenHeight) {
        s.screenWidth = width;
        s.screenHeight = height;
        ApplyWindowGeometry();
        PositionSplitterForNewScreen();
        KeepPaneFontUsable();
    }
    return 0;
}

void OnDeactivated() {
    UnregisterButtonHotKeys();
    SIPINFO sip{};
    sip.cbSize = sizeof sip;
    // If the query fails, the state saved earlier stays and is what the next activation restores.
    if (SipGetInfo(&sip)) Shell().savedInputPanelState = (sip.fdwFlags & SIPF_ON) != 0;
}

void OpenMainHelp() { OpenHelp(help_anchor::kMainContents); }

}  // namespace

void OnMainWindowActivated() {
    ShellState& s = Shell();
    // The flag is used up here, so further activations do not restart the countdown until it is
    // set again.
    if (config::fullscreen && s.reapplyFlag) {
        s.reapplyCountdown = kReapplyTicks;
        s.reapplyFlag = false;
    }
    ApplyWindowGeometry();
    PositionSplitter(false);
    RegisterButtonHotKeys();
}

LRESULT MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ShellState& s = Shell();
    switch (message) {
        case WM_SIZE: return OnSize(lParam);
        case WM_ACTIVATE:
            if (LOWORD(wParam) != 0) {
                if (s.mainWindow) OnMainWindowActivated();
                SipShowIM(s.savedInputPanelState ? SIPF_ON : SIPF_OFF);
            } else {
                OnDeactivated();
            }
            break;
        case WM_SETFOCUS:
            if (!s.mainWindow) break;
            SetForegroundWindow(s.mainWindow);
            return 0;
        // Only the message loop is told to end; DefWindowProcW would destroy the window at once.
        case WM_CLOSE: PostQuitMessage(0); return 0;
        case WM_SETTINGCHANGE:
            if (s.mainWindow && GetActiveWindow() == s.mainWindow && wParam == SPI_SETSIPINFO) {
                ApplyWindowGeometry();
                PositionSplitter(true);
            }
            return 0;
        // Non-zero means the background is dealt with, so the system does not erase it.
        case WM_ERASEBKGND: return 1;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header && header->code == TBN_DROPDOWN)
                ShowSelectionMenu(reinterpret_cast<const NMTOOLBARW*>(lParam)->iItem);
            return 0;
        }
        case WM_HELP: OpenMainHelp(); return 1;
        case WM_KEYDOWN:
            if (DispatchKey(static_cast<UINT>(wParam))) return 0;
            break;
        case WM_COMMAND: DispatchCommand(LOWORD(wParam)); return 0;
        case WM_DEVICECHANGE:
            if (wParam == DBT_DEVICEARRIVAL || wParam == DBT_DEVICEREMOVECOMPLETE) OnStorageCardsChanged();
            return 1;
        case WM_HOTKEY: DispatchKey(static_cast<UINT>(wParam)); break;
        default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void MainTimerProc(HWND, UINT, UINT_PTR, DWORD) {
    ShellState& s = Shell();
    if (s.pane1) s.pane1->OnTimer();
    if (s.pane2) s.pane2->OnTimer();
    // Runs 3, 2, 1, 0 and acts on the step to 0; an idle countdown stays at 0 because it is tested
    // first.
    if (s.reapplyCountdown > 0 && --s.reapplyCountdown == 0) ApplyWindowGeometry();
}
