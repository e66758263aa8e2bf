/*
 * Makes one folder in a single Step, which loops until CreateDirectoryW succeeds or Ask returns
 * something other than Retry. CreateFolder runs such a job in a context of its own.
 */
#include "fileops/create_folder.h"

#include "base/path_helpers.h"
#include "fileops/operation_errors.h"
#include "fileops/temporary_files.h"

#include <platform/api.h>

CreateFolderJob::CreateFolderJob(OperationContext_c& context, std::u16string_view path, bool nameValid)
    : context_(context), path_(path), nameValid_(nameValid) {}

bool CreateFolderJob::Step() {
    if (ended_) return false;
    ended_ = true;
    if (nameValid_) SweepTemporaries(FolderOfPath(path_));
    for (;;) {
        if (nameValid_ && CreateDirectoryW(path_.c_str(), nullptr)) {
            created_ = true;
            break;
        }
        const DWORD code = nameValid_ ? GetLastError() : static_cast<DWORD>(ERROR_INVALID_NAME);
        if (context_.Ask(code, true, path_, {}) != kAnswerRetry) break;
    }
    // False means that no step is left, not that the folder failed; only Created() tells the two
    // apart.
    return false;
}

bool CreateFolder(OperationControl_c& control, std::u16string_view path, bool nameValid) {
    OperationContext_c context(control, OP_CREATE_FOLDER);
    CreateFolderJob job(context, path, nameValid);
    while (job.Step()) {}
    return job.Created();
}
