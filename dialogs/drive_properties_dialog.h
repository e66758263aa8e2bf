// The drive properties of a storage card's folder: its name and type, the
// space its contents use (counted while the dialog stays live) and the
// volume's total and free space.
#pragma once

#include "pane/file_entry.h"

#include <platform/types.h>

// Runs the full-screen dialog 5048 owned by `owner` for the card folder
// that is the one entry of `targets`.
void DrivePropertiesDialog(HWND owner, const TargetSet& targets);
