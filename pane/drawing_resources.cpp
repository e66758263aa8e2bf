#include "pane/drawing_resources.h"

#include "base/device_queries.h"
#include "base/path_helpers.h"
#include "resources/command_registry.h"
#include "resources/header_bitmaps.h"
#include "settings/settings_vars.h"

namespace {

// The bitmap comes from the executable's own resources and belongs to the caller, so Destroy has
// to delete it. A missing resource gives null.
HBITMAP LoadHeaderBitmap(uint16_t small, uint16_t large) {
    return LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IsHighResolution() ? large : small));
}

// Takes the handle by reference to null it, so a second Destroy, as when Create follows one, skips
// it instead of deleting it twice.
template <typename Handle>
void DeleteHandle(Handle& handle) {
    if (handle) DeleteObject(handle);
    handle = nullptr;
}

// The context menu of an entry: the items of both entry menus, then those
// of the marked or the unmarked one.
HMENU MakeEntryMenu(bool marked) {
    HMENU menu = CreatePopupMenu();
    AppendCommandItems(menu, CommandPlace::EntryMenu);
    AppendCommandItems(menu, marked ? CommandPlace::MarkedEntryMenu : CommandPlace::UnmarkedEntryMenu);
    return menu;
}

}  // namespace

bool DrawingResources_c::Create() {
    Destroy();
    headerActive_ = CreateSolidBrush(colors::pane_header_active);
    headerInactive_ = CreateSolidBrush(colors::pane_header_inactive);
    back_ = CreateSolidBrush(colors::pane_back);
    cursorBar_ = CreateSolidBrush(colors::pane_cursor_bar);
    separator_ = CreatePen(PS_SOLID, 1, colors::pane_separators);
    overflow_ = CreatePen(PS_SOLID, 1, colors::pane_overflow);
    // GDI draws the dash style only for pens one pixel wide; a wider pen of this kind would come
    // out solid.
    cursorOutline_ = CreatePen(PS_DASH, 1, colors::pane_cursor_rect);
    detailSeparator_ = CreatePen(PS_SOLID, 1, colors::pane_full_separator);

    using namespace header_bitmap;
    bitmaps_.maximize = LoadHeaderBitmap(kMaximize, kMaximizeLarge);
    bitmaps_.maximizePressed = LoadHeaderBitmap(kMaximizePressed, kMaximizePressedLarge);
    bitmaps_.restore = LoadHeaderBitmap(kRestore, kRestoreLarge);
    bitmaps_.restorePressed = LoadHeaderBitmap(kRestorePressed, kRestorePressedLarge);
    bitmaps_.drive = LoadHeaderBitmap(kDrive, kDriveLarge);
    bitmaps_.drivePressed = LoadHeaderBitmap(kDrivePressed, kDrivePressedLarge);
    bitmaps_.up = LoadHeaderBitmap(kUp, kUpLarge);
    bitmaps_.upPressed = LoadHeaderBitmap(kUpPressed, kUpPressedLarge);

    memoryDc_ = CreateCompatibleDC(nullptr);

    // Only the description of the stock font is copied, then altered to bold. A positive height
    // asks for the cell height, 13 pixels or 26 on a high-resolution screen.
    LOGFONTW bold{};
    GetObjectW(GetStockObject(SYSTEM_FONT), sizeof bold, &bold);
    bold.lfWeight = FW_BOLD;
    bold.lfHeight = IsHighResolution() ? 26 : 13;
    boldDialogFont_ = CreateFontIndirectW(&bold);

    entryMenu_ = MakeEntryMenu(false);
    markedEntryMenu_ = MakeEntryMenu(true);

    // SHGFI_USEFILEATTRIBUTES makes the shell go by the attribute passed in rather than look at
    // the path. The wanted result is the returned image list; the icon index in `info` is not
    // used.
    SHFILEINFO info{};
    smallIcons_ =
        reinterpret_cast<HIMAGELIST>(SHGetFileInfo(u"\\", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof info,
                                                   SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES));
    smallIconWidth_ = GetSystemMetrics(SM_CXSMICON);
    smallIconHeight_ = GetSystemMetrics(SM_CYSMICON);

    return font_.Create(memoryDc_);
}

void DrawingResources_c::Destroy() {
    font_.Destroy();
    if (memoryDc_) DeleteDC(memoryDc_);
    memoryDc_ = nullptr;
    DeleteHandle(headerActive_);
    DeleteHandle(headerInactive_);
    DeleteHandle(back_);
    DeleteHandle(cursorBar_);
    DeleteHandle(separator_);
    DeleteHandle(overflow_);
    DeleteHandle(cursorOutline_);
    DeleteHandle(detailSeparator_);
    for (HBITMAP* b : {&bitmaps_.maximize, &bitmaps_.maximizePressed, &bitmaps_.restore, &bitmaps_.restorePressed,
                       &bitmaps_.drive, &bitmaps_.drivePressed, &bitmaps_.up, &bitmaps_.upPressed})
        DeleteHandle(*b);
    DeleteHandle(boldDialogFont_);
    // Popup menus that are not attached to a window are not freed by the system, so they are
    // destroyed here.
    if (entryMenu_) DestroyMenu(entryMenu_);
    if (markedEntryMenu_) DestroyMenu(markedEntryMenu_);
    entryMenu_ = markedEntryMenu_ = nullptr;
    // The system's image list belongs to the shell.
    smallIcons_ = nullptr;
}

// A handle that GetObjectW cannot describe also gives 0 by 0, the same as null.
SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info)) return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}
