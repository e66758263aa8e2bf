// The search behind the Find command: walks the current folder, the whole
// device or the pane's targets and collects the entries whose names pass
// the mask and which meet the criteria, scanning files for the text when
// one is asked for. Each Step does a bounded piece of work (at most ten
// entries examined besides up to kHitsPerStep hits of a name search, or one
// block of one file read), so that the window that runs it stays live and
// sees Cancel between steps. Without date, size or attribute criteria the
// folders are read for names only. It knows no window.
#pragma once

#include "base/name_masks.h"
#include "fileops/file_iterator.h"
#include "fileops/find/find_criteria.h"
#include "fileops/find/find_result.h"
#include "fileops/find/text_searcher.h"
#include "fileops/operation_job.h"
#include "pane/file_entry.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class FindJob : public OperationJob_c {
public:
    static constexpr int kEntriesPerStep = 10;
    // A name search's hits in one step, beside the entries examined.
    static constexpr int kHitsPerStep = 32;

    // `targets` gives the pane's folder (the root of areas 0 and 2) and, for
    // area 2, the entries; the job keeps its own copies of them, so that a
    // pane that reads its folder again meanwhile changes nothing here.
    FindJob(const FindCriteria& criteria, const TargetSet& targets);
    FindJob(const FindJob&) = delete;
    FindJob& operator=(const FindJob&) = delete;

    // One step; false once the search has ended.
    bool Step() override;
    // Stops the search: the folder searches and the scanned file are closed.
    void Abort();
    void Cancel() override { Abort(); }
    bool Ended() const override { return ended_; }

    const std::vector<FindResult>& Results() const { return results_; }
    // The folder the walk starts from, with a trailing backslash.
    const std::u16string& Root() const { return root_; }
    // The hit's folder as a device path with a trailing backslash, and its
    // full path.
    std::u16string FolderPath(const FindResult& result) const;
    std::u16string FullPath(const FindResult& result) const;
    // Files that matched but could not be read for the text (unreadable,
    // special or vanished), passed over without a question.
    uint32_t Skipped() const { return skipped_; }
    bool Scanning() const { return scanning_; }

private:
    std::u16string PathOf(std::u16string_view folder, std::u16string_view name) const;

    FindCriteria criteria_;
    std::deque<FileEntry> entries_;
    TargetSet targets_;
    std::u16string root_;
    std::unique_ptr<FileIterator_c> iterator_;
    Filter_c filter_;
    std::unique_ptr<TextSearcher> searcher_;
    std::vector<FindResult> results_;
    bool scanning_ = false;
    bool exhausted_ = false;
    bool ended_ = false;
    FindResult scanned_;
    uint32_t skipped_ = 0;
};
