/*
 * Walks a folder tree depth first over a stack of open searches. Next opens the root's search,
 * descends into the folder it last returned, or moves the top search on; the getters read the top
 * level, so their answers change with each step.
 */
#include "fileops/file_iterator_tree.h"

FileIteratorTree_c::~FileIteratorTree_c() { Abort(); }

void FileIteratorTree_c::StartTree(std::u16string_view root, bool recurse) {
    Abort();
    folderEnd_ = false;
    recurse_ = recurse;
    root_ = root;
    levels_.push_back(Level{});
}

bool FileIteratorTree_c::Next() {
    if (levels_.empty()) return false;
    Level& top = levels_.back();
    if (top.search == INVALID_HANDLE_VALUE) return StartLevel();
    // At a folder's second visit its record is still in top.data; without the folderEnd_ test the
    // walk would enter it again.
    if (!folderEnd_ && recurse_ && IsWalkedFolder(top.data)) {
        Level inner;
        inner.folder =
            top.folder.empty() ? std::u16string(top.data.cFileName) : top.folder + u'\\' + top.data.cFileName;
        // push_back may move the levels, so `top` must not be used after it.
        levels_.push_back(std::move(inner));
        return StartLevel();
    }
    if (FindNextFileW(top.search, &top.data)) {
        folderEnd_ = false;
        return true;
    }
    FindClose(top.search);
    // The parent's record, still that of the finished folder, is current again: after the last
    // entry of `a`, RelativePath() gives `a`. Popping the root level ends the walk.
    levels_.pop_back();
    folderEnd_ = true;
    return !levels_.empty();
}

// The top level's first search: its first entry, or at once the folder's
// end when it is empty or cannot be listed.
bool FileIteratorTree_c::StartLevel() {
    Level& top = levels_.back();
    std::u16string pattern = root_;
    if (!top.folder.empty()) {
        if (pattern.empty() || pattern.back() != u'\\') pattern += u'\\';
        pattern += top.folder;
    }
    if (pattern.empty() || pattern.back() != u'\\') pattern += u'\\';
    pattern += u'*';
    top.search = namesOnly_ ? FindFirstFileExW(pattern.c_str(), FindExInfoStandard, &top.data, FindExSearchNameMatch,
                                               nullptr, FIND_FIRST_EX_NAMES_ONLY)
                            : FindFirstFileW(pattern.c_str(), &top.data);
    if (top.search == INVALID_HANDLE_VALUE) {
        // If the root itself cannot be listed, the stack is now empty: this step still returns
        // true, but FindData() is null, and the following Next returns false.
        levels_.pop_back();
        folderEnd_ = true;
    } else {
        folderEnd_ = false;
    }
    return true;
}

void FileIteratorTree_c::Abort() {
    for (Level& level : levels_)
        if (level.search != INVALID_HANDLE_VALUE) FindClose(level.search);
    levels_.clear();
}

std::u16string FileIteratorTree_c::RelativePath() const {
    if (levels_.empty()) return {};
    const Level& top = levels_.back();
    if (top.folder.empty()) return top.data.cFileName;
    return top.folder + u'\\' + top.data.cFileName;
}

std::u16string FileIteratorTree_c::RelativeFolder() const {
    return levels_.empty() ? std::u16string() : levels_.back().folder;
}

HANDLE FileIteratorTree_c::CurrentListing() const {
    return levels_.empty() ? INVALID_HANDLE_VALUE : levels_.back().search;
}

const WIN32_FIND_DATAW* FileIteratorTree_c::FindData() const {
    return levels_.empty() ? nullptr : &levels_.back().data;
}
