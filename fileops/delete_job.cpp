#include "fileops/delete_job.h"

#include "fileops/operation_context.h"

namespace {

// The folder holding `relative`, or empty for a listed entry.
std::u16string ParentOf(const std::u16string& relative) {
    const size_t slash = relative.rfind(u'\\');
    return slash == std::u16string::npos ? std::u16string() : relative.substr(0, slash);
}

bool Inside(const std::u16string& relative, const std::u16string& folder) {
    return relative.size() > folder.size() && relative.compare(0, folder.size(), folder) == 0 &&
           relative[folder.size()] == u'\\';
}

}  // namespace

DeleteJob::DeleteJob(OperationContext_c& context, const TargetSet& targets)
    : context_(context), owned_(targets), targets_(owned_.Set()) {}

DeleteJob::~DeleteJob() { iterator_.Abort(); }

void DeleteJob::Start() {
    if (started_) return;
    // What the walked folders hold is read for names only: a file's status
    // is read when it is deleted.
    iterator_.SetNamesOnly(true);
    iterator_.StartList(targets_, true);
    started_ = true;
}

StepResult DeleteJob::AskCode(DWORD code, bool system, bool& retry) {
    const int answer = context_.Ask(code, system, currentPath, {});
    retry = answer == kAnswerRetry;
    return answer == kAnswerCancel ? STEP_CANCELLED : STEP_SKIPPED;
}

StepResult DeleteJob::AskFailure(bool& retry) { return AskCode(GetLastError(), true, retry); }

bool DeleteJob::Step() {
    if (ended_) return false;
    if (!started_) Start();
    if (context_.CancelRequested()) {
        Cancel();
        return false;
    }
    for (;;) {
        if (!iterator_.Next()) {
            End();
            return false;
        }
        const WIN32_FIND_DATAW* found = iterator_.FindData();
        if (!found) continue;  // the end of a folder that could not be listed
        const std::u16string relative = iterator_.RelativePath();
        if (!passedOver_.empty()) {
            if (relative == passedOver_ || Inside(relative, passedOver_)) continue;
            passedOver_.clear();
        }
        currentPath = targets_.path + relative;
        StepResult result = STEP_DONE;
        // A folder kept because something inside it was kept is not one
        // more entry passed over.
        const bool keptInside = iterator_.IsFolderEnd() && holdingKept_.count(relative) != 0;
        if (iterator_.IsFolderEnd()) {
            result = RemoveFolder(relative, *found);
        } else {
            WIN32_FIND_DATAW data = *found;
            // What the pane listed may have gone since; the walk's own
            // entries were read a moment ago.
            if (relative.find(u'\\') == std::u16string::npos) result = CheckListed(relative, data);
            if (result == STEP_DONE) {
                if (IsWalkedFolder(data)) continue;  // removed after its contents
                result = DeleteFile(data);
            } else if (IsWalkedFolder(*found)) {
                passedOver_ = relative;
            }
        }
        if (result == STEP_CANCELLED) {
            Cancel();
            return false;
        }
        ++count;
        if (result == STEP_DONE && !iterator_.IsFolderEnd()) ++snapshot_.done;
        if (result == STEP_SKIPPED && !keptInside) ++snapshot_.skipped;
        snapshot_.entries = count;
        snapshot_.source = currentPath;
        context_.Progress(snapshot_);
        return true;
    }
}

// The listed entry must still be there under its exact name and of its
// kind: a lookup that finds another entry (one differing in case, or a
// file where a folder was) would delete what the user did not choose.
StepResult DeleteJob::CheckListed(const std::u16string& name, WIN32_FIND_DATAW& data) {
    return CheckListedEntry(context_, currentPath, name, IsWalkedFolder(data), data);
}

// An entry inside a walked folder is removed relative to the folder the
// walk is listing, the listed entries by their paths.
BOOL DeleteJob::RemoveFile(const WIN32_FIND_DATAW& data) const {
    const HANDLE listing = iterator_.CurrentListing();
    return listing != INVALID_HANDLE_VALUE ? DeleteFoundFileW(listing, data.cFileName)
                                           : DeleteFileW(currentPath.c_str());
}

BOOL DeleteJob::RemoveEmptyFolder(const WIN32_FIND_DATAW& data) const {
    const HANDLE listing = iterator_.CurrentListing();
    return listing != INVALID_HANDLE_VALUE ? RemoveFoundDirectoryW(listing, data.cFileName)
                                           : RemoveDirectoryW(currentPath.c_str());
}

StepResult DeleteJob::DeleteFile(const WIN32_FIND_DATAW& listed) {
    WIN32_FIND_DATAW data = listed;
    const WCHAR* path = currentPath.c_str();
    if (data.dwFileAttributes == 0) {
        // A walked folder's file as its names-only listing gave it: most
        // files simply go, and only a refusal needs the attributes (a
        // read-only file is asked about as below).
        for (;;) {
            if (RemoveFile(data)) return STEP_DONE;
            if (GetLastError() == ERROR_ACCESS_DENIED) break;
            bool retry = false;
            const StepResult result = AskFailure(retry);
            if (!retry) return result;
        }
        if (const StepResult r = context_.Attempt(
                [&] { return (data.dwFileAttributes = GetFileAttributesW(path)) != INVALID_FILE_ATTRIBUTES; },
                currentPath, {}))
            return r;
    }
    const DWORD attributes = data.dwFileAttributes;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        // The link itself goes; what it points to is not touched.
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (const StepResult r = context_.Attempt([&] { return RemoveEmptyFolder(data); }, currentPath, {}))
                return r;
        } else {
            if (const StepResult r = context_.Attempt([&] { return RemoveFile(data); }, currentPath, {})) return r;
        }
        return STEP_DONE;
    }
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        const int answer = context_.Ask(ERR_READ_ONLY, false, currentPath, {});
        if (answer != kAnswerOverwrite) return answer == kAnswerCancel ? STEP_CANCELLED : STEP_SKIPPED;
    }
    // Deleted in one call without clearing anything first: a file that
    // stays (a failure, a kill) keeps every attribute it had.
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return context_.Attempt([&] { return DeleteFileExW(path, DELETEFILE_READ_ONLY_TOO); }, currentPath, {});
    return context_.Attempt([&] { return RemoveFile(data); }, currentPath, {});
}

StepResult DeleteJob::RemoveFolder(const std::u16string& relative, const WIN32_FIND_DATAW& data) {
    const std::u16string parent = ParentOf(relative);
    // Something kept inside was asked about already: one question is enough
    // for the levels above it.
    if (holdingKept_.erase(relative)) {
        if (!parent.empty()) holdingKept_.insert(parent);
        return STEP_SKIPPED;
    }
    for (;;) {
        if (RemoveEmptyFolder(data)) return STEP_DONE;
        bool retry = false;
        const StepResult result = AskFailure(retry);
        if (retry) continue;
        if (result == STEP_SKIPPED && !parent.empty()) holdingKept_.insert(parent);
        return result;
    }
}

void DeleteJob::Cancel() {
    cancelled_ = true;
    End();
}

void DeleteJob::End() {
    iterator_.Abort();
    ended_ = true;
    holdingKept_.clear();
    context_.Progress(snapshot_);
}
