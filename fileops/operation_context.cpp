/*
 * A run takes the hold when it is built and gives it back when it is destroyed; unless it is
 * Find's, it also sets CurrentOperation and clears the remembered answers. Ask and Tell count what
 * is shown and pass it to the current control. Confirm, CheckListedEntry and AskBeforeReplacing
 * build on Ask and turn its answer into a StepResult.
 */
#include "fileops/operation_context.h"

#include "fileops/file_iterator.h"

#include <utility>

namespace {

struct HoldHooks {
    std::function<void()> hold, release;
};

HoldHooks& Hooks() {
    static HoldHooks hooks;
    return hooks;
}

// Counts a question or message as open for as long as it is.
struct OpenScope {
    // A count rather than a flag: when a question opened inside another closes, the run still
    // shows as having one open.
    explicit OpenScope(int& open) : open_(open) { ++open_; }
    ~OpenScope() { --open_; }
    OpenScope(const OpenScope&) = delete;
    OpenScope& operator=(const OpenScope&) = delete;
    int& open_;
};

}  // namespace

void SetOperationHoldHooks(std::function<void()> hold, std::function<void()> release) {
    Hooks() = {std::move(hold), std::move(release)};
}

OperationContext_c::OperationContext_c(OperationControl_c& control, int operation) : OperationContext_c(operation) {
    control_ = &control;
}

OperationContext_c::OperationContext_c(int operation) : control_(nullptr), operation_(operation) {
    // Find's run holds too, since the destructor releases for it as well; the return below spares
    // only CurrentOperation and the answers.
    if (Hooks().hold) Hooks().hold();
    if (operation == OP_FIND) return;
    CurrentOperation = operation;
    ResetOperationAnswers();
}

OperationContext_c::~OperationContext_c() {
    if (Hooks().release) Hooks().release();
}

void OperationContext_c::SwitchOperation(int operation) {
    operation_ = operation;
    CurrentOperation = operation;
}

int OperationContext_c::Ask(DWORD code, bool system, std::u16string_view source, std::u16string_view destination) {
    const OpenScope open(open_);
    ++asked_;
    // Another run may have set CurrentOperation since, and the header and the buttons are chosen
    // from it.
    if (operation_ != OP_FIND) CurrentOperation = operation_;
    return control_ ? control_->Ask(code, system, source, destination) : kAnswerCancel;
}

void OperationContext_c::Tell(std::u16string_view header, std::u16string_view text) {
    const OpenScope open(open_);
    ++asked_;
    if (control_) control_->Tell(header, text);
}

StepResult OperationContext_c::Confirm(DWORD code, std::u16string_view source, std::u16string_view destination) {
    const int answer = Ask(code, false, source, destination);
    return answer == kAnswerOverwrite ? STEP_DONE : ResultOf(answer);
}

StepResult CheckListedEntry(OperationContext_c& context, const std::u16string& path, std::u16string_view name,
                            bool folder, WIN32_FIND_DATAW& data, std::u16string_view destination) {
    for (;;) {
        WIN32_FIND_DATAW now;
        HANDLE search = FindFirstFileW(path.c_str(), &now);
        // Also the code when the lookup succeeds but finds the wrong entry: with "Readme.txt"
        // listed, finding "README.TXT" asks file not found.
        DWORD code = ERROR_FILE_NOT_FOUND;
        if (search != INVALID_HANDLE_VALUE) {
            FindClose(search);
            if (name == now.cFileName && IsWalkedFolder(now) == folder) {
                data = now;
                return STEP_DONE;
            }
        } else if (GetLastError() != ERROR_PATH_NOT_FOUND && GetLastError() != ERROR_FILE_NOT_FOUND) {
            code = GetLastError();  // a gone folder above it is the entry gone too
        }
        const int answer = context.Ask(code, true, path, destination);
        if (answer != kAnswerRetry) return OperationContext_c::ResultOf(answer);
    }
}

StepResult AskBeforeReplacing(OperationContext_c& context, bool askExists, bool written, DWORD attributes,
                              std::u16string_view source, std::u16string_view destination) {
    // STEP_DONE is 0, so the inner ifs return only on a skip or a cancel.
    if (written || askExists)
        if (const StepResult r =
                context.Confirm(written ? ERR_DESTINATION_WRITTEN : ERR_DESTINATION_EXISTS, source, destination))
            return r;
    // INVALID_FILE_ATTRIBUTES has every bit set and would otherwise pass for read-only.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        if (const StepResult r = context.Confirm(ERR_READ_ONLY, source, destination)) return r;
    return STEP_DONE;
}
