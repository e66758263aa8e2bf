/*
 * Keeps recent texts and bookmarks in memory and turns them into a text that the command reader
 * can take back. Reading goes through the table's handlers, which call AddRecent and AddBookmark;
 * writing goes through FileText, which measures the lines first so that the result fits
 * kMaxTextUnits. The length functions and the output statements must therefore agree to the unit.
 * readInPart_ links the two directions: set while reading, it makes the next write keep the old
 * file.
 */
#include "settings/recent_lists.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

#include "base/safe_file.h"
#include "base/text_writer.h"
#include "settings/command_table.h"
#include "settings/tokenizer.h"

// With a limit of 3, adding b to a, b, c gives a, c, b, and adding d to that gives c, b, d. One
// call appends at most one entry, so one removal keeps the limit.
void RecentLists_c::AddRecent(RecentList& list, std::u16string_view text, size_t limit) {
    if (text.empty()) return;
    auto found = std::find(list.begin(), list.end(), text);
    if (found != list.end()) {
        std::u16string entry = std::move(*found);
        list.erase(found);
        list.push_back(std::move(entry));
        return;
    }
    list.emplace_back(text);
    if (list.size() > limit) list.erase(list.begin());
}

RecentLists_c::BookmarkAdded RecentLists_c::AddBookmark(std::u16string_view name, std::u16string_view path) {
    for (const Bookmark& b : bookmarks_)
        if (b.name == name && b.path == path) return BookmarkAdded::AlreadyPresent;
    if (BookmarksLength(BookmarkLineLength(name, path)) > kMaxTextUnits) return BookmarkAdded::FileFull;
    bookmarks_.push_back({std::u16string(name), std::u16string(path)});
    return BookmarkAdded::Added;
}

void RecentLists_c::MoveBookmark(size_t from, size_t to) {
    if (from >= bookmarks_.size() || to >= bookmarks_.size()) return;
    Bookmark moved = std::move(bookmarks_[from]);
    bookmarks_.erase(bookmarks_.begin() + std::ptrdiff_t(from));
    // `to` counts positions after the removal: moving 0 to 2 in A, B, C leaves B, C and inserts A
    // at the end.
    bookmarks_.insert(bookmarks_.begin() + std::ptrdiff_t(to), std::move(moved));
}

void RecentLists_c::RemoveBookmark(size_t index) {
    if (index < bookmarks_.size()) bookmarks_.erase(bookmarks_.begin() + std::ptrdiff_t(index));
}

bool RecentLists_c::RenameBookmark(size_t index, std::u16string_view name) {
    if (index >= bookmarks_.size()) return false;
    Bookmark& b = bookmarks_[index];
    const size_t before = BookmarkLineLength(b.name, b.path);
    const size_t after = BookmarkLineLength(name, b.path);
    // Only growth is checked, so a shorter name is accepted. The comparison comes first because
    // the unsigned subtraction would otherwise wrap.
    if (after > before && BookmarksLength(after - before) > kMaxTextUnits) return false;
    b.name.assign(name);
    return true;
}

// The views point into `list` and hold only until it changes.
std::vector<std::u16string_view> NewestFirst(const RecentList& list) {
    return std::vector<std::u16string_view>(list.rbegin(), list.rend());
}

std::u16string_view NewestOr(const RecentList& list, std::u16string_view fallback) {
    return list.empty() ? fallback : std::u16string_view(list.back());
}

namespace {

constexpr const char* kHeader = "# Most recent is the last one\n";
constexpr const char* kBookmarksSection = "\n# Bookmarks:\n";

// One row for each text list; the rows give the order of the sections in the file and of the
// dropping in FileText.
struct ListSection {
    const char* heading;
    const char* keyword;
    RecentList RecentLists_c::*list;
};
constexpr ListSection kSections[] = {
    {"\n# Filters:\n", "recent_filter", &RecentLists_c::filters},
    {"\n# Copy/Move destinations:\n", "recent_copymove", &RecentLists_c::copymove},
    {"\n# Rename destinations:\n", "recent_rename", &RecentLists_c::rename},
    {"\n# MakeDir targets:\n", "recent_dir", &RecentLists_c::dir},
    {"\n# Find masks:\n", "recent_find_mask", &RecentLists_c::find_mask},
    {"\n# Find texts:\n", "recent_find_text", &RecentLists_c::find_text},
};
constexpr size_t kListCount = std::size(kSections);

// Headings are written even for empty lists, so their length counts whatever the lists hold.
size_t FixedLength() {
    size_t length = std::strlen(kHeader) + std::strlen(kBookmarksSection);
    for (const ListSection& section : kSections) length += std::strlen(section.heading);
    return length;
}

// keyword "text";\n  -- or nothing for a text the reader could not take
// back: it would stop the reading there and lose every later entry.
size_t EntryLineLength(const char* keyword, std::u16string_view text) {
    // The 5 are a space, two quotes, ';' and the line feed: recent_dir with abc takes 10 + 3 + 5 =
    // 18 units.
    return WritableAsString(text) ? std::strlen(keyword) + text.size() + 5 : 0;
}

}  // namespace

