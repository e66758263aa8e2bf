// The operation question windows (the header of the running operation, the
// paths, the message and the buttons of the question's kind), and the
// control of the operations that open no window of their own, which asks
// them over its owner.
#pragma once

#include "fileops/operation_control.h"
#include "fileops/operation_errors.h"

#include <platform/types.h>

// The template for a kind, with or without the destination line.
int QuestionTemplateFor(int kind, bool withDestination);
// Shows the question modally and returns the id of the button pressed
// (kAnswerOverwrite .. kAnswerCancel); Cancel when it cannot be shown.
int ShowQuestionWindow(const QuestionRequest& request);

// The control of the operations that open no window of their own (create
// folder, the checks before a rename): questions and messages owned by the
// given window; nothing to cancel between steps.
class OwnerQuestions_c : public OperationControl_c {
public:
    explicit OwnerQuestions_c(HWND owner) : owner_(owner) {}

    int Ask(DWORD code, bool system, std::u16string_view source, std::u16string_view destination) override;
    void Tell(std::u16string_view header, std::u16string_view text) override;
    bool CancelRequested() override { return false; }

private:
    HWND owner_;
};
