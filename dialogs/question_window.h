// The operation question windows: the header of the running operation,
// the paths, the message and the buttons of the question's kind.
#pragma once

#include "fileops/operation_errors.h"

// The template for a kind, with or without the destination line.
int QuestionTemplateFor(int kind, bool withDestination);
// Shows the question modally and returns the id of the button pressed
// (kAnswerOverwrite .. kAnswerCancel); Cancel when it cannot be shown.
int ShowQuestionWindow(const QuestionRequest& request);
