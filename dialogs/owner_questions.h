// The control of the operations that open no window of their own (create
// folder, the checks before a rename): questions and messages owned by the
// given window; nothing to cancel between steps.
#pragma once

#include "fileops/operation_control.h"

#include <platform/types.h>

class OwnerQuestions_c : public OperationControl_c {
public:
    explicit OwnerQuestions_c(HWND owner) : owner_(owner) {}

    int Ask(DWORD code, bool system, std::u16string_view source, std::u16string_view destination) override;
    void Tell(std::u16string_view header, std::u16string_view text) override;
    bool CancelRequested() override { return false; }

private:
    HWND owner_;
};
