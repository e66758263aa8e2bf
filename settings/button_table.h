// The hardware-button actions of the command registry with the settings
// that hold their key codes (0 for none): the name the Buttons page shows,
// the key of "buttons.ini", the setting and whether the active pane or the
// shell carries the action out. The order is the order of "buttons.ini", of
// the Buttons page's list and of hot-key registration.
#pragma once

#include "resources/command_registry.h"

#include <cstdint>
#include <span>
#include <string_view>

struct ButtonAction {
    std::u16string_view name;
    std::u16string_view key;
    int32_t* code;
    CommandHandler handler;
    Command command;
};

constexpr int kButtonActionCount = static_cast<int>(ButtonCommandRowCount());

std::span<const ButtonAction> ButtonActions();
// The setting that holds the key of `command`'s button; none without one.
int32_t* ButtonCode(Command command);
