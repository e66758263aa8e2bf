// Registered hot keys: a key (with modifiers) that goes to the registering
// window as WM_HOTKEY instead of reaching the focus as WM_KEYDOWN.
#pragma once

#include <platform/gui.h>

#include <optional>
#include <vector>

namespace gui {

struct HotKey {
    HWND hwnd = nullptr;
    int id = 0;
    UINT modifiers = 0;  // MOD_ALT, MOD_CONTROL, MOD_SHIFT, MOD_WIN, MOD_KEYUP
    UINT vk = 0;
};

class HotKeyTable {
public:
    static HotKeyTable& Get();
    bool Register(HWND hwnd, int id, UINT modifiers, UINT vk);
    bool Unregister(HWND hwnd, int id);
    void UnregisterAll(HWND hwnd);
    // The hot key a key event triggers with the modifiers held now.
    std::optional<HotKey> Match(UINT vk, UINT heldModifiers, bool keyUp) const;
    void Clear() { keys_.clear(); }

private:
    std::vector<HotKey> keys_;
};

}  // namespace gui
