// The select-by-mask dialog: asks for the mask that marks (or clears the
// marks of) a pane's entries, offering the recent masks, and whether folders
// take part.
#pragma once

#include "settings/recent_lists.h"

#include <platform/types.h>

#include <optional>
#include <string>

enum class MaskMode { Select, Clear };

// Shows the dialog owned by `owner`, titled for `mode`, its combo offering
// `recent` newest first and starting with the newest mask ("*" without one),
// its check box showing `filter_include_folders`. On "OK" the check box is
// stored in `filter_include_folders` and the typed mask (at most 255 units)
// is returned; the caller marks with it. Cancel returns nothing and changes
// nothing.
std::optional<std::u16string> AskMask(HWND owner, MaskMode mode, const RecentList& recent);
