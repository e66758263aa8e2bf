/*
 * Puts up one modal question about a file operation and turns the button pressed into an answer
 * code. ShowQuestionWindow picks a template by kind and passes the request's address to
 * QuestionProc, which fills the controls once through OnInit and then waits for an answer button.
 * OwnerQuestions_c connects this to the operations: Ask gives ShowQuestionWindow to
 * AskOperationError as the function that shows the question, and Tell uses a plain message box.
 */
#include "dialogs/question_window.h"

#include "base/text_fitting.h"
#include "base/text_format.h"
#include "fileops/check_destination.h"
#include "fileops/operation_errors.h"
#include "resources/operation_templates.h"
#include "resources/program_resources.h"
#include "ui/dialog_frame.h"
#include "ui/message_box.h"

#include <platform/api.h>

#include <string>

namespace {

// "12.3 K, <date> <time>" of the file at `path` (its last write, local
// time), or empty when no file is there.
std::u16string FileDetails(std::u16string_view path) {
    WIN32_FIND_DATAW data;
    if (!ProbeEntry(path, &data) || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
    FILETIME local{};
    SYSTEMTIME time{};
    if (!FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) || !FileTimeToSystemTime(&local, &time)) return {};
    // The size comes in two 32-bit halves: high 1 and low 0 give 4294967296 bytes. The cast must
    // come before the shift, which a 32-bit value could not hold.
    const uint64_t size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return FormatSize(size, true) + u", " + FormatShortDate(time) + u" " + FormatShortTime(time);
}

// What the user weighs before replacing a file: the file that would come
// and the one that is there, each with its size and modification time.
std::u16string OverwriteDetails(const QuestionRequest& q) {
    if (q.destination.empty()) return {};
    const std::u16string incoming = FileDetails(q.source), existing = FileDetails(q.destination);
    // Both lines or none: one file's details alone would leave nothing to compare.
    if (incoming.empty() || existing.empty()) return {};
    return u"New: " + incoming + u"\nOld: " + existing;
}

void OnInit(HWND dialog, const QuestionRequest& q) {
    SetBoldDialogFont(dialog, kQuestionHeaderId);
    SetDlgItemTextW(dialog, kQuestionHeaderId, std::u16string(q.header).c_str());
    // A template may lack a path line, so each path is set only where its control exists.
    if (HWND source = GetDlgItem(dialog, kQuestionSourceId)) SetWindowTextFitted(source, q.source);
    if (HWND destination = GetDlgItem(dialog, kQuestionDestinationId)) SetWindowTextFitted(destination, q.destination);
    SetDlgItemTextW(dialog, kQuestionMessageId, std::u16string(q.message).c_str());
    if (q.kind == QUESTION_OVERWRITE) {
        SetDlgItemTextW(dialog, kAnswerOverwrite, std::u16string(q.verb).c_str());
        // A verb "Copy" gives the buttons "Copy" and "Copy all".
        SetDlgItemTextW(dialog, kAnswerOverwriteAll, (std::u16string(q.verb) + u" all").c_str());
        SetDlgItemTextW(dialog, kQuestionDetailsId, OverwriteDetails(q).c_str());
    }
}

INT_PTR QuestionProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // The request is read only while the controls are filled; its address is not kept.
        case WM_INITDIALOG: OnInit(dialog, *reinterpret_cast<const QuestionRequest*>(lParam)); return TRUE;
        case WM_COMMAND: {
            // Only the answer buttons close the window.
            const int id = LOWORD(wParam);
            // A template may hold just some of the answers, so an id in range counts only when its
            // button exists here. That id becomes the result of DialogBoxParamW.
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
        // A kind not listed above still gets a usable template, the Retry one.
        default: return withDestination ? kQuestionRetryTo : kQuestionRetry;
    }
}

int ShowQuestionWindow(const QuestionRequest& request) {
    const INT_PTR id =
        DialogBoxParamW(nullptr, MAKEINTRESOURCEW(QuestionTemplateFor(request.kind, request.withDestination)),
                        request.owner, &QuestionProc, reinterpret_cast<LPARAM>(&request));
    // A failed DialogBoxParamW returns 0 or -1. Whatever lies outside the answer range becomes
    // Cancel, so a question that was never seen agrees to nothing.
    return id >= kAnswerOverwrite && id <= kAnswerCancel ? static_cast<int>(id) : kAnswerCancel;
}

int OwnerQuestions_c::Ask(DWORD code, bool system, std::u16string_view source, std::u16string_view destination) {
    return AskOperationError(owner_, code, system, source, destination, &ShowQuestionWindow);
}

void OwnerQuestions_c::Tell(std::u16string_view header, std::u16string_view text) {
    ShowMessageBox(owner_, header, text, kMessageBoxOk);
}
