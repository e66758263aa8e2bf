#include "shell/shell_pane_owner.h"

#include "dialogs/bookmark_dialogs.h"
#include "shell/card_changes.h"
#include "shell/menu_commands.h"
#include "shell/shell_state.h"
#include "shell/start_file.h"
#include "shell/window_layout.h"

namespace {

class ShellPaneOwner_c final : public PaneOwner_c {
public:
    void OnPaneContentChanged() override { UpdateToolBar(); }
    void OnPaneActivated(Panel_c& pane) override { ActivatePane(pane); }
    void OnPaneMaximizeButton(Panel_c& pane) override { ::OnPaneMaximizeButton(pane); }
    void OnPaneStartFile(const std::u16string& folder, std::u16string_view name) override {
        ShellStartFile(folder, name);
    }
    void OnPaneToggleFastSel() override { ToggleFastSel(); }
    bool FastSelMode() const override { return ::FastSelMode(); }
    const RecentLists_c* Bookmarks() const override { return &Shell().recentLists; }
    void OnPaneEditBookmarks() override { EditBookmarksDialog(Shell().mainWindow, Shell().recentLists); }
    // An operation holds the panes' entries until its end reads them again;
    // a dialog (a name being typed, a question) disables the main window.
    bool FolderRereadsHeld() const override {
        const HWND main = Shell().mainWindow;
        return CardChangesAreHeld() || (main && !IsWindowEnabled(main));
    }
};

}  // namespace

PaneOwner_c& ShellPaneOwner() {
    static ShellPaneOwner_c owner;
    return owner;
}
