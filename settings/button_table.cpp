#include "settings/button_table.h"

#include "settings/settings_vars.h"

#include <array>

namespace {

#define KARVO_BUTTON_VARIABLE_ROW(name, id, place, slot, kind, text, handler, key, buttonName, rank) key
#define KARVO_BUTTON_VARIABLE(type, key, value) &buttons::key,
#define KARVO_NO_BUTTON_VARIABLE()
// The settings in registry order, one for each row with a button.
int32_t* const kCodes[] = {KARVO_COMMANDS(KARVO_BUTTON_VARIABLE_ROW, KARVO_BUTTON_VARIABLE, KARVO_NO_BUTTON_VARIABLE)};
static_assert(std::size(kCodes) == kButtonActionCount);
#undef KARVO_NO_BUTTON_VARIABLE
#undef KARVO_BUTTON_VARIABLE
#undef KARVO_BUTTON_VARIABLE_ROW

std::array<ButtonAction, kButtonActionCount> MakeActions() {
    std::array<ButtonAction, kButtonActionCount> actions{};
    const auto rows = ButtonCommandRows();
    for (size_t i = 0; i < actions.size(); ++i)
        actions[i] = {rows[i]->buttonName, rows[i]->buttonKey, kCodes[i], rows[i]->handler, rows[i]->command};
    return actions;
}

}  // namespace

std::span<const ButtonAction> ButtonActions() {
    static const std::array<ButtonAction, kButtonActionCount> actions = MakeActions();
    return actions;
}

int32_t* ButtonCode(Command command) {
    for (const ButtonAction& action : ButtonActions())
        if (action.command == command) return action.code;
    return nullptr;
}
