// Folder change notifications: a handle that becomes signalled when the
// entries of a folder change, re-armed after each signal. It carries no
// detail of what changed: the caller reads the folder again.
#pragma once

#include <platform/types.h>

#define FILE_NOTIFY_CHANGE_FILE_NAME 0x00000001
#define FILE_NOTIFY_CHANGE_DIR_NAME 0x00000002
#define FILE_NOTIFY_CHANGE_ATTRIBUTES 0x00000004
#define FILE_NOTIFY_CHANGE_SIZE 0x00000008
#define FILE_NOTIFY_CHANGE_LAST_WRITE 0x00000010
#define FILE_NOTIFY_CHANGE_LAST_ACCESS 0x00000020
#define FILE_NOTIFY_CHANGE_CREATION 0x00000040
#define FILE_NOTIFY_CHANGE_SECURITY 0x00000100

#define WAIT_OBJECT_0 0x00000000
#define WAIT_TIMEOUT 0x00000102
#define WAIT_FAILED 0xFFFFFFFF
#define INFINITE 0xFFFFFFFF

// Watches the folder `path` for the changes in `filter`. Fails (INVALID_HANDLE_VALUE)
// for a path that is not a folder, for `watchSubtree` (ERROR_NOT_SUPPORTED),
// and where the folder's file system reports no changes to the device.
HANDLE FindFirstChangeNotificationW(LPCWSTR path, BOOL watchSubtree, DWORD filter);
// Re-arms a signalled notification: changes until now are forgotten.
BOOL FindNextChangeNotification(HANDLE change);
BOOL FindCloseChangeNotification(HANDLE change);
// WAIT_OBJECT_0 once the notification is signalled, WAIT_TIMEOUT when
// `milliseconds` (0: look only; INFINITE) pass first, WAIT_FAILED for a handle
// that is no change notification.
DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds);
