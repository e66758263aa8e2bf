// The six keywords of "groups.ini", which build colour groups one statement
// at a time into a group under construction and append copies of it.
#pragma once

#include <string_view>

#include "settings/colour_group.h"

class CommandTable_c;

// The long-lived state the keywords fill: the current scheme's groups and the
// group under construction (kept across files, as the format intends).
struct ColourGroupReader {
    ColourGroupList_c groups;
    ColourGroup building;
};

// Enters cg_start, cg_device, cg_attributes, cg_ext_mask, cg_color, cg_end.
void AddColourGroupCommands(CommandTable_c& table, ColourGroupReader& reader);
// Empties the group list and reads the scheme's "groups.ini" at `path`.
void LoadColourGroups(CommandTable_c& table, ColourGroupReader& reader, std::u16string_view path);
