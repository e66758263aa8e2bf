// A copy is of one version of its source. The source's identity (which
// file, its size, its last-write and change times) is taken when it is
// opened and compared once its data is copied, through the open handle:
// a rewrite or truncation in place changes the times or the size, and a
// new version saved elsewhere and renamed over the name changes the old
// file's change time (its link count drops). A move deletes its source
// by name only while the name still leads to that version.
#pragma once

#include <platform/api.h>

class SourceIdentity_c {
public:
    // Takes the identity of the open source; false with the last error set.
    bool Take(HANDLE file);
    // The open file is still the version taken.
    bool Unchanged(HANDLE file) const;
    // DeleteFileW of `path` while it is still the version taken.
    bool DeleteIfSame(const WCHAR* path) const;

private:
    FILE_IDENTITY taken_{};
    bool valid_ = false;
};
