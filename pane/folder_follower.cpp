/*
 * Polls one folder for changes through a notification handle. Watch opens the handle, or re-arms
 * it when the folder is the same, Changed tests and re-arms it, and Stop closes it; an invalid
 * handle means that nothing is followed.
 */
#include "pane/folder_follower.h"

#include "base/path_helpers.h"

#include <platform/change_notification.h>

namespace {

// Entries made, removed or renamed, and files written or changed.
constexpr DWORD kFollowed = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME | FILE_NOTIFY_CHANGE_ATTRIBUTES |
                            FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE;

}  // namespace

FolderFollower_c::~FolderFollower_c() { Stop(); }

void FolderFollower_c::Stop() {
    if (change_ != INVALID_HANDLE_VALUE) FindCloseChangeNotification(change_);
    change_ = INVALID_HANDLE_VALUE;
    folder_.clear();
}

void FolderFollower_c::Watch(std::u16string_view folder) {
    if (change_ != INVALID_HANDLE_VALUE && folder == folder_) {
        FindNextChangeNotification(change_);
        return;
    }
    Stop();
    const std::u16string path = folder == u"\\" ? std::u16string(folder) : RemoveTrailingBackslash(folder);
    change_ = FindFirstChangeNotificationW(path.c_str(), FALSE, kFollowed);
    // Kept as the caller spelled it, because the next Watch compares with that spelling. After a
    // failed start it stays empty.
    if (change_ != INVALID_HANDLE_VALUE) folder_ = folder;
}

bool FolderFollower_c::Changed() {
    if (change_ == INVALID_HANDLE_VALUE || WaitForSingleObject(change_, 0) != WAIT_OBJECT_0) return false;
    FindNextChangeNotification(change_);
    return true;
}
