/*
 * Shows an operation's errors and messages in windows owned by owner_; Ask hands
 * ShowQuestionWindow to AskOperationError and returns the answer it gives.
 */
#include "dialogs/owner_questions.h"

#include "dialogs/question_window.h"
#include "fileops/operation_errors.h"
#include "resources/program_resources.h"
#include "ui/message_box.h"

int OwnerQuestions_c::Ask(DWORD code, bool system, std::u16string_view source, std::u16string_view destination) {
    return AskOperationError(owner_, code, system, source, destination, &ShowQuestionWindow);
}

void OwnerQuestions_c::Tell(std::u16string_view header, std::u16string_view text) {
    ShowMessageBox(owner_, header, text, kMessageBoxOk);
}
