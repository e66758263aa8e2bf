// What the program does when a storage card comes or goes.
#pragma once

// Rebuilds the storage card list; a pane inside a card that is gone moves to
// the root, and a pane on the root reads it again, keeping its marks, so that
// no pane shows a folder that is no longer there.
void OnStorageCardsChanged();
