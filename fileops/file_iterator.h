// The one way multi-entry operations walk their entries. A folder is seen
// twice: once before its contents (to create it) and once after them (to
// remove it); links are never descended into.
#pragma once

#include "pane/file_entry.h"

#include <platform/api.h>

#include <string>

class FileIterator_c {
public:
    virtual ~FileIterator_c() = default;
    // Begins a walk over a target set (panel iterators).
    virtual void StartList(const TargetSet& targets, bool recurse) = 0;
    // Begins a walk over a folder on disk (tree iterators).
    virtual void StartTree(std::u16string_view root, bool recurse) = 0;
    // False when no step is left.
    virtual bool Next() = 0;
    // Closes the open folder searches.
    virtual void Abort() = 0;
    // The current step is a folder's second visit.
    virtual bool IsFolderEnd() const = 0;
    virtual std::u16string RelativePath() const = 0;
    virtual std::u16string RelativeFolder() const = 0;
    // The current entry's find record, or null.
    virtual const WIN32_FIND_DATAW* FindData() const = 0;
};

// A folder the walks descend into: a folder that is not a link.
inline bool IsWalkedFolder(const WIN32_FIND_DATAW& data) {
    return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
           !(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
}
