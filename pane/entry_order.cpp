#include "pane/entry_order.h"

#include "base/path_helpers.h"

#include <algorithm>
#include <cstdint>
#include <memory>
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
            const int byExtension =
                CompareNoCase(SplitExtension(a.Name()).extension, SplitExtension(b.Name()).extension);
            return byExtension != 0 ? byExtension : CompareNoCase(a.Name(), b.Name());
        }
        case SORT_SIZE: return a.Size() == b.Size() ? 0 : (a.Size() > b.Size() ? -1 : 1);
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
        default: return 0;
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
// name), laid out in one buffer behind a unit that holds its length;
// compared unit by unit, the shorter first, it orders exactly as the
// case-insensitive comparisons do. The first four units are also packed into
// `key`, so that most pairs are decided without reading the buffer. For the
// other modes `key` is the size or time itself.
struct SortSlot {
    uint64_t key;
    uint32_t text;  // offset of the length unit in the buffer
    uint32_t tag;   // the record's position before sorting, and its group in the top two bits

    uint32_t Index() const { return tag & kIndexMask; }
    uint32_t Group() const { return tag >> 30; }
    static constexpr uint32_t kIndexMask = (1u << 30) - 1;
};

// The name mode a folder uses: folders sort by name in the extension and size modes.
int32_t ModeFor(const FileEntry& e, int32_t mode) {
    return (e.IsFolder() && (mode == SORT_EXTENSION || mode == SORT_SIZE)) ? SORT_NAME : mode;
}

class SortKeys_c {
public:
    SortKeys_c(std::span<const FileEntry> entries, int32_t mode) {
        // Exact room up front: the buffer never grows (and never holds two copies).
        size_t units = 0;
        for (const FileEntry& e : entries) {
            const int32_t m = ModeFor(e, mode);
            if (m == SORT_NAME) units += e.Name().size() + 2;
            if (m == SORT_EXTENSION) units += e.Name().size() + SplitExtension(e.Name()).extension.size() + 2;
        }
        text_.reserve(units);
        slots_.resize(entries.size());
        AddKeys(entries, 0, entries.size(), mode);
        PackTextKeys();
    }
    // Empty, for keys added in steps: AddKeys over every range, then PackTextKeys.
    explicit SortKeys_c(size_t count) { slots_.resize(count); }

    void AddKeys(std::span<const FileEntry> entries, size_t from, size_t to, int32_t mode) {
        for (size_t i = from; i < to; ++i) {
            const FileEntry& e = entries[i];
            const uint32_t group = e.IsParent() ? 0u : (e.IsFolder() ? 1u : 2u);
            slots_[i].tag = static_cast<uint32_t>(i) | (group << 30);
            Fill(slots_[i], e, ModeFor(e, mode));
        }
    }

    std::vector<SortSlot>& Slots() { return slots_; }
    // Packs into each text's key the four units after the prefix all texts
    // share (a folder of "IMG_0001.JPG"... shares "img_"), so that most pairs
    // are decided by the key. A shorter text pads with zeros, which order
    // before every unit, as the end of a text does.
    void PackTextKeys() {
        size_t shared = SIZE_MAX;
        std::u16string_view first;
        for (const SortSlot& slot : slots_) {
            if (slot.text == kNoText) continue;
            const std::u16string_view text = Text(slot);
            if (shared == SIZE_MAX) {
                first = text;
                shared = text.size();
                continue;
            }
            size_t n = 0;
            while (n < shared && n < text.size() && text[n] == first[n]) ++n;
            shared = n;
            if (shared == 0) break;
        }
        if (shared == SIZE_MAX) return;
        for (SortSlot& slot : slots_) {
            if (slot.text == kNoText) continue;
            const std::u16string_view text = Text(slot);
            for (size_t i = shared; i < shared + 4; ++i) slot.key = (slot.key << 16) | (i < text.size() ? text[i] : 0u);
        }
    }
    // The key text of a name mode; empty for the other modes.
    std::u16string_view Text(const SortSlot& s) const {
        if (s.text == kNoText) return {};
        return {text_.data() + s.text + 1, text_[s.text]};
    }

private:
    static constexpr uint32_t kNoText = 0xFFFFFFFF;

