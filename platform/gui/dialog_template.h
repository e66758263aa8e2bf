// A dialog template read from its resource bytes into plain values.
#pragma once

#include <platform/dialogs.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gui {

struct DialogItemDef {
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    WORD id = 0;
    std::u16string className;  // predefined atoms become their class names
    std::u16string text;
    WORD textOrdinal = 0;  // an icon or bitmap id given instead of text
};

struct DialogDef {
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::u16string className;
    std::u16string title;
    WORD pointSize = 0;
    std::u16string face;
    std::vector<DialogItemDef> items;
};

// Nothing when the bytes are cut short or malformed.
std::optional<DialogDef> ParseDialogTemplate(std::span<const BYTE> bytes);
// The class name of a predefined class atom (0x0080...), or empty.
std::u16string PredefinedClassName(WORD atom);

}  // namespace gui
