/*
 * Scans the constant command table for one row or a filtered list, and fills menus from such a
 * list. The lookups return pointers into kCommandRows, which has static storage, so they stay
 * valid and nobody frees them.
 */
#include "resources/command_registry.h"

#include <platform/api.h>

#include <algorithm>

const CommandRow* FindCommandRow(int id) {
    // Many rows share id 0; without this test a search for 0 would return the first, MoveUp.
    if (id == 0) return nullptr;
    for (const CommandRow& row : kCommandRows)
        if (row.id == id) return &row;
    return nullptr;
}

std::vector<const CommandRow*> CommandRowsAt(CommandPlace place) {
    std::vector<const CommandRow*> rows;
    for (const CommandRow& row : kCommandRows)
        if (row.place == place) rows.push_back(&row);
    // The table lists Exit (slot 2), Fullscreen (0), then the separator (1); sorted, the menu
    // reads Fullscreen, separator, Exit.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const CommandRow* a, const CommandRow* b) { return a->slot < b->slot; });
    return rows;
}

std::vector<const CommandRow*> ButtonCommandRows() {
    std::vector<const CommandRow*> rows;
    for (const CommandRow& row : kCommandRows)
        if (!row.buttonKey.empty()) rows.push_back(&row);
    return rows;
}

std::vector<const CommandRow*> ShellKeyOrder() {
    std::vector<const CommandRow*> rows;
    for (const CommandRow* row : ButtonCommandRows())
        if (row->handler == CommandHandler::Shell) rows.push_back(row);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const CommandRow* a, const CommandRow* b) { return a->keyRank < b->keyRank; });
    return rows;
}

void AppendCommandItems(HMENU menu, CommandPlace place) {
    for (const CommandRow* row : CommandRowsAt(place)) {
        if (row->kind == CommandKind::Separator) {
            AppendMenuW(menu, MF_SEPARATOR, static_cast<UINT_PTR>(row->id), nullptr);
            continue;
        }
        const UINT flags = row->kind == CommandKind::Radio ? MF_STRING | MFT_RADIOCHECK : MF_STRING;
        // AppendMenuW needs a terminated string; data() gives one because the row texts are whole
        // literals.
        AppendMenuW(menu, flags, static_cast<UINT_PTR>(row->id), row->text.data());
    }
}
