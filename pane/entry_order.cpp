#include "pane/entry_order.h"

#include "pane/path_helpers.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// towlower, with the common ASCII case inline: sorting calls it millions of
// times on a large folder.
inline WCHAR Fold(WCHAR c) {
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<WCHAR>(c + 32) : c;
    return towlower(c);
}

// _wcsicmp over views: code unit by code unit after lower-casing.
int CompareNoCase(std::u16string_view a, std::u16string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const WCHAR ca = Fold(a[i]);
        const WCHAR cb = Fold(b[i]);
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

namespace {

// What the sort compares, kept apart from the records so that comparisons
// run over a small, dense array instead of records of several hundred bytes
// spread over the whole list: the grouping (parent, folders, files) and the
// mode's key. For the name modes the key is the lower-cased text the
// comparison reads (base, a zero, extension; or extension, a zero, whole
// name), laid out in one buffer; compared unit by unit, with the shorter
// first, it orders exactly as the case-insensitive comparisons do. The first
// four units are also packed into `key` so that most pairs are decided there.
struct SortSlot {
    uint64_t key;
    uint32_t text;    // offset of the key text in the buffer
    uint32_t length;  // its length in units
    uint32_t index;   // the record's position before sorting
    uint32_t group;   // 0 parent, 1 folder, 2 file
};

class SortKeys {
public:
    SortKeys(std::span<const FileEntry> entries, int32_t mode) : slots_(entries.size()) {
        for (size_t i = 0; i < entries.size(); ++i) {
            const FileEntry& e = entries[i];
            SortSlot& slot = slots_[i];
            slot.index = static_cast<uint32_t>(i);
            slot.group = e.IsParent() ? 0u : (e.IsFolder() ? 1u : 2u);
            Fill(slot, e, (e.IsFolder() && (mode == SORT_EXTENSION || mode == SORT_SIZE)) ? SORT_NAME : mode);
        }
    }

    std::vector<SortSlot>& Slots() { return slots_; }
    std::u16string_view Text(const SortSlot& s) const { return {text_.data() + s.text, s.length}; }

private:
    void Fill(SortSlot& slot, const FileEntry& e, int32_t mode) {
        slot.key = 0;
        slot.text = static_cast<uint32_t>(text_.size());
        slot.length = 0;
        switch (mode) {
            case SORT_NAME: {
                const NameParts parts = SplitExtension(e.Name());
                AppendText(slot, parts.base, parts.extension);
                break;
            }
            case SORT_EXTENSION:
                AppendText(slot, SplitExtension(e.Name()).extension, e.Name());
                break;
            case SORT_SIZE:
                slot.key = ~e.Size();  // larger first
                break;
            case SORT_WRITE_TIME:
                slot.key = ~Time64(e.ftLastWriteTime);  // later first
                break;
            case SORT_ACCESS_TIME:
                slot.key = ~Time64(e.ftLastAccessTime);
                break;
            case SORT_CREATION_TIME:
                slot.key = ~Time64(e.ftCreationTime);
                break;
            default:
                break;  // every pair equal apart from the grouping
        }
    }

    // Lays out first, a zero, then second, lower-cased, and packs the first
    // four units into the key (a shorter text pads with zeros, which order
    // before every unit, as the end of a text does).
    void AppendText(SortSlot& slot, std::u16string_view first, std::u16string_view second) {
        Append(first);
        text_.push_back(0);
        Append(second);
        slot.length = static_cast<uint32_t>(text_.size() - slot.text);
        for (uint32_t i = 0; i < 4; ++i)
            slot.key = (slot.key << 16) | (i < slot.length ? text_[slot.text + i] : 0u);
    }

    void Append(std::u16string_view part) {
        for (WCHAR c : part) text_.push_back(Fold(c));
    }

    std::vector<SortSlot> slots_;
    std::u16string text_;
};

// Puts the record of order[i] at position i for every i, following each
// cycle of the permutation with one spare record, so that every record is
// moved once. A placed position is marked by order[j] == j.
void Permute(std::span<FileEntry> entries, std::vector<uint32_t>& order) {
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] == i) continue;
        const FileEntry spare = entries[i];
        size_t j = i;
        for (;;) {
            const size_t k = order[j];
            order[j] = static_cast<uint32_t>(j);
            if (k == i) {
                entries[j] = spare;
                break;
            }
            entries[j] = entries[k];
            j = k;
        }
    }
}

}  // namespace

void SortEntries(std::span<FileEntry> entries, int32_t mode, bool reverse) {
    if (mode == SORT_UNSORTED || entries.size() < 2) return;
    std::vector<uint32_t> order(entries.size());
    {
        SortKeys keys(entries, mode);
        std::vector<SortSlot>& slots = keys.Slots();
        // Step 4 of the comparison, reversed by the flag; grouping never is.
        std::sort(slots.begin(), slots.end(), [&](const SortSlot& a, const SortSlot& b) {
            if (a.group != b.group) return a.group < b.group;
            if (a.key != b.key) return reverse ? a.key > b.key : a.key < b.key;
            if (a.length == 0 && b.length == 0) return false;
            const int order = keys.Text(a).compare(keys.Text(b));
            return reverse ? order > 0 : order < 0;
        });
        for (size_t i = 0; i < slots.size(); ++i) order[i] = slots[i].index;
    }
    Permute(entries, order);
}
