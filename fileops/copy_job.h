// The copy engine: copies a target set (or moves it to another volume, as
// a copy followed by the removal of each source) one bounded step per
// call. A new file's data goes into a file without a name that takes the
// destination's name once it is complete; a replacement (or a file system
// without unnamed files) goes to a hidden temporary beside its destination
// that takes the name in one rename. The destination name holds nothing,
// the old file or the new one.
#pragma once

#include "fileops/check_destination.h"
#include "fileops/file_iterator_panel.h"
#include "fileops/operation_context.h"
#include "fileops/operation_errors.h"
#include "fileops/operation_job.h"
#include "fileops/operation_targets.h"
#include "fileops/source_identity.h"
#include "fileops/temporary_files.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

class CopyJob : public OperationJob_c {
public:
    enum State : int { kPrepare = 0, kNextEntry = 1, kCopyingData = 2, kClosed = 3, kFlushing = 4, kEnded = 5 };

    static constexpr DWORD kChunk = 131072;         // one ReadFile/WriteFile step
    static constexpr DWORD kKernelStep = 8u << 20;  // one in-kernel copy step

    // The targets are copied: the job never looks at the pane's list again.
    CopyJob(OperationContext_c& context, const TargetSet& targets, std::u16string destination, bool move);
    ~CopyJob() override;
    CopyJob(const CopyJob&) = delete;
    CopyJob& operator=(const CopyJob&) = delete;

    // Counts the job's bytes; `slow` is called once when counting takes
    // more than a second.
    void Prepare(const std::function<void()>& slow = {});
    // One step; false once the job has ended (done, refused or cancelled).
    bool Step() override;
    // Stops the job: handles closed, the incomplete destination removed.
    void Cancel() override;
    bool Ended() const override { return state_ == kEnded || state_ == kClosed; }
    bool Cancelled() const { return state_ == kClosed; }
    bool Moving() const { return move_; }
    // The card is being flushed: the last step of a job onto a card.
    bool Flushing() const { return state_ == kFlushing; }
    int State() const { return state_; }
    // What the job pushed last.
    const ProgressSnapshot& Snapshot() const { return snapshot_; }
    // Bytes moved by the last Step (for pacing several steps per tick).
    uint64_t LastStepBytes() const { return lastStepBytes_; }

    // Called with the relative path of each entry finished successfully.
    std::function<void(std::u16string_view)> finishedEntry;

private:
    enum class Next { Entry, Nothing, Refused };
    enum class Chunk { More, End, Skipped, Cancelled };

    bool StepPrepare();
    bool StepNextEntry();
    bool StepData();
    bool StepFlush();
    bool RefuseDestinationInsideSource();
    bool CheckJobSpace();
    Next OpenNext();
    StepResult PrepareEntry();
    StepResult OpenSource();
    StepResult PrepareExisting();
    StepResult CreateTemporary();
    StepResult RenameIntoPlace();
    // The unnamed copy takes the destination's name, asked about as the
    // rename is when a file has taken the name since.
    StepResult LinkIntoPlace();
    // Opens the current file of the walk relative to the folder it lists.
    HANDLE OpenSourceFile() const;
    void FinishFolder();
    void GiveFolderAttributes(const std::u16string& folder);
    Chunk CopyChunk();
    StepResult FinishEntry();
    // The source changed while it was copied: asked about, and on Retry its
    // data is copied again from the start.
    StepResult SourceChanged();
    StepResult KeepAttributes();
    void NoteAttributesKept();
    void TellAttributesNotKept();
    StepResult CopyAgain();
    void FinishBookkeeping();
    void CloseHandles();
    void RemoveIncomplete();
    void EndJob();
    // The current destination lies directly in a folder this job created.
    bool InCreatedFolder() const;
    // Whether the card the destination lies on is still there. Gone, it
    // is asked about once (Retry looks again), and unless it is back the
    // job stops. Looked at when a call fails, not while all goes well.
    enum class Card { There, Back, Gone };
    Card DestinationCard();
    // The current destination, folded, names a file this job put there.
    bool WroteDestination() const;
    void UpdatePercentages(bool entryDone);
    // Asks about the last error of a failed call for the current entry;
    // true for Retry.
    StepResult AskFailure(bool& retry);
    StepResult AskCode(DWORD code, bool system, bool& retry);
    StepResult TakeFreeName(const std::function<bool()>& take, bool& taken);

