// Applying the Properties sheet's change once the sheet has closed: the
// change job runs a few entries at a time between which the screen keeps
// painting, the owner takes no input meanwhile (as under a modal dialog),
// the wait cursor shows after a second, and each failure is asked about
// with the question windows, owned by the owner.
#pragma once

#include "fileops/change_properties.h"

#include <platform/types.h>

class PropertiesApplier_c : public OperationControl_c {
public:
    explicit PropertiesApplier_c(HWND owner) : owner_(owner) {}

    // Runs the job over `targets` to its end, within the run `context`.
    void Run(OperationContext_c& context, const TargetSet& targets, const PropertyChange& change);

    int Ask(DWORD code, bool system, std::u16string_view source, std::u16string_view destination) override;
    void Tell(std::u16string_view header, std::u16string_view text) override;
    bool CancelRequested() override { return false; }

    // Entries changed between two looks at the message queue.
    static constexpr int kStepsBetweenMessages = 64;

private:
    HWND owner_;
};
