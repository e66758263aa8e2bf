/*
 * Applies one property change to a list of entries, asking about each failed attempt to set
 * attributes, open a file or set its time. ApplyProperties repeats Step, which walks to the next
 * entry and hands it to ApplyToOneEntry; attributes are set first, then the time. A cancelled
 * result ends the walk, while a skipped one lets it go on to the next entry.
 */
#include "fileops/change_properties.h"

#include "base/device_file.h"

#include <string>

namespace {

// Asks about the failure that just happened; Retry, Cancel, or skip.
int AskChange(OperationContext_c& context, std::u16string_view path) {
    // The error code must be read before another call replaces it, so the helpers come here
    // straight after the failure.
    return context.Ask(GetLastError(), true, path, {});
}

StepResult SetAttributes(OperationContext_c& context, const std::u16string& path, DWORD attributes) {
    while (!SetFileAttributesW(path.c_str(), attributes)) {
        const int answer = AskChange(context, path);
        if (answer == kAnswerRetry) continue;
        return answer == kAnswerCancel ? STEP_CANCELLED : STEP_SKIPPED;
    }
    return STEP_DONE;
}

StepResult SetWriteTime(OperationContext_c& context, const std::u16string& path, const SYSTEMTIME& local) {
    DeviceFile_c file;
    // Share mode 0 makes the open fail while another program has the file open. Once open, the
    // handle is kept through the second loop, so Retry there repeats only SetFileTime.
    while (!(file = DeviceFile_c(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr)))
                .Valid()) {
        const int answer = AskChange(context, path);
        if (answer == kAnswerRetry) continue;
        return answer == kAnswerCancel ? STEP_CANCELLED : STEP_SKIPPED;
    }
    FILETIME localTime{}, utc{};
    SystemTimeToFileTime(&local, &localTime);
    // SetFileTime takes UTC, while the change carries local time.
    LocalFileTimeToFileTime(&localTime, &utc);
    while (!SetFileTime(file.Get(), nullptr, nullptr, &utc)) {
        const int answer = AskChange(context, path);
        if (answer == kAnswerRetry) continue;
        return answer == kAnswerCancel ? STEP_CANCELLED : STEP_SKIPPED;
    }
    return STEP_DONE;
}

}  // namespace

DWORD ChangedAttributes(DWORD current, DWORD onMask, DWORD offMask) {
    // A bit in both masks drops out of both lists. With current 0x21, onMask 0x03 and offMask
    // 0x21, onlyOn is 0x02 and onlyOff is 0x20, giving 0x03: bit 0x01 stays as it was.
    const DWORD onlyOn = onMask & ~offMask, onlyOff = offMask & ~onMask;
    return ((current | onlyOn) & ~onlyOff) & kKeptAttributes;
}

StepResult ApplyToOneEntry(OperationContext_c& context, std::u16string_view fullPath, const WIN32_FIND_DATAW& data,
                           const PropertyChange& change) {
    if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return STEP_DONE;
    const std::u16string path(fullPath);
    if (change.flags & PropertyChange::kChangeAttributes) {
        const StepResult r =
            SetAttributes(context, path, ChangedAttributes(data.dwFileAttributes, change.onMask, change.offMask));
        // Skipping the attributes skips the time too, so the entry is not asked about twice.
        if (r != STEP_DONE) return r;
    }
    if ((change.flags & PropertyChange::kChangeTime) && !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return SetWriteTime(context, path, change.time);
    return STEP_DONE;
}

// targets_ refers to the set inside owned_, so owned_ must stay declared before it.
ChangePropertiesJob::ChangePropertiesJob(OperationContext_c& context, const TargetSet& targets,
                                         const PropertyChange& change)
    : context_(context), owned_(targets), targets_(owned_.Set()), change_(change) {
    walk_.StartList(targets_, (change.flags & PropertyChange::kIncludeContents) != 0);
}

bool ChangePropertiesJob::Step() {
    if (!ended_ && context_.CancelRequested()) Cancel();
    while (!ended_) {
        if (!walk_.Next()) {
            ended_ = true;
            break;
        }
        const WIN32_FIND_DATAW* data = walk_.FindData();
        // The visit at a folder's end is passed over, so a folder is changed and counted once.
        if (walk_.IsFolderEnd() || !data) continue;
        ++snapshot_.entries;
        snapshot_.source = targets_.path + walk_.RelativePath();
        if (ApplyToOneEntry(context_, snapshot_.source, *data, change_) == STEP_CANCELLED) Cancel();
        // Stopping after one entry lets the next Step look for a cancel request first.
        break;
    }
    context_.Progress(snapshot_);
    return !ended_;
}

void ChangePropertiesJob::Cancel() {
    walk_.Abort();
    ended_ = cancelled_ = true;
}

void ApplyProperties(OperationControl_c& control, const TargetSet& targets, const PropertyChange& change) {
    OperationContext_c context(control, OP_CHANGE_PROPERTIES);
    ChangePropertiesJob job(context, targets, change);
    while (job.Step()) {}
}
