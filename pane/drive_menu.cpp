#include "pane/drive_menu.h"

#include "base/device_queries.h"
#include "base/path_helpers.h"
#include "base/text_fitting.h"
#include "settings/settings_vars.h"
#include "ui/dialog_frame.h"

#include <algorithm>

namespace {

// Built-in pixel sizes double on a high-resolution screen.
int Scaled(int pixels) { return IsHighResolution() ? 2 * pixels : pixels; }

// A name this wide or wider is drawn shortened with "..." at its front.
constexpr int kFittedNameWidth = 136;

const DriveEntry* EntryOf(const DriveList& list, ULONG_PTR itemData) {
    return itemData < list.entries.size() ? &list.entries[itemData] : nullptr;
}

bool IsFolder(const std::u16string& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit too, so it must be ruled out
    // before that bit is tested.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

bool ShowDriveMenu(int x, int y, HWND owner, std::u16string& path, DriveList& list, const DriveMenuSources& sources) {
    static const StorageCardList_c kNoCards;
    list.Build(sources.cards ? *sources.cards : kNoCards, sources.bookmarks);
    // Without a device context the text sizes stay zero, and rows come out only as wide as the
    // icon and its padding.
    if (sources.measureDc) list.Measure(sources.measureDc);
    list.FindCurrent(path);
    const HMENU menu = list.BuildMenu();
    if (!menu) return false;
    // TPM_RETURNCMD hands the command back as the result, with 0 when the menu is dismissed. The
    // call returns only once the menu has closed.
    const int command =
        static_cast<int>(TrackPopupMenuEx(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, x, y, owner, nullptr));
    int chosen = -1;
    if (command >= drive_command::kFirstOwnerDrawn && command <= drive_command::kLastOwnerDrawn) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_DATA;
        // The position has to be read while the menu still exists, so this comes before
        // DestroyMenuIfAny.
        if (GetMenuItemInfoW(menu, static_cast<UINT>(command), FALSE, &info) && info.dwItemData < list.entries.size())
            chosen = static_cast<int>(info.dwItemData);
    }
    list.DestroyMenuIfAny();
    if (command == drive_command::kEditBookmarks) {
        if (sources.editBookmarks) sources.editBookmarks();
        // `path` is left as it was, so the caller loads the pane's own folder again.
        return true;
    }
    if (chosen < 0) return false;
    // The entry's path is handed over as stored; a card's is its bare name, without the
    // backslashes AsFolderPath adds.
    path = list.entries[static_cast<size_t>(chosen)].path;
    return true;
}

bool MeasureDriveItem(const DriveList& list, int command, ULONG_PTR itemData, UINT& width, UINT& height) {
    if (command < drive_command::kFirstOwnerDrawn || command > drive_command::kLastOwnerDrawn) return false;
    const DriveEntry* e = EntryOf(list, itemData);
    if (!e) return false;
    const int iconWidth = GetSystemMetrics(SM_CXSMICON), iconHeight = GetSystemMetrics(SM_CYSMICON);
    // With a 16-pixel icon, a name of 80 and a free-space text of 60, the width is 16 + 80 + 60 +
    // 5 = 161. Drawing uses 2 of the 5 before the icon and 2 after it.
    width = static_cast<UINT>(iconWidth + e->nameSize.cx + e->freeSpaceSize.cx + Scaled(5));
    height = static_cast<UINT>(
        std::max({iconHeight, static_cast<int>(e->nameSize.cy), static_cast<int>(e->freeSpaceSize.cy)}));
    return true;
}

void DrawDriveItem(const DriveList& list, ULONG_PTR itemData, HDC dc, const RECT& rect, UINT itemState,
                   bool isCurrent) {
    const DriveEntry* e = EntryOf(list, itemData);
    if (!e) return;
    SetBkMode(dc, TRANSPARENT);
    // Selected means the selected state alone, as the menu reports its hot item.
    const bool selected = itemState == ODS_SELECTED;
    FillRect(dc, &rect, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    const COLORREF systemText = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    SetTextColor(dc, isCurrent ? static_cast<COLORREF>(colors::drive_menu_current) : systemText);

    const int iconWidth = GetSystemMetrics(SM_CXSMICON), iconHeight = GetSystemMetrics(SM_CYSMICON);
    const int iconLeft = rect.left + Scaled(2);
    if (e->icon != -1 && list.icons)
        ImageList_Draw(list.icons, e->icon, dc, iconLeft, rect.top + (rect.bottom - rect.top - iconHeight) / 2,
                       ILD_TRANSPARENT);

    RECT text = rect;
    text.left = iconLeft + iconWidth + Scaled(2);
    const HGDIOBJ old = SelectObject(dc, BoldDialogFont());
    // The name keeps clear of the free-space text; a menu never wider than
    // the screen may give it less room than it measured.
    RECT name = text;
    if (e->showsFreeSpace && !e->freeSpaceText.empty()) name.right -= e->freeSpaceSize.cx + Scaled(4);
    if (e->nameSize.cx >= Scaled(kFittedNameWidth) || e->nameSize.cx > name.right - name.left)
        DrawTextFitted(dc, name, e->name);
    else
        DrawTextW(dc, e->name.c_str(), static_cast<int>(e->name.size()), &text,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (e->showsFreeSpace && !e->freeSpaceText.empty()) {
        SelectObject(dc, NormalDialogFont());
        SetTextColor(dc, systemText);
        DrawTextW(dc, e->freeSpaceText.c_str(), static_cast<int>(e->freeSpaceText.size()), &text,
                  DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(dc, old);
}

std::u16string AsFolderPath(std::u16string_view path) {
    std::u16string folder = AddTrailingBackslash(path);
    // Testing for emptiness first keeps front() from being called on an empty string.
    if (folder.empty() || folder.front() != u'\\') folder.insert(folder.begin(), u'\\');
    return folder;
}

// Goes up one level per turn until a folder exists. The loop stops at length 1, so "\" is returned
// without being looked up. The trailing backslash comes off first so that the cut takes away the
// last name.
std::u16string NearestExistingFolder(std::u16string_view path) {
    std::u16string folder = AsFolderPath(path);
    while (folder.size() > 1 && !IsFolder(folder)) folder = FolderOfPath(RemoveTrailingBackslash(folder));
    return folder;
}
