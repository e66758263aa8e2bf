/*
 * Shows an operation's question as a modal dialog and turns the button pressed into its answer.
 * ShowQuestionWindow picks a template from the kind and passes the request's address to
 * QuestionProc, which fills the controls at WM_INITDIALOG and closes the dialog with the button's
 * id. The request is read through that pointer, so it must stay alive until the call returns.
 */
#include "dialogs/question_window.h"

#include "base/text_fitting.h"
#include "resources/question_dialogs.h"
#include "ui/dialog_drag.h"
#include "ui/dialog_fonts.h"

#include <platform/api.h>

#include <string>

namespace {

void OnInit(HWND dialog, const QuestionRequest& q) {
    SetBoldDialogFont(dialog, kQuestionHeaderId);
    SetDlgItemTextW(dialog, kQuestionHeaderId, std::u16string(q.header).c_str());
    // A template may lack a path line, so each control is looked up before it is filled.
    if (HWND source = GetDlgItem(dialog, kQuestionSourceId)) SetWindowTextFitted(source, q.source);
    if (HWND destination = GetDlgItem(dialog, kQuestionDestinationId)) SetWindowTextFitted(destination, q.destination);
    SetDlgItemTextW(dialog, kQuestionMessageId, std::u16string(q.message).c_str());
    if (q.kind == QUESTION_OVERWRITE) {
        SetDlgItemTextW(dialog, kAnswerOverwrite, std::u16string(q.verb).c_str());
        SetDlgItemTextW(dialog, kAnswerOverwriteAll, (std::u16string(q.verb) + u" all").c_str());
    }
}

INT_PTR QuestionProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: OnInit(dialog, *reinterpret_cast<const QuestionRequest*>(lParam)); return TRUE;
        case WM_COMMAND: {
            // Only the answer buttons close the window.
            const int id = LOWORD(wParam);
            // The id must also belong to a control in this template, so an answer the question
            // does not offer cannot be returned.
            if (id >= kAnswerOverwrite && id <= kAnswerCancel && GetDlgItem(dialog, id)) EndDialog(dialog, id);
            return TRUE;
        }
        default: return DialogDragHandler(dialog, message, wParam, lParam) ? TRUE : FALSE;
    }
}

}  // namespace

int QuestionTemplateFor(int kind, bool withDestination) {
    switch (kind) {
        case QUESTION_CANCEL: return withDestination ? kQuestionCancelTo : kQuestionCancel;
        case QUESTION_SKIP: return withDestination ? kQuestionSkipTo : kQuestionSkip;
        case QUESTION_OVERWRITE: return withDestination ? kQuestionOverwriteTo : kQuestionOverwrite;
        // A kind not listed above falls back to the Retry templates.
        default: return withDestination ? kQuestionRetryTo : kQuestionRetry;
    }
}

int ShowQuestionWindow(const QuestionRequest& request) {
    const INT_PTR id =
        DialogBoxParamW(nullptr, MAKEINTRESOURCEW(QuestionTemplateFor(request.kind, request.withDestination)),
                        request.owner, &QuestionProc, reinterpret_cast<LPARAM>(&request));
    // DialogBoxParamW returns -1 on failure. Whatever falls outside the answer range becomes
    // Cancel, so a question that could not be shown is not taken as consent.
    return id >= kAnswerOverwrite && id <= kAnswerCancel ? static_cast<int>(id) : kAnswerCancel;
}
