// Reading what the user typed into a dialog's combo box or edit whole,
// however long, and telling when it may have been cut: a text that fills
// the edit's limit is taken as cut, since what was meant may go on past it.
#pragma once

#include <platform/types.h>

#include <string>

struct TypedText {
    std::u16string text;
    bool cut = false;
};

TypedText ReadWholeText(HWND dialog, int controlId);
