// The questions of every file operation: one table of the failures and
// conditions that need the user's decision, the question asked for each in
// the operation that runs, and the "all" answers remembered per row until
// the next operation starts.
#pragma once

#include <platform/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The operations, in the order of the table's columns.
enum : int { OP_COPY = 0, OP_MOVE, OP_RENAME, OP_CREATE_FOLDER, OP_DELETE, OP_CHANGE_PROPERTIES, kOperationCount };

// Which answers a question offers.
enum : int { QUESTION_CANCEL = 0, QUESTION_RETRY, QUESTION_SKIP, QUESTION_OVERWRITE };

// The program's own codes (asked with `system` false).
enum : DWORD {
    ERR_COPY_ONTO_ITSELF = 0,
    ERR_MOVE_ONTO_ITSELF,
    ERR_NO_SPACE,
    ERR_DESTINATION_EXISTS,
    ERR_READ_ONLY,
    ERR_OTHER,
    // "Destination already exists" for a file this job itself put there (a
    // name differing only in case): a row of its own, so that an "all"
    // answer given to other files never replaces it unasked.
    ERR_DESTINATION_WRITTEN,
};

// The result of every step of an engine.
enum StepResult : int { STEP_DONE = 0, STEP_SKIPPED = 1, STEP_CANCELLED = 2 };

// Answers: the identifiers of the question windows' buttons.
constexpr int kAnswerOverwrite = 1173;
constexpr int kAnswerOverwriteAll = 1174;
constexpr int kAnswerSkip = 1175;
constexpr int kAnswerSkipAll = 1176;
constexpr int kAnswerRetry = 1177;
constexpr int kAnswerCancel = 1178;

struct OperationError {
    bool remembered = false;
    int rememberedAnswer = -1;
    int operation = 0;  // of the last question asked with this row
    HWND owner = nullptr;
    DWORD code = 0;
    bool system = false;
    int kinds[kOperationCount] = {};
    std::u16string message;
    std::u16string source;
    std::u16string destination;
};

// What a question window shows; it returns the id of the button pressed.
struct QuestionRequest {
    HWND owner = nullptr;
    int kind = QUESTION_RETRY;
    bool withDestination = false;  // copy and move show where to
    std::u16string_view header;
    std::u16string_view message;
    std::u16string_view source;
    std::u16string_view destination;
    std::u16string_view verb;  // on the first two buttons of QUESTION_OVERWRITE
};
using QuestionWindow = std::function<int(const QuestionRequest&)>;

// The running operation (an OP_ index).
extern int CurrentOperation;
// The row whose question is open, or null: the timer-driven engines do
// nothing while it is set.
extern const OperationError* ActiveQuestion;

void BuildOperationErrorTable();
void ClearOperationErrorTable();
const std::vector<OperationError>& OperationErrorTable();
// Forgets every row's "all" answer, owner, operation and texts.
void ResetOperationAnswers();
// Installs what shows the questions (the shell puts the question windows
// here; tests a script). Without one every question answers Cancel.
void SetQuestionWindow(QuestionWindow window);

// Asks about `code` (a platform code when `system`, else an ERR_ code) in
// the current operation; returns kAnswerOverwrite, kAnswerSkip,
// kAnswerRetry or kAnswerCancel.
int AskOperationError(HWND owner, DWORD code, bool system, std::u16string_view source, std::u16string_view destination);
// The same, shown by `window` (an operation's control passes its own).
int AskOperationError(HWND owner, DWORD code, bool system, std::u16string_view source, std::u16string_view destination,
                      const QuestionWindow& window);

// The header and the overwrite verb of an operation.
std::u16string_view OperationHeader(int operation);
std::u16string_view OperationVerb(int operation);

// The text of the "Error" box shown when the shell cannot open a file with
// error `code`; empty for the codes that show no box.
std::u16string_view OpenErrorText(DWORD code);
