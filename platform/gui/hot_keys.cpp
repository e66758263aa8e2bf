/*
 * Keeps the registered hot keys in one process-wide list and matches key events against it.
 * RegisterHotKey checks the window handle, then the table refuses a key that another window or id
 * already holds. Registration and matching compare modifiers through the same normalization, so
 * two entries that would answer the same key press count as duplicates. A match is returned as a
 * copy, so it stays usable when the list changes afterwards.
 */
#include "gui/hot_keys.h"

#include "gui/window.h"

#include <platform/kernel.h>

#include <algorithm>

namespace gui {

namespace {
constexpr UINT kModifierMask = MOD_ALT | MOD_CONTROL | MOD_SHIFT | MOD_WIN;

// The handheld's application buttons (0xC1..0xCF) come with the Windows key
// held, so a hot key for one matches with or without MOD_WIN.
UINT KeyModifiers(UINT vk, UINT modifiers) {
    // Drops MOD_KEYUP before comparing, so registrations that differ just in that bit are the same
    // key.
    modifiers &= kModifierMask;
    if (vk >= 0xC1 && vk <= 0xCF) modifiers &= ~static_cast<UINT>(MOD_WIN);
    return modifiers;
}
}  // namespace

HotKeyTable& HotKeyTable::Get() {
    static HotKeyTable table;
    return table;
}

bool HotKeyTable::Register(HWND hwnd, int id, UINT modifiers, UINT vk) {
    auto sameKey = [&](const HotKey& k) {
        return k.vk == vk && KeyModifiers(k.vk, k.modifiers) == KeyModifiers(vk, modifiers);
    };
    auto sameId = [&](const HotKey& k) { return k.hwnd == hwnd && k.id == id; };
    // The entry about to be replaced is exempt, so a window can register its own id again with an
    // unchanged key.
    if (std::any_of(keys_.begin(), keys_.end(), [&](const HotKey& k) { return sameKey(k) && !sameId(k); })) {
        SetLastError(ERROR_HOTKEY_ALREADY_REGISTERED);
        return false;
    }
    // Registering again under the same window and id replaces the key.
    for (HotKey& k : keys_) {
        if (sameId(k)) {
            k.modifiers = modifiers;
            k.vk = vk;
            return true;
        }
    }
    keys_.push_back(HotKey{hwnd, id, modifiers, vk});
    return true;
}

bool HotKeyTable::Unregister(HWND hwnd, int id) {
    auto it = std::find_if(keys_.begin(), keys_.end(), [&](const HotKey& k) { return k.hwnd == hwnd && k.id == id; });
    if (it == keys_.end()) {
        SetLastError(ERROR_HOTKEY_NOT_REGISTERED);
        return false;
    }
    keys_.erase(it);
    return true;
}

void HotKeyTable::UnregisterAll(HWND hwnd) {
    std::erase_if(keys_, [hwnd](const HotKey& k) { return k.hwnd == hwnd; });
}

std::optional<HotKey> HotKeyTable::Match(UINT vk, UINT held, bool keyUp) const {
    for (const HotKey& k : keys_) {
        if (k.vk != vk || KeyModifiers(k.vk, k.modifiers) != KeyModifiers(vk, held)) continue;
        if (keyUp && !(k.modifiers & MOD_KEYUP)) return std::nullopt;  // the key is taken; its release is silent
        return k;
    }
    return std::nullopt;
}

}  // namespace gui

BOOL RegisterHotKey(HWND hwnd, int id, UINT modifiers, UINT virtualKey) {
    // A null window is accepted and stored as it is; another handle needs a window record.
    if (hwnd && !gui::FindWindowRecord(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return gui::HotKeyTable::Get().Register(hwnd, id, modifiers, virtualKey) ? TRUE : FALSE;
}

BOOL UnregisterHotKey(HWND hwnd, int id) { return gui::HotKeyTable::Get().Unregister(hwnd, id) ? TRUE : FALSE; }
