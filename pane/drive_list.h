// The entries of the drive menu: "My Device", the storage cards sorted by
// path, the shell's folder for the main volume and the bookmarks. The list
// is built anew each time the menu opens, so a card or a bookmark added
// since shows at once, and it knows which entry is the drive a pane is on.
#pragma once

#include "pane/folder_reader.h"
#include "settings/recent_lists.h"

#include <platform/api.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The drive menu's command numbers.
namespace drive_command {
inline constexpr int kFirstCard = 115;  // 115 + the card's place in the enumeration
inline constexpr int kLastCard = 178;
inline constexpr int kSeparator = 179;
inline constexpr int kMyDevice = 180;
inline constexpr int kShellFolder = 181;
inline constexpr int kFirstBookmark = 182;  // 182 + the bookmark's place in the list
inline constexpr int kLastBookmark = 245;
inline constexpr int kEditBookmarks = 246;
// The owner-drawn items are the entries: 115 to 245.
inline constexpr int kFirstOwnerDrawn = kFirstCard;
inline constexpr int kLastOwnerDrawn = kLastBookmark;
}  // namespace drive_command

// The longest name an entry shows; longer names are shortened at the front.
inline constexpr size_t kDriveNameLimit = 63;

struct DriveEntry {
    std::u16string path;           // the folder it opens, whole
    std::u16string name;           // as shown
    std::u16string freeSpaceText;  // "<free> of <total>", empty when unknown
    SIZE nameSize{};
    SIZE freeSpaceSize{};  // zero without a free-space text
    int icon = -1;         // in the system's small-icon list
    int command = 0;
    bool showsFreeSpace = false;
};

struct DriveList {
    std::vector<DriveEntry> entries;
    int32_t current = 0;         // the entry of the drive the pane is on
    HIMAGELIST icons = nullptr;  // the system's small icons, not owned
    HMENU menu = nullptr;        // the popup built from the entries, owned

    DriveList() = default;
    ~DriveList() { DestroyMenuIfAny(); }
    DriveList(const DriveList&) = delete;
    DriveList& operator=(const DriveList&) = delete;

    // "My Device", the cards (by path, code unit by code unit), the shell's
    // folder for "\", then each bookmark (none without a list).
    void Build(const StorageCardList_c& cards, const RecentLists_c* bookmarks);
    // Measures names in the bold dialog font and free-space texts in the
    // normal one, selected in turn into `dc`.
    void Measure(HDC dc);
    // The card `path` lies on, else "My Device"; the shell's folder and the
    // bookmarks are never current.
    void FindCurrent(std::u16string_view path);
    // The popup: one owner-drawn item per entry (its position as item data),
    // a separator after the shell's folder and one after the bookmarks,
    // "Edit bookmarks...", and the current entry highlighted.
    HMENU BuildMenu();
    void DestroyMenuIfAny();
};
