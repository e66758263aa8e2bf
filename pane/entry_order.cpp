#include "pane/entry_order.h"

#include "pane/path_helpers.h"

#include <algorithm>

namespace {

// _wcsicmp over views: code unit by code unit after lower-casing.
int CompareNoCase(std::u16string_view a, std::u16string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const WCHAR ca = towlower(a[i]);
        const WCHAR cb = towlower(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

uint64_t Time64(const FILETIME& t) { return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

// The key comparison of one mode: negative when a goes first, positive when b
// does, zero when the keys are equal.
int CompareKeys(const FileEntry& a, const FileEntry& b, int32_t mode) {
    switch (mode) {
        case SORT_NAME: {
            const NameParts pa = SplitExtension(a.Name());
            const NameParts pb = SplitExtension(b.Name());
            const int byBase = CompareNoCase(pa.base, pb.base);
            return byBase != 0 ? byBase : CompareNoCase(pa.extension, pb.extension);
        }
        case SORT_EXTENSION: {
            const int byExtension = CompareNoCase(SplitExtension(a.Name()).extension, SplitExtension(b.Name()).extension);
            return byExtension != 0 ? byExtension : CompareNoCase(a.Name(), b.Name());
        }
        case SORT_SIZE:
            return a.Size() == b.Size() ? 0 : (a.Size() > b.Size() ? -1 : 1);
        case SORT_WRITE_TIME:
        case SORT_ACCESS_TIME:
        case SORT_CREATION_TIME: {
            const FILETIME FileEntry::*field = mode == SORT_WRITE_TIME    ? &FileEntry::ftLastWriteTime
                                               : mode == SORT_ACCESS_TIME ? &FileEntry::ftLastAccessTime
                                                                          : &FileEntry::ftCreationTime;
            const uint64_t ta = Time64(a.*field);
            const uint64_t tb = Time64(b.*field);
            return ta == tb ? 0 : (ta > tb ? -1 : 1);
        }
        default:
            return 0;
    }
}

}  // namespace

bool CompareEntries(const FileEntry& a, const FileEntry& b, int32_t mode, bool reverse) {
    if (a.IsParent() != b.IsParent()) return a.IsParent();
    if (a.IsFolder() != b.IsFolder()) return a.IsFolder();
    if (a.IsFolder() && (mode == SORT_EXTENSION || mode == SORT_SIZE)) mode = SORT_NAME;
    const int order = CompareKeys(a, b, mode);
    return reverse ? order > 0 : order < 0;
}

void SortEntries(std::span<FileEntry> entries, int32_t mode, bool reverse) {
    if (mode == SORT_UNSORTED) return;
    std::sort(entries.begin(), entries.end(),
              [mode, reverse](const FileEntry& a, const FileEntry& b) { return CompareEntries(a, b, mode, reverse); });
}
