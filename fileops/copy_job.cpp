#include "fileops/copy_job.h"

#include "base/path_helpers.h"
#include "fileops/operation_context.h"
#include "fileops/operation_errors.h"
#include "fileops/target_counter.h"
#include "settings/settings_vars.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

constexpr DWORD kProtection = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

bool SamePath(std::u16string_view a, std::u16string_view b) {
    return LowerCaseCopy(TrimBackslashes(a)) == LowerCaseCopy(TrimBackslashes(b));
}

// Deletes a file or link even when it is read-only.
void DeleteAnyway(const std::u16string& path) {
    // The read-only bit would make DeleteFileW fail, so it comes off first. A link is left alone,
    // since setting attributes would act on its target.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
        !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    DeleteFileW(path.c_str());
}

bool SetPosition(HANDLE file, uint64_t at) {
    LONG high = static_cast<LONG>(at >> 32);
    const DWORD low = SetFilePointer(file, static_cast<LONG>(at & 0xFFFFFFFFu), &high, FILE_BEGIN);
    // The low half can be 0xFFFFFFFF for a real position: 0x1FFFFFFFF splits into high 1 and low
    // 0xFFFFFFFF, the same value as INVALID_SET_FILE_POINTER. The last error tells the two apart.
    return !(low == INVALID_SET_FILE_POINTER && GetLastError() != ERROR_SUCCESS);
}

// The room available in `folder`. A volume that keeps no count of its
// space (a total of 0, as a file system in memory reports) has room for
// anything it can hold.
BOOL RoomIn(const std::u16string& folder, ULARGE_INTEGER& free) {
    ULARGE_INTEGER total{};
    if (!GetDiskFreeSpaceExW(folder.c_str(), &free, &total, nullptr)) return FALSE;
    if (total.QuadPart == 0) free.QuadPart = ~0ull;
    return TRUE;
}

int Percent(uint64_t done, uint64_t total, bool finished) {
    // With nothing to divide by, an empty file goes from 0 straight to 100 when it is finished.
    if (total == 0) return finished ? 100 : 0;
    return static_cast<int>(std::min(100.0, static_cast<double>(done) * 100.0 / static_cast<double>(total)));
}

}  // namespace

// The buffer comes from aligned_alloc, which pairs with free and not with delete.
void CopyJob::AlignedFree::operator()(char* p) const { std::free(p); }

CopyJob::CopyJob(OperationContext_c& context, const TargetSet& targets, std::u16string destination, bool moveFlag)
    : context_(context),
      owned_(targets),
      targets_(owned_.Set()),
      move_(moveFlag),
      destination_(std::move(destination)) {}

CopyJob::~CopyJob() {
    // A job dropped halfway is cancelled, which removes the entry it was still making.
    if (!Ended()) Cancel();
    CloseHandles();
}

void CopyJob::Prepare(const std::function<void()>& slow) {
    buffer_.reset(static_cast<char*>(std::aligned_alloc(4096, kChunk)));
    jobTotal = CountTargets(targets_, slow).bytes;
}

bool CopyJob::Step() {
    lastStepBytes_ = 0;
    if (Ended()) return false;
    if (context_.CancelRequested()) {
        Cancel();
        return false;
    }
    bool more = false;
    switch (state_) {
        case kPrepare: more = StepPrepare(); break;
        case kNextEntry: more = StepNextEntry(); break;
        case kCopyingData: more = StepData(); break;
        case kFlushing: more = StepFlush(); break;
        default: break;
    }
    PushProgress();
    return more;
}

void CopyJob::PushProgress() {
    snapshot_.source = fullSource;
    snapshot_.destination = fullDestination;
    snapshot_.fileSize = fileSize;
    snapshot_.fileDone = std::min(fileDone, fileSize);
    snapshot_.jobTotal = jobTotal;
    snapshot_.jobDone = std::min(jobDone, jobTotal);
    snapshot_.filePercent = filePercent;
    snapshot_.jobPercent = jobPercent;
    snapshot_.status = status;
    snapshot_.entry = relativePath;
    snapshot_.folder = isFolder_;
    snapshot_.target = destination_;
    context_.Progress(snapshot_);
}

StepResult CopyJob::AskCode(DWORD code, bool system, bool& retry) {
    // A failure after the destination card went is that one question.
    if (const Card card = DestinationCard(); card != Card::There) {
        retry = card == Card::Back;
        return STEP_CANCELLED;
    }
    const int answer = context_.Ask(code, system, fullSource, fullDestination);
    retry = answer == kAnswerRetry;
    return answer == kAnswerCancel ? STEP_CANCELLED : STEP_SKIPPED;
}

