/*
 * Asks up to two questions in turn about a file to be replaced; the first answer other than
 * Overwrite ends the sequence as a skip or a cancel.
 */
#include "fileops/replace_questions.h"

StepResult AskBeforeReplacing(OperationContext_c& context, bool askExists, bool written, DWORD attributes,
                              std::u16string_view source, std::u16string_view destination) {
    if (written || askExists)
        if (const StepResult r =
                context.Confirm(written ? ERR_DESTINATION_WRITTEN : ERR_DESTINATION_EXISTS, source, destination))
            return r;
    // Attributes that could not be read have every bit set, so they are ruled out first.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        if (const StepResult r = context.Confirm(ERR_READ_ONLY, source, destination)) return r;
    return STEP_DONE;
}
