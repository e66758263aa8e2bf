/*
 * Answers a change of storage cards by comparing the card names before and after rebuilding the
 * list, then refreshing or moving the panes concerned. While anything holds the changes, a call
 * only sets a flag, and the last release answers once however many changes came. Each hold
 * therefore needs exactly one release.
 */
#include "shell/card_changes.h"

#include <string>
#include <vector>

#include "base/path_helpers.h"
#include "pane/file_panel.h"
#include "shell/shell_state.h"

namespace {

// The first component of a folder path ("\Card\sub\" gives "Card").
std::u16string_view TopFolder(std::u16string_view path) {
    // The root "\" and an empty path both give an empty result, which OnStorageCardsChanged takes
    // to mean the root.
    const size_t start = path.find_first_not_of(u'\\');
    if (start == std::u16string_view::npos) return {};
    const size_t end = path.find(u'\\', start);
    return path.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start);
}

// Only `name` is lowered here; the list must be in lower case already.
bool Contains(const std::vector<std::u16string>& lowerNames, std::u16string_view name) {
    const std::u16string lower = LowerCaseCopy(name);
    for (const std::u16string& n : lowerNames)
        if (n == lower) return true;
    return false;
}

std::vector<std::u16string> LowerCardNames(const StorageCardList_c& cards) {
    std::vector<std::u16string> names;
    for (const WIN32_FIND_DATAW& card : cards.Cards()) names.push_back(LowerCaseCopy(card.cFileName));
    return names;
}

int holders = 0;
bool changePending = false;

}  // namespace

void HoldCardChanges() { ++holders; }

void ReleaseCardChanges() {
    if (--holders > 0 || !changePending) return;
    // Cleared before the call, so that a hold taken and released during it does not answer the
    // same change again.
    changePending = false;
    OnStorageCardsChanged();
}

CardChangesHeld_c::CardChangesHeld_c() { HoldCardChanges(); }

CardChangesHeld_c::~CardChangesHeld_c() { ReleaseCardChanges(); }

bool CardChangesAreHeld() { return holders > 0; }

void OnStorageCardsChanged() {
    if (holders > 0) {
        changePending = true;
        return;
    }
    ShellState& s = Shell();
    // Taken before the rebuild, since afterwards the old names are gone from the list.
    const std::vector<std::u16string> before = LowerCardNames(s.storageCards);
    s.storageCards.RebuildStorageCards();
    const std::vector<std::u16string> after = LowerCardNames(s.storageCards);
    for (FilePanel_c* pane : {s.pane1, s.pane2}) {
        if (!pane) continue;
        // A pane moves only when its top folder was a card before and is none now. An ordinary
        // folder such as "\Temp" is in neither list, so its pane is left alone.
        const std::u16string_view top = TopFolder(pane->GetPath());
        if (top.empty()) {
            pane->Refresh();
        } else if (Contains(before, top) && !Contains(after, top)) {
            // Said in the pane, so that the jump to the root is not a mystery.
            const std::u16string notice = u"Card \"" + std::u16string(top) + u"\" was removed";
            pane->ChangePath(u"\\");
            pane->Read();
            pane->ShowInfoNotice(notice);
        }
    }
}
