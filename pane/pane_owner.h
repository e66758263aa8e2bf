// What a pane tells the window that holds it, and the one mode it asks it
// about: the pane never reaches into the program around it. The main
// window implements it; a pane without an owner tells nobody.
#pragma once

#include "settings/recent_lists.h"

#include <string>
#include <string_view>

class Panel_c;

class PaneOwner_c {
public:
    virtual ~PaneOwner_c() = default;

    // The pane's cursor, marks or listing changed, so commands that depend
    // on them may have changed state.
    virtual void OnPaneContentChanged() = 0;
    // The stylus went down on the pane.
    virtual void OnPaneActivated(Panel_c& pane) = 0;
    // The pane's maximize button was pressed.
    virtual void OnPaneMaximizeButton(Panel_c& pane) = 0;
    // The user opened the file `name` in `folder`.
    virtual void OnPaneStartFile(const std::u16string& folder, std::u16string_view name) = 0;
    // FastSel reversed by tapping ".." a second time.
    virtual void OnPaneToggleFastSel() = 0;
    // In FastSel mode taps mark entries and drags keep earlier marks.
    virtual bool FastSelMode() const = 0;
    // The bookmarks the drive menu lists; none by default.
    virtual const RecentLists_c* Bookmarks() const { return nullptr; }
    // "Edit bookmarks..." was chosen in the pane's drive menu: runs the
    // bookmark editor; the pane reads its folder again afterwards.
    virtual void OnPaneEditBookmarks() {}
    // While true the pane does not read its folder again for changes other
    // programs made (an operation runs, or a dialog asks for a name).
    virtual bool FolderRereadsHeld() const { return false; }
};
