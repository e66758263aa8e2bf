// A copy is of one version of its source. The source's identity (which
// file, its size, its last-write and change times) is taken when it is
// opened and compared once its data is copied: through the open handle,
// which sees a rewrite or a truncation in place, and through its name,
// which sees a new version saved elsewhere and renamed over it.
#pragma once

#include <platform/api.h>

#include <string_view>

class SourceIdentity_c {
public:
    // Takes the identity of the open source; false with the last error set.
    bool Take(HANDLE file);
    // The open file and the entry `path` names are still the version taken.
    bool Unchanged(HANDLE file, std::u16string_view path) const;
    // The entry `path` names is still the version taken.
    bool StillAt(std::u16string_view path) const;

private:
    FILE_IDENTITY taken_{};
    bool valid_ = false;
};
