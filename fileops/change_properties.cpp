#include "fileops/change_properties.h"

#include "base/device_file.h"
#include "fileops/file_iterator_panel.h"

#include <string>

namespace {

double Seconds() {
    LARGE_INTEGER count{}, frequency{};
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart ? static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart) : 0.0;
}

// Asks about the failure that just happened; Retry, Cancel, or skip.
int AskChange(HWND owner, std::u16string_view path) {
    return AskOperationError(owner, GetLastError(), true, path, {});
}

StepResult SetAttributes(HWND owner, const std::u16string& path, DWORD attributes) {
    while (!SetFileAttributesW(path.c_str(), attributes)) {
        const int answer = AskChange(owner, path);
        if (answer == kAnswerRetry) continue;
        return answer == kAnswerCancel ? STEP_CANCELLED : STEP_SKIPPED;
    }
    return STEP_DONE;
}

StepResult SetWriteTime(HWND owner, const std::u16string& path, const SYSTEMTIME& local) {
    DeviceFile_c file;
    while (!(file = DeviceFile_c(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr)))
                .Valid()) {
        const int answer = AskChange(owner, path);
        if (answer == kAnswerRetry) continue;
        return answer == kAnswerCancel ? STEP_CANCELLED : STEP_SKIPPED;
    }
    FILETIME localTime{}, utc{};
    SystemTimeToFileTime(&local, &localTime);
    LocalFileTimeToFileTime(&localTime, &utc);
    while (!SetFileTime(file.Get(), nullptr, nullptr, &utc)) {
        const int answer = AskChange(owner, path);
        if (answer == kAnswerRetry) continue;
        return answer == kAnswerCancel ? STEP_CANCELLED : STEP_SKIPPED;
    }
    return STEP_DONE;
}

}  // namespace

DWORD ChangedAttributes(DWORD current, DWORD onMask, DWORD offMask) {
    const DWORD onlyOn = onMask & ~offMask, onlyOff = offMask & ~onMask;
    return ((current | onlyOn) & ~onlyOff) & kKeptAttributes;
}

StepResult ApplyToOneEntry(HWND owner, std::u16string_view fullPath, const WIN32_FIND_DATAW& data,
                           const PropertyChange& change) {
    if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return STEP_DONE;
    const std::u16string path(fullPath);
    if (change.flags & PropertyChange::kChangeAttributes) {
        const StepResult r =
            SetAttributes(owner, path, ChangedAttributes(data.dwFileAttributes, change.onMask, change.offMask));
        if (r != STEP_DONE) return r;
    }
    if ((change.flags & PropertyChange::kChangeTime) && !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return SetWriteTime(owner, path, change.time);
    return STEP_DONE;
}

void ApplyProperties(HWND owner, const TargetSet& targets, const PropertyChange& change) {
    CurrentOperation = OP_CHANGE_PROPERTIES;
    ResetOperationAnswers();
    FileIteratorPanel_c walk;
    walk.StartList(targets, (change.flags & PropertyChange::kIncludeContents) != 0);
    const double start = Seconds();
    bool waitShown = false;
    while (walk.Next()) {
        if (!waitShown && Seconds() - start > 1.0) {
            waitShown = true;
            SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        }
        const WIN32_FIND_DATAW* data = walk.FindData();
        if (walk.IsFolderEnd() || !data) continue;
        if (ApplyToOneEntry(owner, targets.path + walk.RelativePath(), *data, change) == STEP_CANCELLED) {
            walk.Abort();
            break;
        }
    }
}
