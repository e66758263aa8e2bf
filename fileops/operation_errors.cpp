/*
 * Keeps the table of questions and answers from it. AskOperationError finds the row for a code and
 * returns its remembered answer if there is one; otherwise it fills a request from the row and
 * CurrentOperation and passes it to the window. An "all" answer is stored in the row and lasts
 * until ResetOperationAnswers or until the table is cleared or rebuilt. The first question builds
 * the table if it is empty.
 */
#include "fileops/operation_errors.h"

#include "base/device_queries.h"

#include <utility>

int CurrentOperation = OP_COPY;
const OperationError* ActiveQuestion = nullptr;

namespace {

std::vector<OperationError>& Table() {
    static std::vector<OperationError> table;
    return table;
}

QuestionWindow& Window() {
    static QuestionWindow window;
    return window;
}

// The kinds go in OP_ order, at most kOperationCount of them; a shorter list leaves the rest at 0,
// QUESTION_CANCEL.
void AddRow(DWORD code, bool system, std::u16string message, std::initializer_list<int> kinds) {
    OperationError row;
    row.code = code;
    row.system = system;
    row.message = std::move(message);
    int i = 0;
    for (int kind : kinds) row.kinds[i++] = kind;
    Table().push_back(std::move(row));
}

// Clears ActiveQuestion on every way out of a question.
struct ActiveQuestionScope {
    explicit ActiveQuestionScope(const OperationError* row) { ActiveQuestion = row; }
    ~ActiveQuestionScope() { ActiveQuestion = nullptr; }
    ActiveQuestionScope(const ActiveQuestionScope&) = delete;
    ActiveQuestionScope& operator=(const ActiveQuestionScope&) = delete;
};

}  // namespace

// Replaces the rows, and the remembered answers with them. It must not run while a question is
// open: ActiveQuestion and AskOperationError hold pointers into the vector.
void BuildOperationErrorTable() {
    Table().clear();
    const std::initializer_list<int> kPlatform = {QUESTION_SKIP,  QUESTION_SKIP, QUESTION_SKIP,
                                                  QUESTION_RETRY, QUESTION_SKIP, QUESTION_SKIP};
    for (DWORD code : {2, 3, 4, 5, 87, 8, 19, 21, 26, 27, 29, 30, 31, 108, 123, 183, 112, 145})
        AddRow(code, true, SystemErrorText(code), kPlatform);
    AddRow(32, true, u"The file is being used by another process", kPlatform);
    AddRow(33, true, u"The file is locked by another process", kPlatform);
    // The numbers are QUESTION_ kinds in OP_ order: here 0 is QUESTION_CANCEL for copy, move and
    // rename, 1 is QUESTION_RETRY for creating a folder, and 2 is QUESTION_SKIP for delete and
    // properties.
    AddRow(ERR_COPY_ONTO_ITSELF, false, u"Can't copy file onto itself", {0, 0, 0, 1, 2, 2});
    AddRow(ERR_MOVE_ONTO_ITSELF, false, u"Can't move file onto itself", {0, 0, 0, 1, 2, 2});
    AddRow(ERR_NO_SPACE, false, u"Not enough space on the device", {2, 0, 0, 1, 2, 2});
    AddRow(ERR_DESTINATION_EXISTS, false, u"Destination already exists", {3, 3, 3, 1, 2, 2});
    AddRow(ERR_READ_ONLY, false, u"The file is marked as read-only", {3, 3, 3, 1, 3, 3});
    AddRow(ERR_DESTINATION_WRITTEN, false, u"Destination already exists", {3, 3, 3, 1, 2, 2});
    // Must stay last: AskOperationError falls back to the last row for a code it does not find.
    AddRow(ERR_OTHER, false, u"Error", {1, 1, 1, 1, 1, 1});
}

void ClearOperationErrorTable() { Table().clear(); }

const std::vector<OperationError>& OperationErrorTable() { return Table(); }

