/*
 * Records a file's identity through an open handle and later compares an open file with that
 * record, or passes it along with a delete by path.
 */
#include "fileops/source_identity.h"

bool SourceIdentity_c::Take(HANDLE file) {
    valid_ = GetFileIdentity(file, &taken_) != FALSE;
    return valid_;
}

bool SourceIdentity_c::Unchanged(HANDLE file) const {
    FILE_IDENTITY now;
    return valid_ && GetFileIdentity(file, &now) && now.volume == taken_.volume && now.fileIndex == taken_.fileIndex &&
           now.size == taken_.size && CompareFileTime(&now.lastWriteTime, &taken_.lastWriteTime) == 0 &&
           CompareFileTime(&now.changeTime, &taken_.changeTime) == 0;
}

bool SourceIdentity_c::DeleteIfSame(const WCHAR* path) const {
    if (!valid_) {
        // No platform call has failed here, so an error is set for the caller to ask about; this
        // one, 32, has its own row in the question table.
        SetLastError(ERROR_SHARING_VIOLATION);
        return false;
    }
    return DeleteFileIfSameW(path, &taken_) != FALSE;
}