    // Runs `call` until it succeeds or the answer to its failure is not Retry.
    template <typename Call>
    StepResult Try(Call&& call) {
        bool gone = false;
        const StepResult result = context_.Attempt(
            [&] {
                if (call()) return true;
                // A failure because the destination card went is one question.
                const DWORD error = GetLastError();
                switch (DestinationCard()) {
                    case Card::Gone: gone = true; return true;
                    case Card::Back: return static_cast<bool>(call());
                    case Card::There: break;
                }
                SetLastError(error);
                return false;
            },
            fullSource, fullDestination);
        return gone ? STEP_CANCELLED : result;
    }
    void PushProgress();

    OperationContext_c& context_;
    const OperationTargets_c owned_;
    const TargetSet& targets_;
    bool move_ = false;
    int state_ = kPrepare;
    std::u16string relativePath, fullSource, fullDestination;
    uint64_t fileSize = 0, fileDone = 0, jobDone = 0, jobTotal = 0;
    int filePercent = 0, jobPercent = 0;
    // "Writing to the card..." while the card is flushed at the end.
    std::u16string status;
    ProgressSnapshot snapshot_;
    std::u16string destination_;
    DestinationKind kind_ = DEST_FOLDER;
    bool createFolder_ = false;
    bool onCard_ = false;
    std::u16string destinationCard_;  // lower-cased; empty off the cards
    FileIteratorPanel_c iterator_;
    TemporarySweeper_c sweeper_;
    // Page-aligned: the host copies out of and into an unaligned buffer
    // markedly slower.
    struct AlignedFree {
        void operator()(char* p) const;
    };
    std::unique_ptr<char, AlignedFree> buffer_;

    HANDLE source_ = INVALID_HANDLE_VALUE;
    HANDLE temporary_ = INVALID_HANDLE_VALUE;
    std::u16string temporaryPath_;
    bool temporaryRenamed_ = false;  // the data has taken the destination's name
    // The data is in a file without a name (temporaryPath_ is empty until
    // it takes one): a kill or a failure before then leaves nothing.
    bool unnamed_ = false;
    bool unnamedRefused_ = false;  // the destination's file system holds no unnamed files
    bool replacing_ = false;       // a file was at the destination before
    bool folderCreated_ = false;
    DWORD sourceAttributes_ = 0;
    bool isFolder_ = false, isLink_ = false;
    FILETIME sourceTime_{};
    SourceIdentity_c identity_;
    bool copyAgain_ = false;                            // the data step starts the file over
    DWORD notKept_ = 0;                                 // attributes some copy could not keep
    std::set<std::u16string> createdFolders_;           // lower-cased, with a trailing backslash
    std::map<std::u16string, DWORD> folderAttributes_;  // made folders' bits, given as the walk leaves them
    // Hashes of the lower-cased paths of the files this job renamed into
    // place: a name met again (another case of it) is never replaced
    // without a question. A collision only costs a probe and a question.
    std::unordered_set<size_t> written_;
    uint64_t roomAtStart_ = 0;  // free space found before the first byte
    static constexpr uint64_t kRoomMargin = 64u << 20;
    std::u16string skippedFolder_;  // relative path and backslash of a skipped folder
    bool resync_ = false;           // a failed chunk: set both positions again first
    bool kernelSteps_ = true;
    uint64_t lastStepBytes_ = 0;

    // A move's sources are held until the copies made before them are on
    // the destination's disk: one flush of the volume, then their deletes.
    // A card pulled or a power cut mid-move then never loses a file that
    // the page cache held only.
    struct HeldSource {
        std::u16string source, destination;
        SourceIdentity_c identity;
        bool isLink = false, replaced = false;
    };
    std::vector<HeldSource> held_;
    uint64_t heldBytes_ = 0;
    static constexpr size_t kHeldFiles = 256;
    static constexpr uint64_t kHeldBytes = 64u << 20;
    bool HoldingEnough() const { return held_.size() >= kHeldFiles || heldBytes_ >= kHeldBytes; }
    // Flushes the destination and deletes the held sources, asking about
    // failures; a source that stays takes its copy's place (the copy goes,
    // unless it replaced a file). STEP_DONE or STEP_CANCELLED.
    StepResult ReleaseHeldSources();
    // The same without questions, for Cancel.
    void SettleHeldSources();
};