// The 15 is the keyword, the 8 are two spaces, four quotes, ';' and the line feed: ab with xyz
// takes 15 + 2 + 3 + 8 = 28 units.
size_t RecentLists_c::BookmarkLineLength(std::u16string_view name, std::u16string_view path) {
    // recent_bookmark "name" "path";\n
    return WritableAsString(name) && WritableAsString(path) ? 15 + name.size() + path.size() + 8 : 0;
}

size_t RecentLists_c::BookmarksLength(size_t extra) const {
    size_t length = FixedLength() + extra;
    for (const Bookmark& b : bookmarks_) length += BookmarkLineLength(b.name, b.path);
    return length;
}

std::u16string RecentLists_c::FileText() const {
    // How many of each list's oldest entries are left out, and how many of
    // the bookmarks are written (all of them unless renames made them
    // outgrow the file on their own: then the newest go).
    std::array<size_t, kListCount> skipped{};
    size_t length = BookmarksLength(0);
    size_t bookmarks = bookmarks_.size();
    while (bookmarks > 0 && length > kMaxTextUnits) {
        --bookmarks;
        length -= BookmarkLineLength(bookmarks_[bookmarks].name, bookmarks_[bookmarks].path);
    }
    for (size_t i = 0; i < kListCount; ++i)
        for (const std::u16string& text : this->*kSections[i].list)
            length += EntryLineLength(kSections[i].keyword, text);
    // Each pass drops the oldest remaining entry of each list in turn until the rest fits; a pass
    // that finds nothing to drop ends the loop. If only two lists have entries, 3 and 1, three
    // drops take from the first, the second, then the first again.
    for (bool dropped = true; length > kMaxTextUnits && dropped;) {
        dropped = false;
        for (size_t i = 0; i < kListCount && length > kMaxTextUnits; ++i) {
            const RecentList& list = this->*kSections[i].list;
            if (skipped[i] == list.size()) continue;
            length -= EntryLineLength(kSections[i].keyword, list[skipped[i]++]);
            dropped = true;
        }
    }

    TextWriter_c out;
    out.Ascii(kHeader);
    out.Ascii(kBookmarksSection);
    for (size_t i = 0; i < bookmarks; ++i) {
        const Bookmark& b = bookmarks_[i];
        if (BookmarkLineLength(b.name, b.path) == 0) continue;
        out.Ascii("recent_bookmark \"").Text(b.name).Ascii("\" \"").Text(b.path).Ascii("\";\n");
    }
    for (size_t i = 0; i < kListCount; ++i) {
        out.Ascii(kSections[i].heading);
        const RecentList& list = this->*kSections[i].list;
        for (size_t k = skipped[i]; k < list.size(); ++k) {
            if (EntryLineLength(kSections[i].keyword, list[k]) == 0) continue;
            out.Ascii(kSections[i].keyword).Ascii(" \"").Text(list[k]).Ascii("\";\n");
        }
    }
    return out.Get();
}

bool RecentLists_c::ReadRecentFile(CommandTable_c& table) {
    // Cleared before the file is executed, since a handler may set it through NoteEntriesDropped
    // meanwhile; the `||` below preserves that.
    readInPart_ = false;
    const bool whole = table.ExecuteFile(path_);
    // A missing file is not a partial read: there is no old file to keep.
    readInPart_ = readInPart_ || (!whole && table.LastFileFound());
    return whole;
}

bool RecentLists_c::WriteRecentFile() {
    if (path_.empty()) return false;
    if (!WriteTextFileSafely(path_, FileText(), readInPart_ ? OldFile::KeepBad : OldFile::Replace)) return false;
    // Cleared only after success, so that a retry after a failed write still keeps the old file.
    readInPart_ = false;
    return true;
}
