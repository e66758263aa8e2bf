// Copy and Move of a target set to a typed destination, each behind its
// windows: a copy (or a move to another volume) with the progress window,
// a move within a volume with the moving window.
#pragma once

#include "pane/target_set.h"

#include <platform/types.h>

#include <functional>
#include <string_view>

// Called with the relative path of each entry that has been finished.
using FinishedEntryNotice = std::function<void(std::u16string_view)>;

void Copy(HWND owner, std::u16string_view text, const TargetSet& targets, const FinishedEntryNotice& finished);
void Move(HWND owner, std::u16string_view text, const TargetSet& targets, const FinishedEntryNotice& finished);