    void Fill(SortSlot& slot, const FileEntry& e, int32_t mode) {
        slot.key = 0;
        slot.text = kNoText;
        switch (mode) {
            case SORT_NAME: {
                const NameParts parts = SplitExtension(e.Name());
                AppendText(slot, parts.base, parts.extension);
                break;
            }
            case SORT_EXTENSION: AppendText(slot, SplitExtension(e.Name()).extension, e.Name()); break;
            case SORT_SIZE:
                slot.key = ~e.Size();  // larger first
                break;
            case SORT_WRITE_TIME:
                slot.key = ~Time64(e.ftLastWriteTime);  // later first
                break;
            case SORT_ACCESS_TIME: slot.key = ~Time64(e.ftLastAccessTime); break;
            case SORT_CREATION_TIME: slot.key = ~Time64(e.ftCreationTime); break;
            default: break;  // every pair equal apart from the grouping
        }
    }

    // Lays out the length, then first, a zero and second, lower-cased.
    void AppendText(SortSlot& slot, std::u16string_view first, std::u16string_view second) {
        slot.text = static_cast<uint32_t>(text_.size());
        text_.push_back(static_cast<char16_t>(first.size() + 1 + second.size()));  // names hold at most 260 units
        Append(first);
        text_.push_back(0);
        Append(second);
    }

    void Append(std::u16string_view part) {
        for (WCHAR c : part) text_.push_back(Fold(c));
    }

    std::vector<SortSlot> slots_;
    std::u16string text_;
};

// The order of two slots: the grouping first, then the key, then the text;
// the flag reverses all but the grouping.
struct SlotOrder {
    const SortKeys_c& keys;
    bool reverse;
    bool operator()(const SortSlot& a, const SortSlot& b) const {
        if (a.Group() != b.Group()) return a.Group() < b.Group();
        if (a.key != b.key) return reverse ? a.key > b.key : a.key < b.key;
        const int order = keys.Text(a).compare(keys.Text(b));
        return reverse ? order > 0 : order < 0;
    }
};

// Puts the record of slots[i] at position i for every i, following each
// cycle of the permutation with one spare record, so that every record is
// moved once. A placed position is marked by its slot naming itself.
void Permute(std::span<FileEntry> entries, std::vector<SortSlot>& slots) {
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].Index() == i) continue;
        const FileEntry spare = entries[i];
        size_t j = i;
        for (;;) {
            const size_t k = slots[j].Index();
            slots[j].tag = static_cast<uint32_t>(j);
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
    if (entries.size() > SortSlot::kIndexMask) {
        // Beyond what a slot can number: sort the records themselves.
        std::sort(entries.begin(), entries.end(),
                  [&](const FileEntry& a, const FileEntry& b) { return CompareEntries(a, b, mode, reverse); });
        return;
    }
    SortKeys_c keys(entries, mode);
    std::vector<SortSlot>& slots = keys.Slots();
    // Step 4 of the comparison is reversed by the flag; the grouping never is.
    std::sort(slots.begin(), slots.end(), SlotOrder{keys, reverse});
    Permute(entries, slots);
}

// The same order reached in bounded steps: the keys a range at a time, the
// slots sorted in runs and merged a bounded number at a time, then the
// records moved a bounded number at a time, each cycle of the permutation
// resumed where the last step left it.
struct SteppedSort_c::State {
    enum class Phase { Keys, Runs, Merge, Permute, Done };
    static constexpr size_t kRun = 4096;

    State(std::span<FileEntry> e, int32_t m, bool r) : entries(e), mode(m), reverse(r), keys(e.size()) {}

