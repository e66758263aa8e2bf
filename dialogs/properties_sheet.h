// The Properties sheet for a pane's chosen entries: the "Properties" and
// "Time/Attributes" pages over the sheet's shared state; on OK the time and
// attributes chosen are applied, through the chosen folders' trees when
// asked.
#pragma once

#include "fileops/operation_context.h"
#include "pane/file_entry.h"
#include "ui/property_page.h"

#include <platform/types.h>

// Shows the sheet owned by `owner` (the main window); true when changes
// were applied, after which the caller refreshes the panes.
bool PropertiesSheet(HWND owner, OperationContext_c& context, const TargetSet& targets);

struct PropertiesState;

// "Properties" (5042): what the chosen entries are, where, how large, and
// what a folder holds, the count growing while it is made. The page runs
// the count's timer.
class PropertiesPage_c final : public PropertyPage_c {
public:
    explicit PropertiesPage_c(PropertiesState& state);

private:
    void Show() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;

    void ShowCount() const;

    PropertiesState& state_;
};

// "Time/Attributes" (5044): the modification time of a single entry (with
// "Original" and "Current"), the attribute boxes (three-state for several
// entries: an undecided box leaves each entry's bit as it is), and "Apply
// to subfolders". What it decides is stored in the sheet's state when the
// sheet is applied.
class TimeAttributesPage_c final : public PropertyPage_c {
public:
    explicit TimeAttributesPage_c(PropertiesState& state);

private:
    void Show() override;
    void Apply() override;
    void OnCommand(int id, int code, HWND control) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;

    void ShowCount() const;
    void SetPickers(const SYSTEMTIME& time) const;
    // The time the pickers show: the date of one and the time of day of the
    // other; false when either has none.
    bool PickedTime(SYSTEMTIME& out) const;

    PropertiesState& state_;
};
