#include "dialogs/rename.h"

#include "base/path_helpers.h"
#include "base/typed_name.h"
#include "dialogs/copy_move.h"
#include "dialogs/owner_questions.h"
#include "fileops/check_destination.h"
#include "fileops/operation_errors.h"

#include <platform/api.h>

#include <string>

namespace {

// Asks about `code` until the answer is not Retry, or Retry finds the
// condition gone (`cleared`).
template <typename Cleared>
bool AskUntilCleared(OperationControl_c& control, DWORD code, std::u16string_view source,
                     std::u16string_view destination, Cleared cleared) {
    do {
        if (control.Ask(code, true, source, destination) != kAnswerRetry) return false;
    } while (!cleared());
    return true;
}

}  // namespace

bool Rename(HWND owner, std::u16string_view text, const TargetSet& targets) {
    if (targets.entries.size() != 1) return false;
    if (!text.empty()) {
        const std::u16string name(targets.entries.front().get().Name());
        const std::u16string source = targets.path + name;
        const std::u16string destination = ResolveTypedPath(text, targets.path);
        OwnerQuestions_c questions(owner);
        CurrentOperation = OP_RENAME;
        ResetOperationAnswers();
        if (!TypedPathIsValid(text)) {
            AskUntilCleared(questions, ERROR_INVALID_NAME, source, destination, [] { return false; });
            return false;
        }
        // The lookup is case-insensitive: only the exact name is the entry
        // the pane listed.
        DWORD code = ERROR_FILE_NOT_FOUND;
        const auto listed = [&] {
            WIN32_FIND_DATAW now;
            SetLastError(ERROR_SUCCESS);
            if (ProbeEntry(source, &now)) {
                code = ERROR_FILE_NOT_FOUND;
                return name == now.cFileName;
            }
            const DWORD error = GetLastError();
            // A folder above it that has gone takes the entry with it.
            code = error == ERROR_SUCCESS || error == ERROR_PATH_NOT_FOUND ? static_cast<DWORD>(ERROR_FILE_NOT_FOUND)
                                                                           : error;
            return false;
        };
        if (!listed() && !AskUntilCleared(questions, code, source, destination, listed)) return false;
    }
    bool renamed = false;
    Move(owner, text, targets, [&renamed](std::u16string_view) { renamed = true; });
    return renamed;
}