    std::span<FileEntry> entries;
    int32_t mode;
    bool reverse;
    SortKeys_c keys;
    Phase phase = Phase::Keys;
    size_t next = 0;  // keys: the next record; runs: the next run
    // Merging: runs of `width` are merged in pairs from `from` into `to`.
    std::vector<SortSlot> to;
    size_t width = kRun;
    size_t pair = 0;  // start of the pair being merged
    size_t a = 0, b = 0, out = 0;
    bool pairStarted = false;
    // Permuting: the cycle in progress.
    size_t cycleStart = 0;
    size_t at = 0;
    bool inCycle = false;
    FileEntry spare{};

    bool Step(size_t budget);
    void Merge(size_t& budget);
    void Permute(size_t& budget);
};

void SteppedSort_c::State::Merge(size_t& budget) {
    std::vector<SortSlot>& from = keys.Slots();
    const size_t n = from.size();
    const SlotOrder less{keys, reverse};
    while (budget > 0) {
        if (width >= n) {
            phase = Phase::Permute;
            return;
        }
        if (pair >= n) {
            from.swap(to);
            width *= 2;
            pair = 0;
            continue;
        }
        const size_t mid = std::min(pair + width, n);
        const size_t end = std::min(pair + 2 * width, n);
        if (!pairStarted) {
            a = pair;
            b = mid;
            out = pair;
            pairStarted = true;
        }
        while (budget > 0 && out < end) {
            if (b >= end || (a < mid && !less(from[b], from[a]))) to[out++] = from[a++];
            else to[out++] = from[b++];
            --budget;
        }
        if (out == end) {
            pairStarted = false;
            pair = end;
        }
    }
}

void SteppedSort_c::State::Permute(size_t& budget) {
    std::vector<SortSlot>& slots = keys.Slots();
    while (budget > 0) {
        if (!inCycle) {
            while (cycleStart < slots.size() && slots[cycleStart].Index() == cycleStart) ++cycleStart;
            if (cycleStart == slots.size()) {
                phase = Phase::Done;
                return;
            }
            spare = entries[cycleStart];
            at = cycleStart;
            inCycle = true;
        }
        while (budget > 0) {
            --budget;
            const size_t k = slots[at].Index();
            slots[at].tag = static_cast<uint32_t>(at);
            if (k == cycleStart) {
                entries[at] = spare;
                inCycle = false;
                break;
            }
            entries[at] = entries[k];
            at = k;
        }
    }
}

bool SteppedSort_c::State::Step(size_t budget) {
    const size_t n = entries.size();
    while (budget > 0 && phase != Phase::Done) {
        switch (phase) {
            case Phase::Keys: {
                const size_t end = std::min(n, next + budget);
                keys.AddKeys(entries, next, end, mode);
                budget -= end - next;
                next = end;
                if (next == n) {
                    keys.PackTextKeys();
                    phase = Phase::Runs;
                    next = 0;
                }
                break;
            }
            case Phase::Runs: {
                std::vector<SortSlot>& slots = keys.Slots();
                const size_t end = std::min(n, next + kRun);
                std::sort(slots.begin() + static_cast<std::ptrdiff_t>(next),
                          slots.begin() + static_cast<std::ptrdiff_t>(end), SlotOrder{keys, reverse});
                budget -= std::min(budget, end - next);
                next = end;
                if (next == n) {
                    phase = Phase::Merge;
                    to.resize(n);
                }
                break;
            }
            case Phase::Merge: Merge(budget); break;
            case Phase::Permute:
                to = {};
                Permute(budget);
                break;
            case Phase::Done: break;
        }
    }
    return phase == Phase::Done;
}

SteppedSort_c::SteppedSort_c(std::span<FileEntry> entries, int32_t mode, bool reverse) {
    // Beyond what a slot can number, or nothing to do: the plain sort, at once.
    if (mode == SORT_UNSORTED || entries.size() < 2 || entries.size() > SortSlot::kIndexMask) {
        SortEntries(entries, mode, reverse);
        return;
    }
    state_ = std::make_unique<State>(entries, mode, reverse);
}

SteppedSort_c::~SteppedSort_c() = default;

bool SteppedSort_c::Step(size_t budget) { return !state_ || state_->Step(std::max<size_t>(budget, 1)); }
