// Deciding what a typed destination means for a target set: a folder the
// entries go into, or the new name of the entry.
#pragma once

#include "fileops/operation_context.h"
#include "pane/file_entry.h"

#include <string>

enum DestinationKind : int { DEST_FOLDER = 0, DEST_NAME = 1 };

struct DestinationCheck {
    bool ok = false;
    DestinationKind kind = DEST_FOLDER;
    bool createFolder = false;  // the folder does not exist yet
};

// Probes `destination` (resolved, without a trailing backslash; empty for
// the root) and gives it a trailing backslash when it is a folder. A name
// that does not exist is a folder to create for a folder or for several
// entries, and the new name of a single file. A file as the destination of
// a folder is refused through `context`.
DestinationCheck CheckDestination(OperationContext_c& context, const TargetSet& targets, std::u16string& destination);

// Refuses (with the onto-itself question `code`, Cancel only) a folder
// sent into itself: its destination, the destination folder and its name
// for DEST_FOLDER (the destination itself for DEST_NAME or when the single
// folder's contents go straight in), lies inside it. True when refused.
bool RefuseInsideSource(OperationContext_c& context, const TargetSet& targets, std::u16string_view destination,
                        DestinationKind kind, bool intoFirstFolder, DWORD code);

// True when an entry exists at the exact path; `data` gets its record.
bool ProbeEntry(std::u16string_view path, WIN32_FIND_DATAW* data = nullptr);
// Whether a failed look-up's error says the entry is not there (rather than
// that the look-up itself failed).
bool IsAbsence(DWORD error);
