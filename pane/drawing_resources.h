// What both panes draw with: brushes and pens from the colour scheme, the
// header button bitmaps, the pane font, the bold dialog font, the entry
// context menus and the system's small icons. One set, made at start-up and
// again when the colour scheme or the font settings change.
#pragma once

#include "pane/pane_font.h"

#include <platform/api.h>

struct HeaderBitmaps {
    HBITMAP maximize = nullptr, maximizePressed = nullptr;
    HBITMAP restore = nullptr, restorePressed = nullptr;
    HBITMAP drive = nullptr, drivePressed = nullptr;
    HBITMAP up = nullptr, upPressed = nullptr;
};

class DrawingResources_c {
public:
    DrawingResources_c() = default;
    ~DrawingResources_c() { Destroy(); }
    DrawingResources_c(const DrawingResources_c&) = delete;
    DrawingResources_c& operator=(const DrawingResources_c&) = delete;

    // Everything from the current settings; the header bitmaps must be
    // registered. False when the pane font cannot be made.
    bool Create();
    void Destroy();
    // Only the pane font again, after the font settings changed.
    bool CreatePaneFont() { return font_.Create(memoryDc_); }

    const PaneFont_c& Font() const { return font_; }
    int TextHeight() const { return font_.TextHeight(); }
    HDC MemoryDc() const { return memoryDc_; }

    HBRUSH HeaderBrush(bool active) const { return active ? headerActive_ : headerInactive_; }
    HBRUSH BackBrush() const { return back_; }
    HBRUSH CursorBarBrush() const { return cursorBar_; }
    HPEN SeparatorPen() const { return separator_; }
    HPEN OverflowPen() const { return overflow_; }
    HPEN CursorOutlinePen() const { return cursorOutline_; }
    HPEN DetailSeparatorPen() const { return detailSeparator_; }
    const HeaderBitmaps& Bitmaps() const { return bitmaps_; }
    HFONT BoldDialogFont() const { return boldDialogFont_; }
    HMENU EntryMenu(bool marked) const { return marked ? markedEntryMenu_ : entryMenu_; }

    // The system's small-icon list and the size of its icons.
    HIMAGELIST SmallIcons() const { return smallIcons_; }
    int SmallIconWidth() const { return smallIconWidth_; }
    int SmallIconHeight() const { return smallIconHeight_; }

private:
    PaneFont_c font_;
    HDC memoryDc_ = nullptr;
    HBRUSH headerActive_ = nullptr, headerInactive_ = nullptr, back_ = nullptr, cursorBar_ = nullptr;
    HPEN separator_ = nullptr, overflow_ = nullptr, cursorOutline_ = nullptr, detailSeparator_ = nullptr;
    HeaderBitmaps bitmaps_;
    HFONT boldDialogFont_ = nullptr;
    HMENU entryMenu_ = nullptr, markedEntryMenu_ = nullptr;
    HIMAGELIST smallIcons_ = nullptr;
    int smallIconWidth_ = 16, smallIconHeight_ = 16;
};

// Width and height of a bitmap; zero for none.
SIZE BitmapSize(HBITMAP bitmap);
