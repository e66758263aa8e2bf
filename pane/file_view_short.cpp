/*
 * Paints the views that list names alone. The three constructors differ in the column count and
 * the settings they hand to the base, and a single Draw serves them all. Draw clears the columns
 * first, puts the cursor, the separators and the names on top, and then fills the strip left over
 * at the right.
 */
#include "pane/file_view_short.h"

#include "settings/settings_vars.h"

FileView1C_c::FileView1C_c(const DrawingResources_c& resources)
    : FileViewShortCommon_c(resources, 1, config::pane_1c_file_icon, config::pane_1c_separate_ext) {}

FileView2C_c::FileView2C_c(const DrawingResources_c& resources)
    : FileViewShortCommon_c(resources, 2, config::pane_2c_file_icon, config::pane_2c_separate_ext) {}

FileView3C_c::FileView3C_c(const DrawingResources_c& resources)
    : FileViewShortCommon_c(resources, 3, config::pane_3c_file_icon, config::pane_3c_separate_ext) {}

void FileViewShortCommon_c::Draw(HDC dc) {
    if (!Owner()) return;
    const int saved = SaveDC(dc);
    SelectObject(dc, resources_.Font().Handle());
    SetBkMode(dc, TRANSPARENT);
    const int columns = Columns();
    for (int i = 0; i < columns; ++i) {
        const RECT c = ColumnRect(i);
        const RECT fill{c.left, c.top, c.right + 1, c.bottom - 1};
        FillRect(dc, &fill, resources_.BackBrush());
    }
    const int32_t top = TopIndex();
    const bool any = top < EntryCount();
    if (any) DrawCursor(dc);
    SelectObject(dc, resources_.SeparatorPen());
    int32_t next = top;
    int used = 0;
    for (int i = 0; i < columns; ++i) {
        const RECT c = ColumnRect(i);
        const bool last = i == columns - 1;
        if (!last) DrawLine(dc, c.right + 1, c.top, c.right + 1, c.bottom);
        // DrawNames returns the index the next column starts with, so the columns must be drawn
        // from left to right.
        if (any) next = DrawNames(dc, c, next, 2);
        used += c.right - c.left + (last ? 1 : 2);
    }
    // What the integer division of the width left over at the right.
    const RECT& v = Rect();
    const int s = ScrollBarWidth();
    // A column takes two pixels beyond its width, the last one a single pixel. With a view 240
    // wide, a scroll bar of 13 and three columns of 73, used is 75 + 75 + 74 = 224 and f is 3.
    const int f = v.right - v.left - s - used;
    if (f >= 1) {
        const RECT strip{v.right - s - f, v.top, v.right - s, v.bottom - 1};
        FillRect(dc, &strip, resources_.BackBrush());
    }
    RestoreDC(dc, saved);
}
