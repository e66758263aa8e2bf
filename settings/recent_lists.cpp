#include "settings/recent_lists.h"

#include <algorithm>

#include "base/safe_file.h"
#include "base/text_writer.h"
#include "settings/tokenizer.h"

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

void RecentLists_c::AddBookmark(std::u16string_view name, std::u16string_view path) {
    for (const Bookmark& b : bookmarks_)
        if (b.name == name && b.path == path) return;
    bookmarks_.push_back({std::u16string(name), std::u16string(path)});
}

void RecentLists_c::MoveBookmark(size_t from, size_t to) {
    if (from >= bookmarks_.size() || to >= bookmarks_.size()) return;
    Bookmark moved = std::move(bookmarks_[from]);
    bookmarks_.erase(bookmarks_.begin() + std::ptrdiff_t(from));
    bookmarks_.insert(bookmarks_.begin() + std::ptrdiff_t(to), std::move(moved));
}

void RecentLists_c::RemoveBookmark(size_t index) {
    if (index < bookmarks_.size()) bookmarks_.erase(bookmarks_.begin() + std::ptrdiff_t(index));
}

void RecentLists_c::RenameBookmark(size_t index, std::u16string_view name) {
    if (index < bookmarks_.size()) bookmarks_[index].name.assign(name);
}

std::vector<std::u16string_view> NewestFirst(const RecentList& list) {
    return std::vector<std::u16string_view>(list.rbegin(), list.rend());
}

std::u16string_view NewestOr(const RecentList& list, std::u16string_view fallback) {
    return list.empty() ? fallback : std::u16string_view(list.back());
}

bool WritableAsString(std::u16string_view text) {
    return text.size() <= Tokenizer_c::kMaxTokenLength && text.find_first_of(u"\"\n") == std::u16string_view::npos;
}

namespace {

// Texts that the reader could not take back are left out of the file: one of
// them would stop the reading there and lose every later entry.
void WriteList(TextWriter_c& out, const char* keyword, const RecentList& list) {
    for (const std::u16string& text : list) {
        if (!WritableAsString(text)) continue;
        out.Ascii(keyword).Ascii(" \"").Text(text).Ascii("\";\n");
    }
}

}  // namespace

std::u16string RecentLists_c::FileText() const {
    TextWriter_c out;
    out.Ascii("# Most recent is the last one\n");
    out.Ascii("\n# Bookmarks:\n");
    for (const Bookmark& b : bookmarks_) {
        if (!WritableAsString(b.name) || !WritableAsString(b.path)) continue;
        out.Ascii("recent_bookmark \"").Text(b.name).Ascii("\" \"").Text(b.path).Ascii("\";\n");
    }
    out.Ascii("\n# Filters:\n");
    WriteList(out, "recent_filter", filters);
    out.Ascii("\n# Copy/Move destinations:\n");
    WriteList(out, "recent_copymove", copymove);
    out.Ascii("\n# Rename destinations:\n");
    WriteList(out, "recent_rename", rename);
    out.Ascii("\n# MakeDir targets:\n");
    WriteList(out, "recent_dir", dir);
    out.Ascii("\n# Find masks:\n");
    WriteList(out, "recent_find_mask", find_mask);
    out.Ascii("\n# Find texts:\n");
    WriteList(out, "recent_find_text", find_text);
    return out.Get();
}

bool RecentLists_c::WriteRecentFile() const {
    if (path_.empty()) return false;
    return WriteTextFileSafely(path_, FileText());
}
