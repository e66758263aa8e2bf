// The three bands of a pane (header, list, info line), their geometry and
// the drawing of the header, its buttons and the info line.
#pragma once

#include "pane/drawing_resources.h"
#include "pane/file_view.h"

#include <platform/api.h>

// Everything in pane client coordinates.
struct PaneLayout {
    int width = 0, height = 0;
    int headerHeight = 0;  // HH
    int infoHeight = 0;    // IH
    RECT header{};         // the header band, without its line
    RECT list{};           // the current view's rectangle
    RECT info{};           // the info line band
    RECT maximizeButton{};
    RECT driveButton{};
    RECT upButton{};
    RECT headerText{};  // between the drive and the up button
};

// The bands of a pane whose client area is `width` x `height`.
PaneLayout ComputePaneLayout(int width, int height, const DrawingResources_c& resources);

// The header's background and the line below it.
void FillHeaderBand(HDC dc, const DrawingResources_c& resources, const PaneLayout& layout, bool active);
// The header band with the folder path and the summary of marked entries.
void DrawHeader(HDC dc, const DrawingResources_c& resources, const PaneLayout& layout, const ViewOwner_c& owner);
// The info line: details and name of the entry under the cursor.
void DrawInfoLine(HDC dc, const DrawingResources_c& resources, const PaneLayout& layout, ViewOwner_c& owner);
// The text the info line shows right-aligned for an entry.
std::u16string InfoDetailText(const FileEntry& entry);
enum class HeaderButton { kMaximize, kDrive, kUp };
// The picture of a header button in its state; the maximize button shows
// the restore picture while the pane is maximized.
HBITMAP HeaderButtonBitmap(const HeaderBitmaps& bitmaps, HeaderButton button, bool pressed, bool maximized);
// A header button in `rect` of `dc`: the header colour and the bitmap,
// centred, with "pane_button_transparent" left out.
void DrawHeaderButton(HDC dc, const DrawingResources_c& resources, const RECT& rect, HBITMAP bitmap, bool active);