void ResetOperationAnswers() {
    for (OperationError& row : Table()) {
        row.owner = nullptr;
        row.remembered = false;
        row.rememberedAnswer = -1;
        row.operation = 0;
        row.source.clear();
        row.destination.clear();
    }
}

void SetQuestionWindow(QuestionWindow window) { Window() = std::move(window); }

int AskOperationError(HWND owner, DWORD code, bool system, std::u16string_view source,
                      std::u16string_view destination) {
    return AskOperationError(owner, code, system, source, destination, Window());
}

int AskOperationError(HWND owner, DWORD code, bool system, std::u16string_view source, std::u16string_view destination,
                      const QuestionWindow& window) {
    if (Table().empty()) BuildOperationErrorTable();
    OperationError* row = &Table().back();
    for (OperationError& candidate : Table()) {
        // The code alone is ambiguous: 2 with `system` is a platform error, 2 without it is
        // ERR_NO_SPACE.
        if (candidate.code == code && candidate.system == system) {
            row = &candidate;
            break;
        }
    }
    ActiveQuestionScope scope(row);
    row->owner = owner;
    // Returns before the texts are stored, so the row keeps the paths of the last question that
    // was not answered from memory.
    if (row->remembered) return row->rememberedAnswer;
    // Copied into the row first, because the request's views point at the row's strings.
    row->source = source;
    row->destination = destination;
    // Keeps the index into `kinds` in range: a value such as -1 or 6 is treated as OP_COPY.
    const int operation = CurrentOperation >= 0 && CurrentOperation < kOperationCount ? CurrentOperation : OP_COPY;
    row->operation = operation;
    QuestionRequest request;
    request.owner = owner;
    request.kind = row->kinds[operation];
    request.withDestination = operation == OP_COPY || operation == OP_MOVE;
    request.header = OperationHeader(operation);
    request.message = row->message;
    request.source = row->source;
    request.destination = row->destination;
    request.verb = OperationVerb(operation);
    const int answer = window ? window(request) : kAnswerCancel;
    // Saved and returned as the plain answer, so callers have no "all" case to handle. Cancel and
    // Retry are not saved, so a retry that fails again asks again.
    if (answer == kAnswerSkipAll) {
        row->remembered = true;
        row->rememberedAnswer = kAnswerSkip;
        return kAnswerSkip;
    }
    if (answer == kAnswerOverwriteAll) {
        row->remembered = true;
        row->rememberedAnswer = kAnswerOverwrite;
        return kAnswerOverwrite;
    }
    return answer;
}

std::u16string_view OperationHeader(int operation) {
    switch (operation) {
        case OP_COPY: return u"Can't copy";
        case OP_MOVE: return u"Can't move";
        case OP_RENAME: return u"Can't rename";
        case OP_CREATE_FOLDER: return u"Can't create directory";
        case OP_DELETE: return u"Can't delete";
        case OP_CHANGE_PROPERTIES: return u"Can't change properties";
        default: return {};
    }
}

std::u16string_view OperationVerb(int operation) {
    switch (operation) {
        case OP_CREATE_FOLDER: return u"Create";
        case OP_DELETE: return u"Delete";
        case OP_CHANGE_PROPERTIES: return u"Change";
        default: return u"Overwrite";
    }
}

// The codes have their own meanings here: 32 is a missing library, but a file in use in the
// question table, so the two sets of texts can't be merged.
std::u16string_view OpenErrorText(DWORD code) {
    switch (code) {
        case 2: return u"File not found";
        case 3: return u"Path not found";
        case 5: return u"Access denied";
        case 8: return u"Out of memory";
        case 26: return u"Cannot share an open file";
        case 28: return u"DDE operation timed out";
        case 29: return u"DDE operation failed";
        case 30: return u"DDE operation is busy";
        case 32: return u"Dynamic-link library not found";
        // The device's opener found no application for the file.
        case 1155: return u"No application is associated with this file";
        default: return {};
    }
}
