// The operation questions: one window per kind of question, with and
// without the destination line.
#pragma once

// Cancel; Retry and Cancel; Retry, Skip, Skip all and Cancel; Overwrite,
// Overwrite all, Skip, Skip all and Cancel.
constexpr int kQuestionCancelTo = 5018;
constexpr int kQuestionRetryTo = 5056;
constexpr int kQuestionSkipTo = 5057;
constexpr int kQuestionOverwriteTo = 5058;
constexpr int kQuestionCancel = 5059;
constexpr int kQuestionRetry = 5060;
constexpr int kQuestionSkip = 5061;
constexpr int kQuestionOverwrite = 5065;

constexpr int kQuestionHeaderId = 1169;
constexpr int kQuestionSourceId = 1090;
constexpr int kQuestionDestinationId = 1091;
constexpr int kQuestionMessageId = 1167;
// The overwrite questions only: size and modification time of both files.
constexpr int kQuestionDetailsId = 1168;
// The buttons' ids are the answers (kAnswerOverwrite .. kAnswerCancel).

void RegisterQuestionDialogs();
