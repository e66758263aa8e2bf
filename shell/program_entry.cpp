// The program's entry point: one instance per device, start-up, the message
// loop, shutdown.
#include "shell/shell_state.h"
#include "shell/startup.h"

#include <platform/api.h>

#include <cstdint>

int WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int showCommand) {
    Shell().instance = instance;
    if (HWND running = FindWindowW(u"FileManagerClass", u"Karvo")) {
        // The lowest bit brings the window's owned windows along.
        SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(running) | 1));
        return 0;
    }
    if (!Initialise()) {
        Shutdown();
        return 0;
    }
    ShowWindow(MainWindow(), showCommand);
    UpdateWindow(MainWindow());
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    Shutdown();
    return static_cast<int>(msg.wParam);
}
