/*
 * Runs a search in slices. The constructor copies the targets, sets the name mask, builds a text
 * searcher if text is wanted, and starts a list or tree iterator. Each Step then either reads one
 * more block of the file being scanned or advances the iterator until a matching entry, the entry
 * limit or the end of the walk stops it. Hits keep their folder relative to root_, which the path
 * methods put back in front.
 */
#include "fileops/find/find_job.h"

#include "fileops/file_iterator_panel.h"
#include "fileops/file_iterator_tree.h"

namespace {

void AddBackslash(std::u16string& path) {
    if (path.empty() || path.back() != u'\\') path += u'\\';
}

}  // namespace

FindJob::FindJob(const FindCriteria& criteria, const TargetSet& targets) : criteria_(criteria) {
    targets_.path = targets.path;
    targets_.markedSize = targets.markedSize;
    // targets_ refers to the copies in entries_; a deque leaves them in place as it grows, where a
    // vector could move them and leave the references dangling.
    for (const FileEntry& entry : targets.entries) targets_.entries.push_back(entries_.emplace_back(entry));
    filter_.SetMasks(criteria_.mask);
    if (criteria_.flags & FIND_TEXT) {
        searcher_ = std::make_unique<TextSearcher>();
        searcher_->Build(criteria_.text, (criteria_.flags & FIND_CASE) != 0, (criteria_.flags & FIND_WHOLE_WORD) != 0);
    }
    const bool recurse = (criteria_.flags & FIND_SUBFOLDERS) != 0;
    root_ = criteria_.area == kFindWholeDevice ? std::u16string(u"\\") : targets_.path;
    AddBackslash(root_);
    results_.reserve(128);
    if (criteria_.area == kFindSelectedFiles) {
        iterator_ = std::make_unique<FileIteratorPanel_c>();
        iterator_->StartList(targets_, recurse);
    } else {
        iterator_ = std::make_unique<FileIteratorTree_c>();
        iterator_->StartTree(root_, recurse);
    }
}

bool FindJob::Step() {
    // A file opened by an earlier step is finished before the iterator moves on, so one pending
    // hit in scanned_ is enough.
    if (scanning_) {
        const TextScan scan = searcher_->ScanBlock();
        if (scan == TextScan::Found) results_.push_back(std::move(scanned_));
        if (scan != TextScan::More) scanning_ = false;
        return true;
    }
    if (exhausted_) {
        ended_ = true;
        return false;
    }
    for (int examined = 0; examined < kEntriesPerStep;) {
        if (!iterator_->Next()) {
            exhausted_ = true;
            return examined > 0;
        }
        if (iterator_->IsFolderEnd()) continue;
        const WIN32_FIND_DATAW* data = iterator_->FindData();
        if (data && filter_.Matches(data->cFileName) && criteria_.Meets(*data)) {
            if (!searcher_) {
                results_.push_back(FindResult{*data, iterator_->RelativeFolder()});
                return true;
            }
            if (data->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return true;  // folders hold no text
            std::u16string folder = iterator_->RelativeFolder();
            if (searcher_->Open(PathOf(folder, data->cFileName))) {
                scanning_ = true;
                // Not a result yet: it moves to results_ only when a later step finds the text.
                scanned_ = FindResult{*data, std::move(folder)};
            } else {
                ++skipped_;
            }
            return true;
        }
        ++examined;
    }
    return true;
}

void FindJob::Abort() {
    iterator_->Abort();
    if (searcher_) searcher_->Close();
    scanning_ = false;
    // With scanning_ off and exhausted_ set, a later Step returns false without touching the
    // iterator; hits already found stay.
    exhausted_ = ended_ = true;
}

std::u16string FindJob::PathOf(std::u16string_view folder, std::u16string_view name) const {
    std::u16string path = root_;
    path += folder;
    // An empty folder adds no second backslash, as root_ already ends in one: root "\" and name
    // "b.txt" give "\b.txt", with folder "a" "\a\b.txt".
    AddBackslash(path);
    path += name;
    return path;
}

std::u16string FindJob::FolderPath(const FindResult& result) const {
    std::u16string path = root_ + result.folder;
    AddBackslash(path);
    return path;
}

std::u16string FindJob::FullPath(const FindResult& result) const {
    return PathOf(result.folder, result.data.cFileName);
}
