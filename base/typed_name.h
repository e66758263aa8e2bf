// Whether a name or path the user typed can name an entry: every component
// non-empty, none "." or "..", none ending with a dot or a space, and no
// character a name cannot hold (control characters and : * ? " < > |).
// "/" counts as "\", one leading backslash starts at the root and one
// trailing backslash is allowed.
#pragma once

#include <string_view>

bool TypedPathIsValid(std::u16string_view text);