StepResult CopyJob::AskFailure(bool& retry) { return AskCode(GetLastError(), true, retry); }

bool CopyJob::StepPrepare() {
    if (!buffer_) buffer_.reset(static_cast<char*>(std::aligned_alloc(4096, kChunk)));
    if (!buffer_) throw std::bad_alloc();
    const DestinationCheck check = CheckDestination(context_, targets_, destination_);
    if (!check.ok) {
        EndJob();
        return false;
    }
    kind_ = check.kind;
    createFolder_ = check.createFolder;
    iterator_.StartList(targets_, true);
    if (createFolder_ && targets_.entries.size() == 1) iterator_.SetIntoFirstFolder(true);
    onCard_ = OnDifferentStorageCards(destination_, u"\\");
    destinationCard_ = StorageCardOfPath(destination_);
    if (RefuseDestinationInsideSource() || !CheckJobSpace()) {
        EndJob();
        return false;
    }
    if (iterator_.IntoFirstFolder()) {
        // The single folder's own visit is not walked: it is checked here.
        const FileEntry& listed = targets_.entries.front();
        WIN32_FIND_DATAW now;
        const StepResult r = CheckListedEntry(context_, targets_.path + std::u16string(listed.Name()), listed.Name(),
                                              true, now, destination_);
        if (r != STEP_DONE) {
            if (r == STEP_CANCELLED) state_ = kClosed;
            EndJob();
            return false;
        }
    }
    if (createFolder_) {
        // The folder the entries go into exists before anything arrives.
        const std::u16string folder = RemoveTrailingBackslash(destination_);
        fullSource = targets_.path;
        fullDestination = folder;
        for (;;) {
            if (CreateDirectoryW(folder.c_str(), nullptr)) {
                createdFolders_.insert(LowerCaseCopy(destination_));
                const FileEntry& first = targets_.entries.front();
                if (targets_.entries.size() == 1 && (first.dwFileAttributes & kProtection))
                    folderAttributes_[destination_] = first.dwFileAttributes & kProtection;
                break;
            }
            // A folder made meanwhile is used as it is; a file there is not.
            if (GetLastError() == ERROR_ALREADY_EXISTS) {
                const DWORD there = GetFileAttributesW(folder.c_str());
                if (there != INVALID_FILE_ATTRIBUTES && (there & FILE_ATTRIBUTE_DIRECTORY) &&
                    !(there & FILE_ATTRIBUTE_REPARSE_POINT))
                    break;
                SetLastError(ERROR_ALREADY_EXISTS);
            }
            bool retry = false;
            AskFailure(retry);
            if (!retry) {
                EndJob();
                return false;
            }
        }
    }
    state_ = kNextEntry;
    return true;
}

// Copying a folder into itself would copy the copy without end.
bool CopyJob::RefuseDestinationInsideSource() {
    return RefuseInsideSource(context_, targets_, destination_, kind_, iterator_.IntoFirstFolder(),
                              move_ ? ERR_MOVE_ONTO_ITSELF : ERR_COPY_ONTO_ITSELF);
}

// Said once before the first byte; each file's own check still follows.
bool CopyJob::CheckJobSpace() {
    const std::u16string folder = createFolder_ ? FolderOfPath(RemoveTrailingBackslash(destination_))
                                                : (kind_ == DEST_FOLDER ? destination_ : FolderOfPath(destination_));
    for (;;) {
        ULARGE_INTEGER free{};
        roomAtStart_ = 0;
        if (!RoomIn(folder, free)) return true;
        if (free.QuadPart >= jobTotal) {
            // Below the root a card's mount may lie inside the destination.
            if (destination_ != u"\\") roomAtStart_ = free.QuadPart;
            return true;
        }
        const int answer = context_.Ask(ERR_NO_SPACE, false, targets_.path, destination_);
        if (answer == kAnswerRetry) continue;
        return answer != kAnswerCancel;
    }
}

