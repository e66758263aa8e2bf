// Device calls of our own for moving files' data and names quickly and
// safely: an in-kernel copy step between two open files, a rename that may
// replace a file, a delete that may remove a read-only file, copying a link
// as a link, flushing a volume, and telling whether a file changed.
#pragma once

#include <platform/types.h>

// Copies up to `bytes` from the source's file position to the target's,
// inside the host's kernel (sharing blocks where the file system can), and
// advances both positions by the count in `copied`. A hole of a sparse
// source stays a hole in the target. `copied` is 0 at the end of the source.
// On failure nothing is counted and both positions are unchanged, so the
// same range can be copied again another way.
BOOL CopyFileRange(HANDLE source, HANDLE target, DWORD bytes, LPDWORD copied);

#define MOVEFILE_REPLACE_EXISTING 0x00000001
// MoveFileW that, with MOVEFILE_REPLACE_EXISTING, replaces an existing file
// (or link) at `newName` in one step, a read-only one too (the caller has
// asked); a folder is never replaced (ERROR_ALREADY_EXISTS), nothing is
// written through a link.
BOOL MoveFileExW(LPCWSTR existing, LPCWSTR newName, DWORD flags);

#define DELETEFILE_READ_ONLY_TOO 0x00000001
// DeleteFileW that, with DELETEFILE_READ_ONLY_TOO, also deletes a read-only
// file, in one step: no attribute is cleared first, so a file that stays
// (a failure, a kill) keeps every attribute it had.
BOOL DeleteFileExW(LPCWSTR name, DWORD flags);

// Makes `newLink` a link with the same target as the link `existingLink`.
// ERROR_NOT_SUPPORTED when the destination's file system holds no links,
// ERROR_ALREADY_EXISTS when something is at `newLink`.
BOOL CopyLinkW(LPCWSTR existingLink, LPCWSTR newLink);

// Writes everything the volume holding `path` has cached to its medium.
BOOL FlushVolumeW(LPCWSTR path);

// Which file an open handle holds and the state of its data: the volume
// and the file's number on it, its size, its last-write time and its change
// time (which moves with every write, truncation, attribute change and
// change of its links, so also when another file is renamed over its
// name). Two equal records are one version of one file.
typedef struct _FILE_IDENTITY {
    ULONGLONG volume;
    ULONGLONG fileIndex;
    ULONGLONG size;
    FILETIME lastWriteTime;
    FILETIME changeTime;
} FILE_IDENTITY;

BOOL GetFileIdentity(HANDLE file, FILE_IDENTITY* identity);
// DeleteFileW of the file `name` leads to only while it is still the
// version `identity` (links not followed); another file or version there
// fails with ERROR_SHARING_VIOLATION and stays. One lookup of the name.
BOOL DeleteFileIfSameW(LPCWSTR name, const FILE_IDENTITY* identity);

// CreateFileW with CREATE_NEW of `name`, except that the new file, open for
// writing, has no name yet: it takes one only with LinkUnnamedFileW, so
// until then (a failure, Cancel, a kill) nothing of it is seen, and closing
// it unnamed leaves nothing behind. ERROR_FILE_EXISTS when an entry of the
// name is there in any case; ERROR_NOT_SUPPORTED when the folder's file
// system cannot hold such files (the caller writes under a temporary name
// instead).
HANDLE CreateUnnamedFileW(LPCWSTR name);
// Gives the unnamed file `file` the path `name` (in its file system, as a
// new entry), never replacing anything: an entry of the name in any case
// fails with ERROR_ALREADY_EXISTS. The file stays open.
BOOL LinkUnnamedFileW(HANDLE file, LPCWSTR name);
// CreateFileW with OPEN_EXISTING of the file `name` in the folder that
// `search` lists (a FindFirstFileW search with wildcards), relative to that
// folder itself, as DeleteFoundFileW removes what a walk lists.
HANDLE OpenFoundFileW(HANDLE search, LPCWSTR name, DWORD access, DWORD share);
