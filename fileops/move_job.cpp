#include "fileops/move_job.h"

#include "base/path_helpers.h"
#include "fileops/operation_context.h"
#include "fileops/operation_errors.h"
#include "fileops/temporary_files.h"
#include "settings/settings_vars.h"

namespace {

bool IsRealFolder(DWORD attributes) {
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

}  // namespace

MoveJob::MoveJob(OperationContext_c& context, const TargetSet& targets, std::u16string destination)
    : context_(context), owned_(targets), targets_(owned_.Set()), destination_(std::move(destination)) {}

MoveJob::~MoveJob() { iterator_.Abort(); }

bool MoveJob::Prepare() {
    notPrepared_ = false;
    if (PrepareCaseChange()) return true;
    const DestinationCheck check = CheckDestination(context_, targets_, destination_);
    if (!check.ok) return false;
    kind_ = check.kind;
    const int operation = kind_ == DEST_NAME ? OP_RENAME : OP_MOVE;
    context_.SwitchOperation(operation);
    iterator_.StartList(targets_, false);
    if (check.createFolder && targets_.entries.size() == 1) {
        // The single folder is renamed to the new name.
        destination_ = RemoveTrailingBackslash(destination_);
        kind_ = DEST_NAME;
    }
    // Refused before anything is made: a move into itself leaves no new
    // folder behind.
    if (RefuseDestinationInsideSource()) return false;
    if (check.createFolder && targets_.entries.size() > 1) {
        const std::u16string folder = RemoveTrailingBackslash(destination_);
        context_.SwitchOperation(OP_CREATE_FOLDER);
        bool created = false;
        for (;;) {
            if (CreateDirectoryW(folder.c_str(), nullptr) ||
                (GetLastError() == ERROR_ALREADY_EXISTS &&
                 (GetFileAttributesW(folder.c_str()) & FILE_ATTRIBUTE_DIRECTORY) &&
                 GetFileAttributesW(folder.c_str()) != INVALID_FILE_ATTRIBUTES)) {
                created = true;
                break;
            }
            if (context_.Ask(GetLastError(), true, folder, {}) != kAnswerRetry) break;
        }
        context_.SwitchOperation(operation);
        if (!created) return false;
    }
    return true;
}

// A single entry whose new path differs from its own only in letter case
// is renamed in place: the user asked for another name, and the platform's
// move keeps the case it is given.
bool MoveJob::PrepareCaseChange() {
    if (targets_.entries.size() != 1) return false;
    const std::u16string source = targets_.path + std::u16string(targets_.entries.front().get().Name());
    const std::u16string target = RemoveTrailingBackslash(destination_);
    if (TrimBackslashes(target) == TrimBackslashes(source) ||
        LowerCaseCopy(TrimBackslashes(target)) != LowerCaseCopy(TrimBackslashes(source)))
        return false;
    destination_ = target;
    kind_ = DEST_NAME;
    caseChange_ = true;
    context_.SwitchOperation(OP_RENAME);
    iterator_.StartList(targets_, false);
    return true;
}

bool MoveJob::RefuseDestinationInsideSource() {
    return RefuseInsideSource(context_, targets_, destination_, kind_, false, ERR_MOVE_ONTO_ITSELF);
}

bool MoveJob::Step() {
    if (ended_) return false;
    if (context_.CancelRequested()) {
        Cancel();
        return false;
    }
    if (notPrepared_) {
        if (Prepare()) {
            SweepTemporaries(kind_ == DEST_FOLDER ? destination_ : FolderOfPath(destination_));
            return true;
        }
        End();
        return false;
    }
    for (;;) {
        if (!iterator_.Next()) break;
        if (iterator_.IsFolderEnd()) continue;
        const std::u16string source = targets_.path + iterator_.RelativePath();
        const std::u16string target = kind_ == DEST_FOLDER ? destination_ + iterator_.RelativePath() : destination_;
        snapshot_.source = source;
        snapshot_.destination = target;
        if (!caseChange_ && LowerCaseCopy(TrimBackslashes(source)) == LowerCaseCopy(TrimBackslashes(target))) {
            context_.Ask(ERR_MOVE_ONTO_ITSELF, false, source, target);
            break;
        }
        // Only the entry listed, under its exact name, is moved.
        WIN32_FIND_DATAW now;
        const WIN32_FIND_DATAW& listed = *iterator_.FindData();
        StepResult result = CheckListedEntry(context_, source, listed.cFileName, IsWalkedFolder(listed), now, target);
        if (result == STEP_DONE) result = MoveEntry(source, target);
        if (result == STEP_CANCELLED) break;
        if (result == STEP_DONE && finishedEntry) finishedEntry(iterator_.RelativePath());
        ++(result == STEP_DONE ? snapshot_.done : snapshot_.skipped);
        ++snapshot_.entries;
        context_.Progress(snapshot_);
        return true;
    }
    End();
    return false;
}

void MoveJob::Run() {
    while (Step()) {}
}

void MoveJob::Cancel() { End(); }

void MoveJob::End() {
    iterator_.Abort();
    ended_ = true;
    context_.Progress(snapshot_);
}

StepResult MoveJob::MoveEntry(const std::u16string& source, const std::u16string& target) {
    WIN32_FIND_DATAW existing;
    bool replace = false;
    // The entry found under the new name in another case is the entry itself.
    if (!caseChange_ && ProbeEntry(target, &existing)) {
        DWORD attributes = INVALID_FILE_ATTRIBUTES;
        if (const StepResult r = context_.Attempt(
                [&] { return (attributes = GetFileAttributesW(target.c_str())) != INVALID_FILE_ATTRIBUTES; }, source,
                target))
            return r;
        if (const StepResult r = AskBeforeReplacing(
                context_, config::conf_move_over, moved_.count(LowerCaseCopy(target)) != 0, attributes, source, target))
            return r;
        // A file (or link) is replaced in one step, whatever its attributes,
        // which are left alone so that an entry that stays keeps them; a
        // folder is never replaced, and the platform's refusal is asked about.
        replace = !IsRealFolder(attributes);
    }
    if (replace) {
        if (const StepResult r = context_.Attempt(
                [&] { return MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING); }, source, target))
            return r;
    } else {
        if (const StepResult r =
                context_.Attempt([&] { return MoveFileW(source.c_str(), target.c_str()); }, source, target))
            return r;
    }
    moved_.insert(LowerCaseCopy(target));
    return STEP_DONE;
}
