// What the program does when a storage card comes or goes.
#pragma once

// Rebuilds the storage card list; a pane inside a card that is gone moves to
// the root, and a pane on the root reads it again, keeping its marks, so that
// no pane shows a folder that is no longer there.
void OnStorageCardsChanged();

// Held by a file operation for as long as it works on entries a pane handed
// over: a pane that read its folder again would free them. A change of cards
// meanwhile is answered when the last holder lets go.
// The same hold, taken and let go by hand (every file operation's run does).
void HoldCardChanges();
void ReleaseCardChanges();

class CardChangesHeld_c {
public:
    CardChangesHeld_c();
    ~CardChangesHeld_c();
    CardChangesHeld_c(const CardChangesHeld_c&) = delete;
    CardChangesHeld_c& operator=(const CardChangesHeld_c&) = delete;
};

// Whether a file operation holds the card changes now.
bool CardChangesAreHeld();
