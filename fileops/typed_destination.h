// The one check of a destination the user typed (the Copy/Move
// destination, a new name, a new folder) before anything is done with it:
// an empty text or one that was cut is refused with a message, and a path
// whose new part (the names that do not exist yet) no entry can take with
// the invalid-name question. Names that exist already are taken as they
// are, whatever they hold. A cut text is never used: it names another
// place than the one meant.
#pragma once

#include "fileops/operation_context.h"

#include <string_view>

struct TypedDestination {
    std::u16string_view text;
    bool cut = false;
    std::u16string_view emptyMessage = u"Incorrect destination";  // the "Warning" shown for an empty text
};

// True when the text, resolved to the device path `resolved`, may be used.
// Otherwise the user has been told or asked through `context`; `source` is
// what the question names.
bool AcceptTypedDestination(OperationContext_c& context, const TypedDestination& typed, std::u16string_view resolved,
                            std::u16string_view source);
