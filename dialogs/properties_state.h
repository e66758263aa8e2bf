// What the Properties sheet's pages share while it is open: the chosen
// entries, their count (made in steps while the sheet stays live), the
// attribute masks of the chosen entries, and what the Time/Attributes page
// decided when the sheet was applied.
#pragma once

#include "fileops/change_properties.h"
#include "fileops/target_counter.h"

#include <platform/api.h>

#include <string>
#include <vector>

// Sent to every open page when the count has grown (or finished).
constexpr UINT kCountChangedMessage = WM_APP + 0x42;
// The count's zero-interval timer on the page that runs it.
constexpr UINT_PTR kCountTimer = 0x42;
// Walk steps per tick of the count: large enough to keep up with a plain
// tree walk, small enough to leave the sheet answering at once.
constexpr int kCountStepsPerTick = 4096;

struct PropertiesState {
    explicit PropertiesState(const TargetSet& chosen);
    PropertiesState(const PropertiesState&) = delete;
    PropertiesState& operator=(const PropertiesState&) = delete;
    ~PropertiesState();

    bool Single() const { return targets.entries.size() == 1; }
    const FileEntry& First() const { return targets.entries.front().get(); }
    // The change the sheet's decisions make.
    PropertyChange Change() const;
    // A tick of the count: steps it and tells every open page.
    void StepCount();
    // A page opened, or going: the pages told of the count.
    void Attach(HWND page) { pages.push_back(page); }
    void Detach(HWND page);

    const TargetSet& targets;
    TargetCounter_c counter;
    DWORD onMask = 0;   // bits at least one chosen entry has, within 0x67
    DWORD offMask = 0;  // bits at least one chosen entry lacks, within 0x67
    SYSTEMTIME time{};  // shown at opening; after Apply, the time chosen
    bool timeChanged = false;
    bool attributesChanged = false;
    bool applyToSubfolders = false;
    HICON icon = nullptr;     // the icon for several entries, owned
    std::vector<HWND> pages;  // the pages created so far
};

// "%d files, %d folders".
std::u16string FilesAndFolders(uint32_t files, uint32_t folders);
// "%s (%s bytes)": the size with its unit, then the grouped byte count.
std::u16string SizeWithBytes(uint64_t bytes);
// The system's icon for `path` with `attributes` (a copy to destroy), or
// the list's icon 1 when it has none for it.
HICON EntryIcon(const std::u16string& path, DWORD attributes);
