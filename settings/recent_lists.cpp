/*
 * Keeps the recent texts and the bookmarks in memory and carries them to and from a text file.
 * Reading runs each statement through a handler that calls AddRecent or AddBookmark, so duplicates
 * and limits are settled there, and file order, oldest first, becomes list order. Writing computes
 * lengths first, decides what to leave out and only then builds the text, so the length functions
 * must count exactly what FileText emits. readInPart_ links the two directions: a reading that
 * lost something makes the next write keep the old file. AddRecentCommands has to fill the table
 * before ReadRecentFile uses it.
 */
#include "settings/recent_lists.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <memory>

#include "base/safe_file.h"
#include "base/text_writer.h"
#include "settings/command_table.h"
#include "settings/tokenizer.h"

void RecentLists_c::AddRecent(RecentList& list, std::u16string_view text, size_t limit) {
    if (text.empty()) return;
    auto found = std::find(list.begin(), list.end(), text);
    if (found != list.end()) {
        // The text is moved out before the erase, which shifts later entries down and invalidates
        // `found`. With a, b, c and the text a, the list becomes b, c, a; its size is unchanged,
        // so the limit need not be checked.
        std::u16string entry = std::move(*found);
        list.erase(found);
        list.push_back(std::move(entry));
        return;
    }
    list.emplace_back(text);
    // Only one entry was appended, so dropping one is enough as long as the list was within
    // `limit` before.
    if (list.size() > limit) list.erase(list.begin());
}

RecentLists_c::BookmarkAdded RecentLists_c::AddBookmark(std::u16string_view name, std::u16string_view path) {
    for (const Bookmark& b : bookmarks_)
        if (b.name == name && b.path == path) return BookmarkAdded::AlreadyPresent;
    // The new line's length goes in as the extra units, so the sum is that of the file with this
    // pair in it. A pair the reader could not take back counts 0 and is still kept in memory.
    if (BookmarksLength(BookmarkLineLength(name, path)) > kMaxTextUnits) return BookmarkAdded::FileFull;
    bookmarks_.push_back({std::u16string(name), std::u16string(path)});
    return BookmarkAdded::Added;
}

void RecentLists_c::MoveBookmark(size_t from, size_t to) {
    if (from >= bookmarks_.size() || to >= bookmarks_.size()) return;
    Bookmark moved = std::move(bookmarks_[from]);
    bookmarks_.erase(bookmarks_.begin() + std::ptrdiff_t(from));
    // `to` counts positions after the move, so it needs no correction for the erase. Moving 0 to 2
    // in A, B, C leaves B, C, and inserting at 2, now the end, gives B, C, A.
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
    // Growth is tested first because the lengths are unsigned: 20 - 26 would wrap to a huge
    // number. It also lets a rename that does not lengthen the line pass without measuring the
    // whole file.
    if (after > before && BookmarksLength(after - before) > kMaxTextUnits) return false;
    b.name.assign(name);
    return true;
}

// The views point into the strings of `list`, so they are valid only until it is changed or
// destroyed.
std::vector<std::u16string_view> NewestFirst(const RecentList& list) {
    return std::vector<std::u16string_view>(list.rbegin(), list.rend());
}

std::u16string_view NewestOr(const RecentList& list, std::u16string_view fallback) {
    return list.empty() ? fallback : std::u16string_view(list.back());
}

namespace {

constexpr const char* kHeader = "# Most recent is the last one\n";
constexpr const char* kBookmarksSection = "\n# Bookmarks:\n";

struct ListSection {
    const char* heading;
    const char* keyword;
    RecentList RecentLists_c::*list;
};
// The order here is both the order of the sections in the file and the order in which FileText
// takes turns dropping entries. The keywords must match those entered by AddRecentCommands, or the
// written lines would find no handler.
constexpr ListSection kSections[] = {
    {"\n# Filters:\n", "recent_filter", &RecentLists_c::filters},
    {"\n# Copy/Move destinations:\n", "recent_copymove", &RecentLists_c::copymove},
    {"\n# Rename destinations:\n", "recent_rename", &RecentLists_c::rename},
    {"\n# MakeDir targets:\n", "recent_dir", &RecentLists_c::dir},
    {"\n# Find masks:\n", "recent_find_mask", &RecentLists_c::find_mask},
    {"\n# Find texts:\n", "recent_find_text", &RecentLists_c::find_text},
};
constexpr size_t kListCount = std::size(kSections);

size_t FixedLength() {
    // strlen counts bytes, which equal UTF-16 units here because these texts are plain ASCII.
    size_t length = std::strlen(kHeader) + std::strlen(kBookmarksSection);
    for (const ListSection& section : kSections) length += std::strlen(section.heading);
    return length;
}

// keyword "text";\n  -- or nothing for a text the reader could not take
// back: it would stop the reading there and lose every later entry.
size_t EntryLineLength(const char* keyword, std::u16string_view text) {
    // The 5 are a space, two quotes, the semicolon and the line feed: recent_filter (13) with
    // *.txt (5) takes 23 units.
    return WritableAsString(text) ? std::strlen(keyword) + text.size() + 5 : 0;
}

}  // namespace

