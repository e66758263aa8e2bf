// What the dialogs' combo boxes offer from earlier use, and the bookmarks:
// read from "recent.txt" at start-up, written back to it at exit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "settings/tokenizer.h"

class CommandTable_c;

class CommandTable_c;

struct Bookmark {
    std::u16string name;
    std::u16string path;

    bool operator==(const Bookmark&) const = default;
};

// Oldest first, most recent last; entries unique and never empty.
using RecentList = std::vector<std::u16string>;

class RecentLists_c {
public:
    static constexpr size_t kLimit = 20;      // filters, copymove, rename, dir
    static constexpr size_t kFindLimit = 10;  // find_mask, find_text
    // The most text the file may hold so that the reader takes it: its size
    // limit less the byte-order mark, in UTF-16 code units.
    static constexpr size_t kMaxTextUnits = (Tokenizer_c::kMaxFileBytes - 2) / 2;

    // Length in code units of a bookmark's line in the file; 0 when it is
    // left out because the reader could not take it back.
    static size_t BookmarkLineLength(std::u16string_view name, std::u16string_view path);

    // Moves an equal entry to the most recent place, or appends `text` and
    // drops the oldest entry past `limit`. Empty texts are not added.
    static void AddRecent(RecentList& list, std::u16string_view text, size_t limit);

    enum class BookmarkAdded { Added, AlreadyPresent, FileFull };
    // Appends the pair unless exactly this pair is present, or unless the
    // bookmarks with it would no longer fit in "recent.txt" (the recent
    // entries give way to bookmarks when the file is written, see FileText).
    BookmarkAdded AddBookmark(std::u16string_view name, std::u16string_view path);
    const Bookmark& BookmarkAt(size_t index) const { return bookmarks_[index]; }
    size_t BookmarkCount() const { return bookmarks_.size(); }
    // Takes the bookmark at `from` out and inserts it so that it ends at `to`;
    // out-of-range positions change nothing.
    void MoveBookmark(size_t from, size_t to);
    void RemoveBookmark(size_t index);
    // False, changing nothing, when the renamed bookmarks would not fit.
    bool RenameBookmark(size_t index, std::u16string_view name);

    void SetPath(std::u16string_view path) { path_.assign(path); }
    const std::u16string& Path() const { return path_; }

    // Executes the file at Path() with `table` (which holds the recent
    // keywords); true when it was read to its end.
    bool ReadRecentFile(CommandTable_c& table);
    // The text of "recent.txt" as WriteRecentFile writes it, after the mark.
    // Texts the reader could not take back are left out, and the file stays
    // within the reader's size limit: the oldest entries of the six lists
    // are left out first, in turn, so that each list keeps its newest ones.
    std::u16string FileText() const;
    // Notes that the file being read held more than the lists can keep, so
    // that the next write keeps it as "recent.txt.bad".
    void NoteEntriesDropped() { readInPart_ = true; }
    // Writes the file at Path(), replacing it only once the new one is
    // complete; when the last ReadRecentFile found the file but could not
    // read it to its end, the old one is kept as "recent.txt.bad". False when
    // it could not be written.
    bool WriteRecentFile();

    RecentList filters;
    RecentList copymove;
    RecentList rename;
    RecentList dir;
    RecentList find_mask;
    RecentList find_text;

private:
    // Length in code units of the file with every bookmark (plus `extra`
    // units) and no recent entries.
    size_t BookmarksLength(size_t extra) const;

    std::u16string path_;
    bool readInPart_ = false;
    std::vector<Bookmark> bookmarks_;
};

// What the add-bookmark dialog says when AddBookmark answers FileFull.
inline constexpr char16_t kBookmarksFullMessage[] =
    u"There is no room for another bookmark. Remove a bookmark you no longer need, then add this one.";

// The entries as the dialogs' combo boxes show them: the newest first.
std::vector<std::u16string_view> NewestFirst(const RecentList& list);
// The newest entry, or `fallback` when the list is empty (the selection
// dialog starts with "*", the find dialog offers "*").
std::u16string_view NewestOr(const RecentList& list, std::u16string_view fallback);

// The seven keywords of "recent.txt", each adding to one list by the
// lists' update rules: enters recent_filter, recent_copymove, recent_rename, recent_dir,
// recent_bookmark, recent_find_mask and recent_find_text.
void AddRecentCommands(CommandTable_c& table, RecentLists_c& lists);
