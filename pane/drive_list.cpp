#include "pane/drive_list.h"

#include "base/text_format.h"
#include "ui/dialog_frame.h"

#include <algorithm>

namespace {

// The name an entry shows: without one leading and one trailing backslash,
// shortened at the front past the limit.
std::u16string DisplayName(std::u16string_view name) {
    // "\SD Card\" becomes "SD Card". The second check for emptiness matters for "\", which has
    // nothing left after the first cut.
    if (!name.empty() && name.front() == u'\\') name.remove_prefix(1);
    if (!name.empty() && name.back() == u'\\') name.remove_suffix(1);
    return ShortenAtFront(name, kDriveNameLimit);
}

SIZE Measured(HDC dc, std::u16string_view text) {
    SIZE size{};
    if (!text.empty()) GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    return size;
}

// What is left of `s` after skipping its leading backslashes.
std::u16string_view WithoutLeadingBackslashes(std::u16string_view s) {
    // The npos case is split off because substr would throw on it; a path of backslashes only, or
    // an empty one, gives an empty view.
    const size_t first = s.find_first_not_of(u'\\');
    return first == std::u16string_view::npos ? std::u16string_view() : s.substr(first);
}

// `icons` is written only when the shell answers, so a failed lookup keeps the list found for an
// earlier entry and leaves this entry's icon at -1.
DriveEntry MakeEntry(std::u16string_view path, std::u16string_view name, int command, bool freeSpace,
                     HIMAGELIST& icons) {
    DriveEntry e;
    e.path.assign(path);
    e.name = DisplayName(name);
    e.command = command;
    e.showsFreeSpace = freeSpace;
    SHFILEINFO info{};
    if (const DWORD_PTR list =
            SHGetFileInfo(e.path.c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON)) {
        icons = reinterpret_cast<HIMAGELIST>(list);
        e.icon = info.iIcon;
    }
    if (freeSpace) {
        ULARGE_INTEGER available{}, total{};
        // A volume that does not answer shows no free space rather than zeros.
        if (GetDiskFreeSpaceExW(e.path.c_str(), &available, &total, nullptr))
            e.freeSpaceText = FormatSize(available.QuadPart, true) + u" of " + FormatSize(total.QuadPart, true);
    }
    return e;
}

}  // namespace

void DriveList::Build(const StorageCardList_c& cards, const RecentLists_c* bookmarks) {
    using namespace drive_command;
    entries.clear();
    current = 0;
    // "My Device" goes in first: index 0 is the fallback for `current`, and the sort below starts
    // one past it.
    entries.push_back(MakeEntry(u"\\", u"My Device", kMyDevice, true, icons));
    const auto& found = cards.Cards();
    // The command range holds 64 cards, 115 + 63 = 178; further ones are left out. Commands are
    // given before sorting, so they follow the enumeration and not the order shown.
    for (size_t n = 0; n < found.size() && kFirstCard + static_cast<int>(n) <= kLastCard; ++n) {
        const std::u16string_view name(found[n].cFileName);
        entries.push_back(MakeEntry(name, name, kFirstCard + static_cast<int>(n), true, icons));
    }
    // u16string compares code unit by code unit, case counting.
    std::stable_sort(entries.begin() + 1, entries.end(),
                     [](const DriveEntry& a, const DriveEntry& b) { return a.path < b.path; });
    WCHAR folder[MAX_PATH] = {};
    // The 14 units are the 13 of the fallback path and its terminating zero.
    if (!SHGetDocumentsFolder(u"\\", folder)) std::copy_n(u"\\My Documents", 14, folder);
    entries.push_back(MakeEntry(folder, folder, kShellFolder, false, icons));
    if (!bookmarks) return;
    // Commands up to 245 are entries: the bookmarks past the 64th are not listed.
    for (size_t n = 0; n < bookmarks->BookmarkCount() && kFirstBookmark + static_cast<int>(n) <= kLastBookmark; ++n) {
        const Bookmark& b = bookmarks->BookmarkAt(n);
        // The name is passed empty because DisplayName would strip backslashes from it; it is set
        // directly below.
        DriveEntry e = MakeEntry(b.path, {}, kFirstBookmark + static_cast<int>(n), false, icons);
        // A bookmark's name is shown as given, backslashes included.
        e.name = ShortenAtFront(b.name, kDriveNameLimit);
        entries.push_back(std::move(e));
    }
}

// Goes over the entries twice so that each font is selected once, then puts back the font `dc`
// came with. A volume that gave no free-space text measures as zero.
void DriveList::Measure(HDC dc) {
    const HGDIOBJ old = SelectObject(dc, BoldDialogFont());
    for (DriveEntry& e : entries) e.nameSize = Measured(dc, e.name);
    SelectObject(dc, NormalDialogFont());
    for (DriveEntry& e : entries) e.freeSpaceSize = e.showsFreeSpace ? Measured(dc, e.freeSpaceText) : SIZE{};
    SelectObject(dc, old);
}

void DriveList::FindCurrent(std::u16string_view path) {
    current = 0;
    const std::u16string_view pane = WithoutLeadingBackslashes(path);
    for (size_t i = 1; i < entries.size(); ++i) {
        // The shell's folder is 181 and bookmarks start at 182, so this one comparison passes over
        // both and leaves only cards.
        if (entries[i].command >= drive_command::kShellFolder) continue;
        const std::u16string_view entry = WithoutLeadingBackslashes(entries[i].path);
        size_t k = 0;
        while (k < entry.size() && k < pane.size() && entry[k] == pane[k]) ++k;
        // An entry matches when nothing but backslashes is left of it after the common start. For
        // the entry "A\" and the pane path "\A", the comparison stops at k = 1 and the remaining
        // "\" is ignored. The first match in sorted order wins.
        if (entry.substr(k).find_first_not_of(u'\\') == std::u16string_view::npos) {
            current = static_cast<int32_t>(i);
            return;
        }
    }
}

// Replaces any menu built before. The returned handle stays owned by the list and is valid until
// DestroyMenuIfAny or the next BuildMenu.
HMENU DriveList::BuildMenu() {
    using namespace drive_command;
    DestroyMenuIfAny();
    menu = CreatePopupMenu();
    if (!menu) return nullptr;
    for (size_t i = 0; i < entries.size(); ++i) {
        // An owner-drawn item carries its data where a text would be.
        AppendMenuW(menu, MF_OWNERDRAW, static_cast<UINT_PTR>(entries[i].command), reinterpret_cast<LPCWSTR>(i));
        if (entries[i].command == kShellFolder) AppendMenuW(menu, MF_SEPARATOR, kSeparator, nullptr);
    }
    // When the shell's folder is the last entry, the loop has already put a separator after it,
    // and a second would stand right beside it.
    if (!entries.empty() && entries.back().command != kShellFolder)
        AppendMenuW(menu, MF_SEPARATOR, kSeparator, nullptr);
    AppendMenuW(menu, MF_STRING, kEditBookmarks, u"Edit bookmarks...");
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE;
    info.fState = MFS_UNHILITE;
    // The first item is addressed by position, the current one by command. Clearing has to come
    // before highlighting, since both calls reach the same item when `current` is 0.
    SetMenuItemInfoW(menu, 0, TRUE, &info);
    info.fState = MFS_HILITE;
    SetMenuItemInfoW(menu, static_cast<UINT>(entries.empty() ? 0 : entries[static_cast<size_t>(current)].command),
                     FALSE, &info);
    return menu;
}

void DriveList::DestroyMenuIfAny() {
    if (menu) DestroyMenu(menu);
    menu = nullptr;
}