// 15 is the length of the keyword; 8 covers two spaces, four quotes, the semicolon and the line
// feed. A name of 1 and a path of 2 units give 26.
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
    // Bookmarks are fitted before any recent entry is counted, so recent entries never push one
    // out.
    while (bookmarks > 0 && length > kMaxTextUnits) {
        --bookmarks;
        length -= BookmarkLineLength(bookmarks_[bookmarks].name, bookmarks_[bookmarks].path);
    }
    for (size_t i = 0; i < kListCount; ++i)
        for (const std::u16string& text : this->*kSections[i].list)
            length += EntryLineLength(kSections[i].keyword, text);
    // Each pass drops at most one entry per list and stops as soon as the text fits. If it is 30
    // units over, a filter line of 23 goes first, then one copymove line of 7 or more ends it. A
    // pass that drops nothing means all lists are used up, and `dropped` ends the loop.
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
            // Such an entry may also have used up a turn above without shortening the text.
            if (EntryLineLength(kSections[i].keyword, list[k]) == 0) continue;
            out.Ascii(kSections[i].keyword).Ascii(" \"").Text(list[k]).Ascii("\";\n");
        }
    }
    return out.Get();
}

bool RecentLists_c::ReadRecentFile(CommandTable_c& table) {
    // Cleared before the file runs, because a handler may set it through NoteEntriesDropped
    // meanwhile; the line after the run therefore adds to the flag instead of overwriting it. A
    // file that was not found leaves it false.
    readInPart_ = false;
    const bool whole = table.ExecuteFile(path_);
    readInPart_ = readInPart_ || (!whole && table.LastFileFound());
    return whole;
}

bool RecentLists_c::WriteRecentFile() {
    if (path_.empty()) return false;
    if (!WriteTextFileSafely(path_, FileText(), readInPart_ ? OldFile::KeepBad : OldFile::Replace)) return false;
    // Cleared only after a successful write, so a failed one leaves the next attempt still keeping
    // the old file.
    readInPart_ = false;
    return true;
}

// A statement whose argument is a number where a text is expected is ignored:
// a handler only reads the storage of the kind it was given.

namespace {

// One text list of RecentLists_c, chosen by member pointer.
class RecentTextCommand_c : public ExecutableCommand_c {
public:
    // The member pointer lets one class serve all six lists; the 1 passed to the base is what
    // Execute relies on when it reads args[0].
    RecentTextCommand_c(RecentLists_c& lists, RecentList RecentLists_c::*list, size_t limit)
        : ExecutableCommand_c(1), lists_(lists), list_(list), limit_(limit) {}
    void Execute(std::span<const CommandArg> args) override {
        if (!args[0].IsString() || args[0].text.empty()) return;
        RecentLists_c::AddRecent(lists_.*list_, args[0].text, limit_);
    }

private:
    RecentLists_c& lists_;
    RecentList RecentLists_c::*list_;
    size_t limit_;
};

}  // namespace

class ExCmd_recent_filter_c : public RecentTextCommand_c {
public:
    explicit ExCmd_recent_filter_c(RecentLists_c& l)
        : RecentTextCommand_c(l, &RecentLists_c::filters, RecentLists_c::kLimit) {}
};
class ExCmd_recent_copymove_c : public RecentTextCommand_c {
public:
    explicit ExCmd_recent_copymove_c(RecentLists_c& l)
        : RecentTextCommand_c(l, &RecentLists_c::copymove, RecentLists_c::kLimit) {}
};
class ExCmd_recent_rename_c : public RecentTextCommand_c {
public:
    explicit ExCmd_recent_rename_c(RecentLists_c& l)
        : RecentTextCommand_c(l, &RecentLists_c::rename, RecentLists_c::kLimit) {}
};
class ExCmd_recent_dir_c : public RecentTextCommand_c {
public:
    explicit ExCmd_recent_dir_c(RecentLists_c& l)
        : RecentTextCommand_c(l, &RecentLists_c::dir, RecentLists_c::kLimit) {}
};
// The two find lists use the shorter limit: the eleventh different mask read pushes out the first.
class ExCmd_recent_find_mask_c : public RecentTextCommand_c {
public:
    explicit ExCmd_recent_find_mask_c(RecentLists_c& l)
        : RecentTextCommand_c(l, &RecentLists_c::find_mask, RecentLists_c::kFindLimit) {}
};
class ExCmd_recent_find_text_c : public RecentTextCommand_c {
public:
    explicit ExCmd_recent_find_text_c(RecentLists_c& l)
        : RecentTextCommand_c(l, &RecentLists_c::find_text, RecentLists_c::kFindLimit) {}
};

class ExCmd_recent_bookmark_c : public ExecutableCommand_c {
public:
    explicit ExCmd_recent_bookmark_c(RecentLists_c& lists) : ExecutableCommand_c(2), lists_(lists) {}
    void Execute(std::span<const CommandArg> args) override {
        if (!args[0].IsString() || !args[1].IsString()) return;
        // A pair already present is passed over silently, since nothing is lost; only a full file
        // has to be noted.
        if (lists_.AddBookmark(args[0].text, args[1].text) == RecentLists_c::BookmarkAdded::FileFull)
            lists_.NoteEntriesDropped();
    }

private:
    RecentLists_c& lists_;
};

// The handlers hold a reference to `lists` and belong to the table, so `lists` must outlive any
// use of the table.
void AddRecentCommands(CommandTable_c& table, RecentLists_c& lists) {
    table.Add(u"recent_filter", std::make_unique<ExCmd_recent_filter_c>(lists));
    table.Add(u"recent_copymove", std::make_unique<ExCmd_recent_copymove_c>(lists));
    table.Add(u"recent_rename", std::make_unique<ExCmd_recent_rename_c>(lists));
    table.Add(u"recent_dir", std::make_unique<ExCmd_recent_dir_c>(lists));
    table.Add(u"recent_bookmark", std::make_unique<ExCmd_recent_bookmark_c>(lists));
    table.Add(u"recent_find_mask", std::make_unique<ExCmd_recent_find_mask_c>(lists));
    table.Add(u"recent_find_text", std::make_unique<ExCmd_recent_find_text_c>(lists));
}
