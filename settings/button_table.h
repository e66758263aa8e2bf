// The 27 button actions: the name the Buttons page shows, the key of
// "buttons.ini" and the setting that holds the action's key code (0 for
// none), and whether the active pane or the shell carries it out. The
// table's order is the order of "buttons.ini", of the Buttons page's list
// and of hot-key registration.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

enum class ButtonHandler { Shell, Pane };

struct ButtonAction {
    std::u16string_view name;
    std::u16string_view key;
    int32_t* code;
    ButtonHandler handler;
};

constexpr int kButtonActionCount = 27;

std::span<const ButtonAction> ButtonActions();