bool CopyJob::StepNextEntry() {
    if (HoldingEnough()) {
        if (ReleaseHeldSources() == STEP_DONE) return true;
        state_ = kClosed;
        EndJob();
        return false;
    }
    switch (OpenNext()) {
        case Next::Nothing:
            if (ReleaseHeldSources() != STEP_DONE) {
                state_ = kClosed;
                EndJob();
                return false;
            }
            // A folder whose end the walk does not visit (the one the
            // entries went straight into) takes its bits now.
            while (!folderAttributes_.empty()) GiveFolderAttributes(folderAttributes_.begin()->first);
            TellAttributesNotKept();
            if (onCard_) {
                state_ = kFlushing;
                status = u"Writing to the card...";
                return true;
            }
            EndJob();
            return false;
        case Next::Refused: EndJob(); return false;
        case Next::Entry: break;
    }
    switch (PrepareEntry()) {
        case STEP_DONE: state_ = kCopyingData; return true;
        case STEP_SKIPPED:
            ++snapshot_.skipped;
            // A skipped folder's contents are passed over with it.
            if (isFolder_) skippedFolder_ = relativePath + u'\\';
            CloseHandles();
            RemoveIncomplete();
            FinishBookkeeping();
            return true;
        case STEP_CANCELLED:
            CloseHandles();
            RemoveIncomplete();
            state_ = kClosed;
            EndJob();
            return false;
    }
    return false;
}

bool CopyJob::InCreatedFolder() const {
    // The keys are lower case and end in a backslash, the form used at both insertions, so the
    // lookup has to match it.
    return !createdFolders_.empty() && createdFolders_.count(LowerCaseCopy(FolderOfPath(fullDestination))) != 0;
}

CopyJob::Card CopyJob::DestinationCard() {
    if (destinationCard_.empty() || StorageCardMounted(destinationCard_)) return Card::There;
    for (;;) {
        if (context_.Ask(ERROR_PATH_NOT_FOUND, true, fullSource, fullDestination) != kAnswerRetry) return Card::Gone;
        if (StorageCardMounted(destinationCard_)) return Card::Back;
    }
}

bool CopyJob::WroteDestination() const {
    return !written_.empty() && written_.count(std::hash<std::u16string>{}(LowerCaseCopy(fullDestination))) != 0;
}

