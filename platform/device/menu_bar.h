// The menu bar at the bottom of the screen: soft keys from a menu resource,
// tool bar buttons, and the input panel button.
#pragma once

#include <platform/shell.h>

#include <string>
#include <vector>

namespace device {

struct SoftKey {
    std::u16string text;
    UINT id = 0;
    HMENU popup = nullptr;  // opens above the key when tapped
    bool enabled = true;
    RECT rect{};
};

struct ToolButton {
    TBBUTTON button{};
    std::u16string tip;
    RECT rect{};  // bar client coordinates; the arrow part of a drop-down is at its right
};

struct MenuBarState {
    HWND owner = nullptr;
    DWORD flags = 0;
    HMENU menu = nullptr;  // owned: the loaded resource
    std::vector<SoftKey> keys;
    std::vector<ToolButton> buttons;
    HBITMAP images = nullptr;  // the image strip (owned by the bitmap's loader)
    int imageWidth = 16, imageHeight = 16, imageCount = 0;
    RECT sipButton{};
    int pressed = -1;  // element under the stylus: keys, then buttons, then the input panel button
};

MenuBarState* MenuBarOf(HWND bar);
void LayoutMenuBar(HWND bar, MenuBarState& s);
void PaintMenuBar(HWND bar, const MenuBarState& s);

}  // namespace device
