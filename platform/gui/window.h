// The window system's records: window classes and windows, held in a handle
// table whose handles carry a generation count, so that a handle kept after
// its window was destroyed is recognised as stale instead of reaching freed
// memory (a window may be destroyed inside its own message).
#pragma once

#include "gui/region_names.h"

#include <platform/gui.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gui {

struct WindowClass {
    std::u16string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int classExtra = 0;
    int windowExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    std::u16string menuName;
    int windowCount = 0;
};

struct Window {
    HWND handle = nullptr;
    WindowClass* cls = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;       // for a child window
    HWND owner = nullptr;        // for a top-level window
    std::vector<HWND> children;  // z-order, front first
    RECT rect{};                 // parent client coordinates (screen for top-level windows)
    std::u16string text;
    HINSTANCE instance = nullptr;
    LONG_PTR id = 0;
    LONG_PTR userData = 0;
    std::vector<BYTE> extra;
    uint64_t createdSeq = 0;

    Region invalid;      // client coordinates
    bool erase = false;  // the invalid area asks for WM_ERASEBKGND
    bool destroying = false;

    // Visible regions in screen pixels, valid while visibleGeneration equals
    // the table's layout generation.
    uint64_t visibleGeneration = 0;
    Region visibleClient;
    Region visibleWindow;

    bool Visible() const { return (style & WS_VISIBLE) != 0; }
    // A transparent child (a group box) neither clips its siblings nor takes
    // the stylus; its siblings clip it, whatever the z-order.
    bool Transparent() const { return (style & WS_CHILD) && (exStyle & WS_EX_TRANSPARENT); }
    bool Enabled() const { return (style & WS_DISABLED) == 0; }
    bool Child() const { return (style & WS_CHILD) != 0; }
    int Border() const { return (style & (WS_BORDER | WS_DLGFRAME)) ? 1 : 0; }
    int Width() const { return rect.right - rect.left; }
    int Height() const { return rect.bottom - rect.top; }
};

// All windows. Handles are (generation << 16 | slot << 2): non-zero,
// multiples of four (the lowest bits stay free for flags such as the one
// SetForegroundWindow accepts) and 32 bits wide.
class WindowTable {
public:
    static WindowTable& Get();

    Window* Find(HWND h);
    // A new record, or null when the table is full.
    Window* Create();
    // Frees the record; its handle becomes stale.
    void Free(HWND h);

    std::vector<HWND>& TopLevel() { return topLevel_; }  // front first
    // Every live window (unordered).
    std::vector<HWND> All() const;
    // Incremented whenever geometry, visibility or z-order changes; cached
    // visible regions compare against it.
    uint64_t LayoutGeneration() const { return layoutGeneration_; }
    void LayoutChanged() { ++layoutGeneration_; }
    uint64_t NextCreationSeq() { return ++creationSeq_; }
    // Number of windows with a non-empty invalid region (painting has work).
    int& InvalidCount() { return invalidCount_; }

private:
    struct Slot {
        uint16_t generation = 1;
        std::unique_ptr<Window> window;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<HWND> topLevel_;
    uint64_t layoutGeneration_ = 1;
    uint64_t creationSeq_ = 0;
    int invalidCount_ = 0;
};

inline Window* FindWindowRecord(HWND h) { return WindowTable::Get().Find(h); }

}  // namespace gui
