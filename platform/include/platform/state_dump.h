// The device's state as the host dumps it for scripts and tests. The
// program and the controls add what only they know through these hooks;
// the host writes everything as JSON.
#pragma once

#include <platform/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One thing a list, combo box, menu, tool bar or menu bar holds.
struct DumpItem {
    std::u16string text;
    int id = 0;
    bool checked = false;
    bool enabled = true;
    bool selected = false;
    std::optional<RECT> rect;  // screen pixels, while it is shown
};

// What a window class adds to each of its windows' entries.
struct WindowDumpDetails {
    int checked = 0;
    std::vector<DumpItem> items;
};
using WindowDumpHook = std::function<void(HWND, WindowDumpDetails&)>;
// Registers (or, with an empty hook, removes) the hook of a window class.
void SetWindowDumpHook(std::u16string_view className, WindowDumpHook hook);

struct PaneEntryDump {
    std::u16string name;
    bool folder = false;
    bool marked = false;
    std::optional<RECT> rect;  // relative to the pane, for visible entries
};

struct PaneDump {
    std::u16string path;
    bool active = false;
    bool maximized = false;
    int view = 0;
    int sort = 0;
    bool reverse = false;
    int cursor = -1;
    int top = 0;
    int markedCount = 0;
    uint64_t markedSize = 0;
    RECT rect{};      // the pane window in screen pixels
    RECT listRect{};  // relative to the pane
    int rowHeight = 0;
    int rowsPerColumn = 0;
    int capacity = 0;
    std::u16string notice;  // what the info line says in place of the cursor entry; written when not empty
    std::vector<PaneEntryDump> entries;
};
using PaneDumpProvider = std::function<std::vector<PaneDump>()>;
// The program's panes; an empty provider leaves "panes" empty.
void SetPaneDumpProvider(PaneDumpProvider provider);

// The handheld shell's part: full-screen mode and the input panel.
struct ShellDumpState {
    bool fullscreen = false;
    bool inputPanelVisible = false;
};
void SetShellDumpProvider(std::function<ShellDumpState()> provider);

}  // namespace platform