CopyJob::Next CopyJob::OpenNext() {
    for (;;) {
        if (!iterator_.Next()) return Next::Nothing;
        const bool inSkipped = !skippedFolder_.empty() && iterator_.RelativePath().starts_with(skippedFolder_);
        if (!inSkipped) skippedFolder_.clear();
        if (!iterator_.IsFolderEnd() && iterator_.FindData() && !inSkipped) break;
        if (iterator_.IsFolderEnd() && iterator_.FindData()) FinishFolder();
        if (move_ && iterator_.IsFolderEnd() && iterator_.FindData()) {
            if (ReleaseHeldSources() != STEP_DONE) return Next::Refused;
            const std::u16string folder = targets_.path + iterator_.RelativePath();
            RemoveDirectoryW(folder.c_str());  // a folder still holding skipped entries stays
        }
    }
    relativePath = iterator_.RelativePath();
    fullSource = targets_.path + relativePath;
    fullDestination = kind_ == DEST_FOLDER ? destination_ + iterator_.TargetRelativePath() : destination_;
    const WIN32_FIND_DATAW& data = *iterator_.FindData();
    fileSize = IsWalkedFolder(data) ? 0 : (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    fileDone = 0;
    if (SamePath(fullSource, fullDestination)) {
        context_.Ask(move_ ? ERR_MOVE_ONTO_ITSELF : ERR_COPY_ONTO_ITSELF, false, fullSource, fullDestination);
        return Next::Refused;
    }
    return Next::Entry;
}

StepResult CopyJob::PrepareEntry() {
    isFolder_ = isLink_ = folderCreated_ = temporaryRenamed_ = replacing_ = resync_ = unnamed_ = false;
    kernelSteps_ = true;
    temporaryPath_.clear();
    // The walk has just read the entry's attributes; a source that has gone
    // since fails when it is opened and is asked about there.
    DWORD attributes = iterator_.FindData()->dwFileAttributes;
    isLink_ = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    isFolder_ = !isLink_ && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    // The entry at hand shows behind any question about it.
    PushProgress();
    // What the pane listed may have gone or changed since; the walk's own
    // entries were read a moment ago.
    if (relativePath.find(u'\\') == std::u16string::npos) {
        WIN32_FIND_DATAW now;
        const WIN32_FIND_DATAW& listed = *iterator_.FindData();
        if (const StepResult r =
                CheckListedEntry(context_, fullSource, listed.cFileName, IsWalkedFolder(listed), now, fullDestination))
            return r;
        attributes = now.dwFileAttributes;
    }
    sourceAttributes_ = attributes;
    if (!isFolder_ && !isLink_) {
        if (const StepResult r = OpenSource()) return r;
    }
    if (const StepResult r = PrepareExisting()) return r;
    if (isFolder_) {
        WIN32_FIND_DATAW existing;
        if (!InCreatedFolder() && ProbeEntry(fullDestination, &existing)) return STEP_DONE;
        if (const StepResult r = Try([&] { return CreateDirectoryW(fullDestination.c_str(), nullptr); })) return r;
        folderCreated_ = true;
        createdFolders_.insert(LowerCaseCopy(AddTrailingBackslash(fullDestination)));
        // Given once its contents are in: a read-only folder takes nothing.
        if (sourceAttributes_ & kProtection) folderAttributes_[fullDestination] = sourceAttributes_ & kProtection;
        return STEP_DONE;
    }
    if (isLink_) return STEP_DONE;  // made again when the entry finishes
    return CreateTemporary();
}

StepResult CopyJob::OpenSource() {
    if (const StepResult r = Try([&] { return (source_ = OpenSourceFile()) != INVALID_HANDLE_VALUE; })) return r;
    for (;;) {
        DWORD high = 0;
        const DWORD low = GetFileSize(source_, &high);
        if (low != INVALID_FILE_SIZE || GetLastError() == ERROR_SUCCESS) {
            fileSize = (static_cast<uint64_t>(high) << 32) | low;
            break;
        }
        bool retry = false;
        const StepResult r = AskFailure(retry);
        if (!retry) return r;
    }
    const std::u16string folder = FolderOfPath(fullDestination);
    ULARGE_INTEGER free{};
    // While the room found at the start, less what the job has written
    // since, holds the file, the volume need not be asked again.
    const uint64_t written = std::min(jobDone, roomAtStart_);
    if (roomAtStart_ - written > fileSize + kRoomMargin) {
        free.QuadPart = roomAtStart_ - written;
    } else {
        if (const StepResult r = Try([&] { return RoomIn(folder, free); })) return r;
    }
    if (const StepResult r = Try([&] { return GetFileTime(source_, nullptr, nullptr, &sourceTime_); })) return r;
    if (const StepResult r = Try([&] { return identity_.Take(source_); })) return r;
    while (free.QuadPart < fileSize) {
        bool retry = false;
        const StepResult answer = AskCode(ERR_NO_SPACE, false, retry);
        if (!retry) return answer;
        if (const StepResult r = Try([&] { return RoomIn(folder, free); })) return r;
    }
    return STEP_DONE;
}

// What is already at the destination: a folder or link there is never
// written into or through; a file is replaced only when the user agrees.
StepResult CopyJob::PrepareExisting() {
    // Nothing can be in a folder this job has made but what it put there.
    const bool ours = WroteDestination();
    if (InCreatedFolder() && !ours) return STEP_DONE;
    WIN32_FIND_DATAW existing;
    for (;;) {
        if (!ProbeEntry(fullDestination, &existing)) {
            // Only a name that is not there is free; a look-up that failed
            // otherwise is asked about, never taken for an empty place.
            if (IsAbsence(GetLastError())) return STEP_DONE;
            bool retry = false;
            const StepResult r = AskFailure(retry);
            if (!retry) return r;
            continue;
        }
        const DWORD a = existing.dwFileAttributes;
        const bool blocked = isFolder_ ? (a & FILE_ATTRIBUTE_REPARSE_POINT) || !(a & FILE_ATTRIBUTE_DIRECTORY)
                                       : (a & FILE_ATTRIBUTE_DIRECTORY) && !(a & FILE_ATTRIBUTE_REPARSE_POINT);
        if (!blocked) break;
        bool retry = false;
        const StepResult r = AskCode(ERROR_ALREADY_EXISTS, true, retry);
        if (!retry) return r;
    }
    if (isFolder_) return STEP_DONE;
    replacing_ = true;
    DWORD attributes = INVALID_FILE_ATTRIBUTES;
    if (const StepResult r =
            Try([&] { return (attributes = GetFileAttributesW(fullDestination.c_str())) != INVALID_FILE_ATTRIBUTES; }))
        return r;
    if (const StepResult r = AskBeforeReplacing(context_, move_ ? config::conf_move_over : config::conf_copy_over, ours,
                                                attributes, fullSource, fullDestination))
        return r;
    // The copy's rename replaces the old file whatever its attributes, so
    // they are left alone: until then (a failure, Cancel, a kill) the old
    // file stays as it was.
    return STEP_DONE;
}

// Gives the finished data the free destination name with `take` (a rename
// or a link that never replaces): `taken` when it did. A file found there
// is asked about like any file found there; STEP_DONE without `taken`
// means the user agreed to replace it.
StepResult CopyJob::TakeFreeName(const std::function<bool()>& take, bool& taken) {
    taken = false;
    for (;;) {
        if (take()) {
            taken = true;
            return STEP_DONE;
        }
        if (GetLastError() == ERROR_ALREADY_EXISTS) break;
        bool retry = false;
        const StepResult r = AskFailure(retry);
        if (!retry) return r;
    }
    return AskBeforeReplacing(context_, true, WroteDestination(), GetFileAttributesW(fullDestination.c_str()),
                              fullSource, fullDestination);
}

// The finished data takes the destination's name. Only a file the user
// agreed to replace is replaced; where the name was free, a file that has
// taken it since is asked about like any file found there.
StepResult CopyJob::RenameIntoPlace() {
    if (!replacing_) {
        bool taken = false;
        if (const StepResult r =
                TakeFreeName([&] { return MoveFileW(temporaryPath_.c_str(), fullDestination.c_str()); }, taken))
            return r;
        if (taken) return STEP_DONE;
        replacing_ = true;
    }
    return Try([&] { return MoveFileExW(temporaryPath_.c_str(), fullDestination.c_str(), MOVEFILE_REPLACE_EXISTING); });
}

// A file inside a walked folder is opened in the folder the walk lists, as
// the walk found it; the listed entries by their paths.
HANDLE CopyJob::OpenSourceFile() const {
    const HANDLE listing = iterator_.CurrentListing();
    if (listing != INVALID_HANDLE_VALUE && relativePath.find(u'\\') != std::u16string::npos)
        return OpenFoundFileW(listing, iterator_.FindData()->cFileName, GENERIC_READ, 0);
    return CreateFileW(fullSource.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
}

StepResult CopyJob::LinkIntoPlace() {
    bool taken = false;
    if (const StepResult r = TakeFreeName([&] { return LinkUnnamedFileW(temporary_, fullDestination.c_str()); }, taken))
        return r;
    if (taken) return STEP_DONE;
    // The agreed replacement: the data takes a temporary name beside the
    // destination, then replaces the file there in one rename.
    const std::u16string folder = FolderOfPath(fullDestination);
    for (unsigned attempt = 0;; ++attempt) {
        temporaryPath_ = TemporaryPath(folder, attempt);
        if (LinkUnnamedFileW(temporary_, temporaryPath_.c_str())) break;
        if (GetLastError() == ERROR_ALREADY_EXISTS && attempt < 16) continue;
        temporaryPath_.clear();
        bool retry = false;
        const StepResult r = AskFailure(retry);
        if (!retry) return r;
    }
    replacing_ = true;
    return Try([&] { return MoveFileExW(temporaryPath_.c_str(), fullDestination.c_str(), MOVEFILE_REPLACE_EXISTING); });
}

StepResult CopyJob::CreateTemporary() {
    const std::u16string folder = FolderOfPath(fullDestination);
    if (!InCreatedFolder()) sweeper_.SweepOnce(folder);
    // A new file with no bits to give is written without a name and given
    // the destination's once complete; a replacement, a file with bits to
    // keep, or a volume that holds no unnamed files goes by a temporary name.
    if (!replacing_ && !unnamedRefused_ && !(sourceAttributes_ & kProtection)) {
        for (;;) {
            temporary_ = CreateUnnamedFileW(fullDestination.c_str());
            if (temporary_ != INVALID_HANDLE_VALUE) {
                unnamed_ = true;
                return STEP_DONE;
            }
            const DWORD error = GetLastError();
            if (error == ERROR_NOT_SUPPORTED) unnamedRefused_ = true;
            // A name taken meanwhile is asked about when the file is complete.
            if (error == ERROR_NOT_SUPPORTED || error == ERROR_FILE_EXISTS) break;
            bool retry = false;
            const StepResult r = AskFailure(retry);
            if (!retry) return r;
        }
    }
    const DWORD attributes =
        sourceAttributes_ & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE);
    for (unsigned attempt = 0;; ++attempt) {
        temporaryPath_ = TemporaryPath(folder, attempt);
        temporary_ = CreateFileW(temporaryPath_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
        if (temporary_ != INVALID_HANDLE_VALUE) return STEP_DONE;
        if (GetLastError() == ERROR_FILE_EXISTS && attempt < 16) continue;
        temporaryPath_.clear();
        bool retry = false;
        const StepResult r = AskFailure(retry);
        if (!retry) return r;
    }
}

bool CopyJob::StepData() {
    StepResult result = STEP_DONE;
    switch (CopyChunk()) {
        case Chunk::More: return true;
        case Chunk::Skipped: result = STEP_SKIPPED; break;
        case Chunk::Cancelled: result = STEP_CANCELLED; break;
        case Chunk::End: result = FinishEntry(); break;
    }
    if (result == STEP_DONE && copyAgain_) {
        copyAgain_ = false;
        return true;
    }
    CloseHandles();
    if (result == STEP_DONE) {
        temporaryPath_.clear();
        temporaryRenamed_ = false;
        if (finishedEntry) finishedEntry(relativePath);
        if (!isFolder_) ++snapshot_.done;
        FinishBookkeeping();
        return true;
    }
    RemoveIncomplete();
    if (result == STEP_SKIPPED) {
        ++snapshot_.skipped;
        FinishBookkeeping();
        return true;
    }
    state_ = kClosed;
    EndJob();
    return false;
}

CopyJob::Chunk CopyJob::CopyChunk() {
    if (isFolder_ || isLink_) return Chunk::End;
    const auto failed = [this]() {
        bool retry = false;
        const StepResult r = AskFailure(retry);
        if (retry) {
            resync_ = true;  // the same chunk again from where it began
            return Chunk::More;
        }
        return r == STEP_CANCELLED ? Chunk::Cancelled : Chunk::Skipped;
    };
    if (resync_) {
        // A failed read or write may have moved either file, so both go back to fileDone, where
        // the last complete chunk ended.
        if (!SetPosition(source_, fileDone) || !SetPosition(temporary_, fileDone)) return failed();
        resync_ = false;
    }
    if (kernelSteps_) {
        DWORD copied = 0;
        if (CopyFileRange(source_, temporary_, kKernelStep, &copied)) {
            if (copied == 0) return Chunk::End;
            fileDone += copied;
            jobDone += copied;
            lastStepBytes_ += copied;
            UpdatePercentages(false);
            // A short step that reached the size found at opening ends the data.
            return copied < kKernelStep && fileDone >= fileSize ? Chunk::End : Chunk::More;
        }
        // This file goes on the handheld's way, with its questions.
        kernelSteps_ = false;
    }
    DWORD read = 0;
    if (!ReadFile(source_, buffer_.get(), kChunk, &read, nullptr)) return failed();
    if (read == 0) return Chunk::End;
    DWORD written = 0;
    // A short write counts as a failure, since fileDone must stand for data present in both files.
    if (!WriteFile(temporary_, buffer_.get(), read, &written, nullptr) || written != read) return failed();
    fileDone += read;
    jobDone += read;
    lastStepBytes_ += read;
    UpdatePercentages(false);
    // A read shorter than kChunk is taken as the last one, which spares a further read.
    return read == kChunk ? Chunk::More : Chunk::End;
}

StepResult CopyJob::FinishEntry() {
    if (isFolder_) return STEP_DONE;
    if (isLink_) {
        // The link is made again beside the destination, then renamed.
        const std::u16string folder = FolderOfPath(fullDestination);
        if (!InCreatedFolder()) sweeper_.SweepOnce(folder);
        for (unsigned attempt = 0;; ++attempt) {
            temporaryPath_ = TemporaryPath(folder, attempt);
            if (CopyLinkW(fullSource.c_str(), temporaryPath_.c_str())) break;
            if (GetLastError() == ERROR_ALREADY_EXISTS && attempt < 16) continue;
            temporaryPath_.clear();
            bool retry = false;
            const StepResult r = AskFailure(retry);
            if (!retry) return r;
        }
    } else {
        // Only the version that was opened, whole, takes the destination's name.
        if (!identity_.Unchanged(source_)) return SourceChanged();
        if (const StepResult r = Try([&] { return SetFileTime(temporary_, nullptr, nullptr, &sourceTime_); })) return r;
        if (!unnamed_) {
            CloseHandle(temporary_);
            temporary_ = INVALID_HANDLE_VALUE;
            if (const StepResult r = KeepAttributes()) return r;
        }
    }
    if (const StepResult r = unnamed_ ? LinkIntoPlace() : RenameIntoPlace()) return r;
    temporaryRenamed_ = true;
    NoteAttributesKept();
    written_.insert(std::hash<std::u16string>{}(LowerCaseCopy(fullDestination)));
    if (move_) {
        if (source_ != INVALID_HANDLE_VALUE) CloseHandle(source_);
        source_ = INVALID_HANDLE_VALUE;
        held_.push_back({fullSource, fullDestination, identity_, isLink_, replacing_});
        heldBytes_ += fileSize;
        temporaryRenamed_ = false;
    }
    return STEP_DONE;
}

// The source's read-only, hidden and system bits go to the copy; written
// data is archive, as in a file the copy creates. Where the destination's
// file system cannot keep a bit, each one it can keep (read-only, through
// the file's mode) is kept, and the rest is said once when the job ends.
StepResult CopyJob::KeepAttributes() {
    DWORD wanted = (sourceAttributes_ & kProtection) | FILE_ATTRIBUTE_ARCHIVE;
    if (!(wanted & kProtection)) return STEP_DONE;
    for (;;) {
        if (SetFileAttributesW(temporaryPath_.c_str(), wanted)) return STEP_DONE;
        const DWORD keepable = (wanted & FILE_ATTRIBUTE_READONLY) | FILE_ATTRIBUTE_ARCHIVE;
        if (GetLastError() == ERROR_NOT_SUPPORTED && wanted != keepable) {
            wanted = keepable;
            continue;
        }
        bool retry = false;
        const StepResult r = AskFailure(retry);
        if (!retry) return r;
    }
}

// A folder this job made takes its source's read-only, hidden and system
// bits when the walk leaves it; those its file system cannot keep are said
// at the end with the files'.
void CopyJob::FinishFolder() {
    if (folderAttributes_.empty()) return;
    GiveFolderAttributes(kind_ == DEST_FOLDER ? destination_ + iterator_.TargetRelativePath() : destination_);
}

void CopyJob::GiveFolderAttributes(const std::u16string& folder) {
    const auto found = folderAttributes_.find(folder);
    if (found == folderAttributes_.end()) return;
    const std::u16string made = RemoveTrailingBackslash(folder);
    const DWORD wanted = found->second;
    folderAttributes_.erase(found);
    const DWORD now = GetFileAttributesW(made.c_str());
    if (now == INVALID_FILE_ATTRIBUTES || !(now & FILE_ATTRIBUTE_DIRECTORY)) return;
    const DWORD keep = now & FILE_ATTRIBUTE_ARCHIVE;
    if (!SetFileAttributesW(made.c_str(), wanted | keep) && GetLastError() == ERROR_NOT_SUPPORTED)
        SetFileAttributesW(made.c_str(), (wanted & FILE_ATTRIBUTE_READONLY) | keep);
    const DWORD after = GetFileAttributesW(made.c_str());
    if (after != INVALID_FILE_ATTRIBUTES) notKept_ |= wanted & ~after;
}

void CopyJob::NoteAttributesKept() {
    const DWORD wanted = sourceAttributes_ & kProtection;
    if (isLink_ || !wanted) return;
    const DWORD now = GetFileAttributesW(fullDestination.c_str());
    if (now != INVALID_FILE_ATTRIBUTES) notKept_ |= wanted & ~now;
}

void CopyJob::TellAttributesNotKept() {
    if (!notKept_) return;
    std::vector<std::u16string_view> names;
    if (notKept_ & FILE_ATTRIBUTE_READONLY) names.push_back(u"read-only");
    if (notKept_ & FILE_ATTRIBUTE_HIDDEN) names.push_back(u"hidden");
    if (notKept_ & FILE_ATTRIBUTE_SYSTEM) names.push_back(u"system");
    std::u16string text = onCard_ ? u"The card" : u"The destination";
    text += names.size() == 1 ? u" cannot keep the attribute " : u" cannot keep the attributes ";
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? u" and " : u", ";
        text += names[i];
    }
    text += names.size() == 1 ? u": the copies are without it." : u": the copies are without them.";
    notKept_ = 0;
    context_.Tell(u"Warning", text);
}

// Asked as the platform asks about a file another program is using.
StepResult CopyJob::SourceChanged() {
    bool retry = false;
    const StepResult r = AskCode(ERROR_SHARING_VIOLATION, true, retry);
    return retry ? CopyAgain() : r;
}

StepResult CopyJob::CopyAgain() {
    if (source_ != INVALID_HANDLE_VALUE) CloseHandle(source_);
    source_ = INVALID_HANDLE_VALUE;
    jobDone -= std::min(jobDone, fileDone);
    fileDone = 0;
    kernelSteps_ = true;
    resync_ = false;
    const uint64_t before = fileSize;
    if (const StepResult r = OpenSource()) return r;
    // The job's total follows the version now copied.
    jobTotal = jobTotal - std::min(jobTotal, before) + fileSize;
    if (const StepResult r = Try([&] { return SetPosition(temporary_, 0) && SetEndOfFile(temporary_); })) return r;
    UpdatePercentages(false);
    copyAgain_ = true;
    return STEP_DONE;
}

void CopyJob::FinishBookkeeping() {
    jobDone = jobDone - fileDone + fileSize;
    UpdatePercentages(true);
    fileSize = 0;
    fileDone = 0;
    state_ = kNextEntry;
}

void CopyJob::UpdatePercentages(bool entryDone) {
    const int file = Percent(std::min(fileDone, fileSize), fileSize, entryDone);
    const int job = Percent(std::min(jobDone, jobTotal), jobTotal, false);
    filePercent = file;
    jobPercent = job;
}

void CopyJob::CloseHandles() {
    if (source_ != INVALID_HANDLE_VALUE) CloseHandle(source_);
    if (temporary_ != INVALID_HANDLE_VALUE) CloseHandle(temporary_);
    // Resetting both lets this be called again without closing a handle twice.
    source_ = temporary_ = INVALID_HANDLE_VALUE;
}

// The entry's own output goes; whatever was at the destination before it
// stays. Once the new data has taken the name of a file that was there (a
// move whose source then stays), the new data stays too: removing it would
// leave neither.
void CopyJob::RemoveIncomplete() {
    if (temporaryRenamed_) {
        if (!replacing_) DeleteAnyway(fullDestination);
    } else if (!temporaryPath_.empty()) {
        DeleteAnyway(temporaryPath_);
    }
    temporaryPath_.clear();
    temporaryRenamed_ = false;
}

StepResult CopyJob::ReleaseHeldSources() {
    if (held_.empty()) return STEP_DONE;
    std::vector<HeldSource> held = std::move(held_);
    held_.clear();
    heldBytes_ = 0;
    const std::u16string source = fullSource, destination = fullDestination;
    fullDestination = destination_;
    bool flushed = false;
    StepResult result = STEP_DONE;
    for (;;) {
        if ((flushed = FlushVolumeW(destination_.c_str()))) break;
        bool retry = false;
        const StepResult r = AskFailure(retry);
        if (!retry) {
            result = r;
            break;
        }
    }
    size_t i = 0;
    for (; flushed && result == STEP_DONE && i < held.size(); ++i) {
        HeldSource& h = held[i];
        fullSource = h.source;
        fullDestination = h.destination;
        // A source saved anew since it was copied is not the file copied: it
        // stays, and is asked about as a file in use.
        const StepResult r =
            Try([&] { return h.isLink ? DeleteFileW(h.source.c_str()) : h.identity.DeleteIfSame(h.source.c_str()); });
        if (r == STEP_DONE) continue;
        if (!h.replaced) DeleteAnyway(h.destination);
        if (r == STEP_SKIPPED) {
            ++snapshot_.skipped;
        } else {
            result = STEP_CANCELLED;
            ++i;
            break;
        }
    }
    // Sources not deleted: after a cancel the copies made are kept as moved;
    // after a failed flush the sources stay and their copies go.
    held.erase(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(i));
    held_ = std::move(held);
    if (flushed) {
        SettleHeldSources();
    } else {
        for (const HeldSource& h : held_)
            if (!h.replaced) DeleteAnyway(h.destination);
        held_.clear();
    }
    fullSource = source;
    fullDestination = destination;
    return result == STEP_DONE ? STEP_DONE : STEP_CANCELLED;
}

void CopyJob::SettleHeldSources() {
    if (held_.empty()) return;
    const bool flushed = FlushVolumeW(destination_.c_str());
    for (const HeldSource& h : held_) {
        const bool deleted =
            flushed && (h.isLink ? DeleteFileW(h.source.c_str()) : h.identity.DeleteIfSame(h.source.c_str()));
        if (!deleted && !h.replaced) DeleteAnyway(h.destination);
    }
    held_.clear();
    heldBytes_ = 0;
}

void CopyJob::Cancel() {
    SettleHeldSources();
    if (state_ == kNextEntry || state_ == kCopyingData) {
        CloseHandles();
        if (state_ == kCopyingData) {
            RemoveIncomplete();
            if (isFolder_ && folderCreated_) RemoveDirectoryW(fullDestination.c_str());
        }
    }
    state_ = kClosed;
    EndJob();
}

void CopyJob::EndJob() {
    SettleHeldSources();
    CloseHandles();
    iterator_.Abort();
    buffer_.reset();
    if (state_ != kClosed) {
        state_ = kEnded;
        if (jobTotal == 0 || jobDone >= jobTotal) jobPercent = 100;
    }
}

bool CopyJob::StepFlush() {
    fullDestination = destination_;
    for (;;) {
        if (FlushVolumeW(destination_.c_str())) break;
        bool retry = false;
        AskFailure(retry);
        if (!retry) break;
    }
    status.clear();
    EndJob();
    return false;
}
