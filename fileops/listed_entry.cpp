/*
 * Looks a listed entry up again and puts any failure to the user, looping until the entry is found
 * or the answer is not Retry.
 */
#include "fileops/listed_entry.h"

#include "fileops/file_iterator.h"

StepResult CheckListedEntry(OperationContext_c& context, const std::u16string& path, std::u16string_view name,
                            bool folder, WIN32_FIND_DATAW& data, std::u16string_view destination) {
    for (;;) {
        WIN32_FIND_DATAW now;
        HANDLE search = FindFirstFileW(path.c_str(), &now);
        // This code stands when the lookup succeeds but finds a different entry: if "Readme" was
        // listed and "README" is found, the user is asked about a missing file.
        DWORD code = ERROR_FILE_NOT_FOUND;
        if (search != INVALID_HANDLE_VALUE) {
            FindClose(search);
            if (name == now.cFileName && IsWalkedFolder(now) == folder) {
                data = now;
                return STEP_DONE;
            }
        } else if (GetLastError() != ERROR_PATH_NOT_FOUND && GetLastError() != ERROR_FILE_NOT_FOUND) {
            code = GetLastError();  // a gone folder above it is the entry gone too
        }
        const int answer = context.Ask(code, true, path, destination);
        if (answer != kAnswerRetry) return OperationContext_c::ResultOf(answer);
    }
}
