/*
 * Passes what a pane reports on to the shell: tool bar updates, activation, maximizing, fast
 * selection, bookmarks and the opening of a file. The one owner object keeps no data of its own,
 * so its answers are worked out from the shell's state at the time of the call.
 */
#include "shell/shell_pane_owner.h"

#include "dialogs/bookmark_dialogs.h"
#include "fileops/operation_errors.h"
#include "resources/program_resources.h"
#include "settings/settings_vars.h"
#include "shell/card_changes.h"
#include "shell/menu_commands.h"
#include "shell/shell_state.h"
#include "shell/window_layout.h"
#include "ui/message_box.h"

#include <platform/api.h>

namespace {

class ShellPaneOwner_c final : public PaneOwner_c {
public:
    void OnPaneContentChanged() override { UpdateToolBar(); }
    void OnPaneActivated(Panel_c& pane) override { ActivatePane(pane); }
    // The leading :: picks the free function of the same name; without it the call would find this
    // member and recurse without end.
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

void ShellStartFile(const std::u16string& folder, std::u16string_view name) {
    // The two parts are joined with nothing between them, so `folder` has to end with its
    // separator.
    const std::u16string file = folder + std::u16string(name);
    SHELLEXECUTEINFO sei{};
    sei.cbSize = sizeof sei;
    // SEE_MASK_FLAG_NO_UI keeps the system's own error box away and leaves a failure to the box
    // below; SEE_MASK_NOCLOSEPROCESS asks for hProcess, which this function then has to close.
    sei.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOCLOSEPROCESS;
    sei.hwnd = nullptr;
    sei.lpVerb = nullptr;
    sei.lpFile = file.c_str();
    sei.lpParameters = nullptr;
    sei.lpDirectory = folder.c_str();
    sei.nShow = SW_SHOW;
    if (ShellExecuteEx(&sei)) {
        // The started program is not waited for; its handle is not kept.
        if (sei.hProcess) CloseHandle(sei.hProcess);
        if (config::fullscreen) Shell().reapplyFlag = true;
        return;
    }
    const std::u16string_view text = OpenErrorText(GetLastError());
    if (!text.empty()) ShowMessageBox(MainWindow(), u"Error", text, kMessageBoxOk);
}
