// One run of a file operation, from the command's first dialog to its
// end. It owns what the run shares with the user and with the rest of the
// program: which operation runs (the question headers and kinds; the
// remembered "all" answers start afresh once, when the run begins), the
// control that shows the questions and the progress (the window in front
// at the time), Cancel, and the hold on card changes for as long as the run
// lives. Every question and message of a job goes through here, so that a
// runner can tell that one is open and step nothing meanwhile.
#pragma once

#include "fileops/operation_control.h"
#include "fileops/operation_errors.h"

#include <platform/api.h>

#include <functional>
#include <string>
#include <string_view>

// Find's kind: it asks no questions, so its run leaves CurrentOperation
// and the remembered answers alone.
inline constexpr int OP_FIND = -1;

class OperationContext_c {
public:
    OperationContext_c(OperationControl_c& control, int operation);
    // A run whose control comes later (Attached); until then every
    // question is answered Cancel and no message is shown.
    explicit OperationContext_c(int operation);
    ~OperationContext_c();
    OperationContext_c(const OperationContext_c&) = delete;
    OperationContext_c& operator=(const OperationContext_c&) = delete;

    int Operation() const { return operation_; }
    // The same run under another header (a move that turns out to be a
    // rename); the answers given so far still hold.
    void SwitchOperation(int operation);

    int Ask(DWORD code, bool system, std::u16string_view source, std::u16string_view destination);
    void Tell(std::u16string_view header, std::u16string_view text);
    // A question or message of this run is open.
    bool QuestionOpen() const { return open_ > 0; }
    // Questions and messages shown so far.
    int Asked() const { return asked_; }

    bool CancelRequested() { return cancelled_ || (control_ && control_->CancelRequested()); }
    void Cancel() { cancelled_ = true; }
    void Progress(const ProgressSnapshot& snapshot) {
        if (control_) control_->Progress(snapshot);
    }

    // The control of the run while it lives (the window of one phase).
    class Attached {
    public:
        Attached(OperationContext_c& context, OperationControl_c& control)
            : context_(context), previous_(context.control_) {
            context.control_ = &control;
        }
        ~Attached() { context_.control_ = previous_; }
        Attached(const Attached&) = delete;
        Attached& operator=(const Attached&) = delete;

    private:
        OperationContext_c& context_;
        OperationControl_c* previous_;
    };

    // The answer as a step result: Cancel stops the run, anything else
    // passes over the entry.
    static StepResult ResultOf(int answer) { return answer == kAnswerCancel ? STEP_CANCELLED : STEP_SKIPPED; }

    // Runs `call` until it succeeds (STEP_DONE) or the answer to its
    // failure, asked with the platform's last error and the two paths, is
    // not Retry.
    template <typename Call>
    StepResult Attempt(Call&& call, std::u16string_view source, std::u16string_view destination) {
        for (;;) {
            if (call()) return STEP_DONE;
            const int answer = Ask(GetLastError(), true, source, destination);
            if (answer != kAnswerRetry) return ResultOf(answer);
        }
    }
    // Asks about a condition of the program's own that Overwrite lets pass
    // (destination exists, read-only): STEP_DONE for Overwrite.
    StepResult Confirm(DWORD code, std::u16string_view source, std::u16string_view destination);

private:
    OperationControl_c* control_;
    int operation_;
    int open_ = 0;
    int asked_ = 0;
    bool cancelled_ = false;
};

// What the program does while an operation runs, whatever it is: the shell
// holds back card changes (a pane that read its folder again would move
// under the operation). Without hooks nothing is held.
void SetOperationHoldHooks(std::function<void()> hold, std::function<void()> release);

// Whether an entry a pane listed is still the one the user chose. The
// device's lookup is case-insensitive, so a lookup by the listed path may
// find another entry (one whose name differs in case, or a file where a
// folder was): only the exact name, of the listed kind, is the listed entry.
// Looks the entry up at `path` (its listed name `name`, a folder when
// `folder`); when it is not there, asks file not found (or the lookup's own
// failure) until Retry finds it. On STEP_DONE `data` holds its record now.
StepResult CheckListedEntry(OperationContext_c& context, const std::u16string& path, std::u16string_view name,
                            bool folder, WIN32_FIND_DATAW& data, std::u16string_view destination = {});

// The questions asked before an existing file is replaced, in one place for
// every operation that can replace one (copy, move, rename).
// The "Destination already exists" question when `askExists` (the
// operation's setting) and always for a file the job itself put there
// (`written`, asked on a row of its own that no earlier "all" answer
// covers), then the read-only question when `attributes` hold the read-only
// bit. STEP_DONE when the user lets the file be replaced.
StepResult AskBeforeReplacing(OperationContext_c& context, bool askExists, bool written, DWORD attributes,
                              std::u16string_view source, std::u16string_view destination);
