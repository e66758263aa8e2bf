/*
 * Applies a PropertyChange to entries one at a time and puts each failed write to the user.
 * ChangePropertiesJob walks the targets and passes each entry to ApplyToOneEntry, which sets the
 * attributes first and then, for files, the write time. STEP_CANCELLED from there ends the walk,
 * while STEP_SKIPPED lets it go on to the next entry.
 */
#include "fileops/change_properties.h"

#include "base/device_file.h"

#include <string>

namespace {

// Asks about the failure that just happened; Retry, Cancel, or skip.
int AskChange(OperationControl_c& control, std::u16string_view path) {
    // The error code is the one left by the last call, so this must run straight after the
    // failure, before another call changes it.
    return control.Ask(GetLastError(), true, path, {});
}

StepResult SetAttributes(OperationControl_c& control, const std::u16string& path, DWORD attributes) {
    while (!SetFileAttributesW(path.c_str(), attributes)) {
        const int answer = AskChange(control, path);
        if (answer == kAnswerRetry) continue;
        return answer == kAnswerCancel ? STEP_CANCELLED : STEP_SKIPPED;
    }
    return STEP_DONE;
}

StepResult SetWriteTime(OperationControl_c& control, const std::u16string& path, const SYSTEMTIME& local) {
    DeviceFile_c file;
    // The file is opened without sharing, so one that another program holds open fails here and is
    // asked about.
    while (!(file = DeviceFile_c(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr)))
                .Valid()) {
        const int answer = AskChange(control, path);
        if (answer == kAnswerRetry) continue;
        return answer == kAnswerCancel ? STEP_CANCELLED : STEP_SKIPPED;
    }
    FILETIME localTime{}, utc{};
    SystemTimeToFileTime(&local, &localTime);
    // The chosen time is local, and SetFileTime expects UTC.
    LocalFileTimeToFileTime(&localTime, &utc);
    while (!SetFileTime(file.Get(), nullptr, nullptr, &utc)) {
        const int answer = AskChange(control, path);
        if (answer == kAnswerRetry) continue;
        return answer == kAnswerCancel ? STEP_CANCELLED : STEP_SKIPPED;
    }
    return STEP_DONE;
}

}  // namespace

DWORD ChangedAttributes(DWORD current, DWORD onMask, DWORD offMask) {
    const DWORD onlyOn = onMask & ~offMask, onlyOff = offMask & ~onMask;
    // With an on mask of 0x22 and an off mask of 0x47, an entry at 0x03 gains 0x20, loses 0x01 and
    // keeps 0x02, which is in both: the result is 0x22. The final mask also drops 0x10 and 0x40.
    return ((current | onlyOn) & ~onlyOff) & kKeptAttributes;
}

StepResult ApplyToOneEntry(OperationControl_c& control, std::u16string_view fullPath, const WIN32_FIND_DATAW& data,
                           const PropertyChange& change) {
    if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return STEP_DONE;
    const std::u16string path(fullPath);
    if (change.flags & PropertyChange::kChangeAttributes) {
        const StepResult r =
            SetAttributes(control, path, ChangedAttributes(data.dwFileAttributes, change.onMask, change.offMask));
        // A skip here gives up the time change for this entry as well.
        if (r != STEP_DONE) return r;
    }
    if ((change.flags & PropertyChange::kChangeTime) && !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return SetWriteTime(control, path, change.time);
    return STEP_DONE;
}

ChangePropertiesJob::ChangePropertiesJob(OperationControl_c& control, const TargetSet& targets,
                                         const PropertyChange& change)
    : control_(control), targets_(targets), change_(change) {
    CurrentOperation = OP_CHANGE_PROPERTIES;
    ResetOperationAnswers();
    walk_.StartList(targets, (change.flags & PropertyChange::kIncludeContents) != 0);
}

bool ChangePropertiesJob::Step() {
    while (!ended) {
        if (!walk_.Next()) {
            ended = true;
            break;
        }
        const WIN32_FIND_DATAW* data = walk_.FindData();
        // Folder ends and entries without a record are passed over within the same step, so a step
        // that returns true has handled one entry.
        if (walk_.IsFolderEnd() || !data) continue;
        ++entries;
        if (ApplyToOneEntry(control_, targets_.path + walk_.RelativePath(), *data, change_) == STEP_CANCELLED) {
            walk_.Abort();
            ended = cancelled = true;
        }
        break;
    }
    return !ended;
}

void ApplyProperties(OperationControl_c& control, const TargetSet& targets, const PropertyChange& change) {
    ChangePropertiesJob job(control, targets, change);
    while (job.Step()) {}
}
