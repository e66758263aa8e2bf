#include "fileops/create_folder.h"

#include "base/path_helpers.h"
#include "fileops/operation_errors.h"
#include "fileops/temporary_files.h"

#include <platform/api.h>

#include <string>

bool CreateFolder(OperationControl_c& control, std::u16string_view path, bool nameValid) {
    CurrentOperation = OP_CREATE_FOLDER;
    ResetOperationAnswers();
    const std::u16string folder(path);
    if (nameValid) SweepTemporaries(FolderOfPath(folder));
    for (;;) {
        if (nameValid && CreateDirectoryW(folder.c_str(), nullptr)) return true;
        const DWORD code = nameValid ? GetLastError() : static_cast<DWORD>(ERROR_INVALID_NAME);
        if (control.Ask(code, true, folder, {}) != kAnswerRetry) return false;
    }
}
