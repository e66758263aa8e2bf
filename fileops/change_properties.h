// Changing the attributes and the modification time of a pane's chosen
// entries, optionally of everything inside the chosen folders. Every
// failure is asked about with the operation question "Can't change
// properties": Retry tries the same call again, Cancel stops the walk, any
// other answer skips the entry.
#pragma once

#include "fileops/file_iterator_panel.h"
#include "fileops/operation_context.h"
#include "fileops/operation_errors.h"
#include "fileops/operation_job.h"
#include "fileops/operation_targets.h"
#include "pane/file_entry.h"

#include <platform/api.h>

#include <string_view>

// What the Properties sheet hands over to apply.
struct PropertyChange {
    static constexpr DWORD kChangeTime = 0x1;
    static constexpr DWORD kChangeAttributes = 0x2;
    static constexpr DWORD kIncludeContents = 0x4;

    SYSTEMTIME time{};  // local time
    DWORD onMask = 0;   // bits some entry has (or a ticked box)
    DWORD offMask = 0;  // bits some entry lacks (or a cleared box)
    DWORD flags = 0;
};

// The attributes the sheet can show and change: read-only, hidden, system,
// archive and in-ROM.
inline constexpr DWORD kShownAttributes = 0x67;
// What a change may leave set on an entry.
inline constexpr DWORD kKeptAttributes = 0x1A7;

// The entry's attributes after the change: bits only in the on mask set,
// bits only in the off mask cleared, bits in both (an undecided box) kept.
DWORD ChangedAttributes(DWORD current, DWORD onMask, DWORD offMask);

// Applies the change to one entry, asking `control` about each failure. A
// link is left as it is: the device keeps no attributes or times of a
// link's own, and setting its target's would act through it. The time is
// never set on folders.
StepResult ApplyToOneEntry(OperationContext_c& context, std::u16string_view fullPath, const WIN32_FIND_DATAW& data,
                           const PropertyChange& change);

// The change applied to the targets (into folders, never into links, with
// kIncludeContents) one entry per step.
class ChangePropertiesJob : public OperationJob_c {
public:
    // The targets are copied: the job never looks at the pane's list again.
    ChangePropertiesJob(OperationContext_c& context, const TargetSet& targets, const PropertyChange& change);
    ChangePropertiesJob(const ChangePropertiesJob&) = delete;
    ChangePropertiesJob& operator=(const ChangePropertiesJob&) = delete;

    // Changes the next entry; false once the job has ended (every entry
    // done, or Cancel answered).
    bool Step() override;
    void Cancel() override;
    bool Ended() const override { return ended_; }
    bool Cancelled() const { return cancelled_; }
    int Entries() const { return snapshot_.entries; }  // entries reached so far
    const ProgressSnapshot& Snapshot() const { return snapshot_; }

private:
    bool ended_ = false;
    bool cancelled_ = false;
    ProgressSnapshot snapshot_;
    OperationContext_c& context_;
    const OperationTargets_c owned_;
    const TargetSet& targets_;
    PropertyChange change_;
    FileIteratorPanel_c walk_;
};

// Runs the job to its end at once, as one operation of its own.
void ApplyProperties(OperationControl_c& control, const TargetSet& targets, const PropertyChange& change);
