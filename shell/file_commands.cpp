#include "shell/file_commands.h"

#include "dialogs/add_bookmark_dialog.h"
#include "dialogs/copy_move.h"
#include "dialogs/copy_move_dialog.h"
#include "dialogs/drive_properties_dialog.h"
#include "dialogs/find/find_results.h"
#include "dialogs/find/find_sheet.h"
#include "dialogs/options/options_sheet.h"
#include "dialogs/properties_sheet.h"
#include "pane/file_panel.h"
#include "resources/copy_move_dialogs.h"
#include "shell/shell_options_owner.h"
#include "shell/shell_state.h"
#include "ui/full_screen_dialog.h"

#include <utility>

namespace {

std::vector<FileCommand>& Reached() {
    static std::vector<FileCommand> reached;
    return reached;
}

void Note(FileCommand command) { Reached().push_back(command); }

}  // namespace

// Copies or moves the active pane's targets to the other pane's folder or
// a typed destination; each finished entry loses its mark, and both panes
// are read again keeping their marks.
void StartCopyMove() {
    Note(FileCommand::CopyMove);
    FilePanel_c* source = ActivePane();
    FilePanel_c* other = OtherPane();
    TargetSet targets;
    if (!source || !other || !source->CollectTargets(targets)) return;
    RecentList& recent = Shell().recentLists.copymove;
    const CopyMoveChoice choice = AskCopyMove(MainWindow(), targets, other->GetPath(), recent);
    if (choice.id != kCopyButtonId && choice.id != kMoveButtonId) return;
    const auto unmark = [source](std::u16string_view name) { source->MarkByName(name, 0); };
    if (choice.id == kCopyButtonId) Copy(MainWindow(), choice.destination, targets, unmark);
    else Move(MainWindow(), choice.destination, targets, unmark);
    if (!choice.destination.empty()) RecentLists_c::AddRecent(recent, choice.destination, RecentLists_c::kLimit);
    source->Refresh();
    other->Refresh();
}
void StartRename() { Note(FileCommand::Rename); }
void StartDelete() { Note(FileCommand::Delete); }
void StartCreateFolder() { Note(FileCommand::CreateFolder); }
// Find: the sheet, the search in the results window, and the active pane
// taken to the hit chosen with Navigate, its cursor on the hit.
void StartFind() {
    Note(FileCommand::Find);
    FilePanel_c* pane = ActivePane();
    if (!pane) return;
    FindCriteria criteria = StartingCriteria();
    if (!ShowFindSheet(MainWindow(), criteria, Shell().recentLists)) return;
    TargetSet targets;
    pane->CollectTargets(targets);  // its folder is filled even when nothing is targeted
    const std::optional<FindNavigation> hit = RunFindResults(MainWindow(), criteria, targets);
    if (!hit) return;
    pane->ChangePath(hit->folder);
    pane->Read();
    pane->PlaceCursorOnName(hit->name);
}
void ShowOptions() { ShowOptionsSheet(ShellOptionsOwner()); }
void ShowProperties() {
    Note(FileCommand::Properties);
    FilePanel_c* pane = ActivePane();
    TargetSet targets;
    if (!pane || !pane->CollectTargets(targets)) return;
    ShowTaskBarForDialog();
    // A storage card's folder in the root, by the cards mounted right now.
    StorageCardList_c cards;
    cards.RebuildStorageCards();
    if (targets.entries.size() == 1 && targets.path == u"\\" && cards.IsCardName(targets.entries[0].get().Name())) {
        DrivePropertiesDialog(MainWindow(), targets);
        return;
    }
    if (!PropertiesSheet(MainWindow(), targets)) return;
    pane->Refresh();
    if (FilePanel_c* other = OtherPane()) other->Refresh();
}
void AddBookmark() {
    Note(FileCommand::AddBookmark);
    if (const FilePanel_c* pane = ActivePane()) AddBookmarkDialog(MainWindow(), pane->GetPath(), Shell().recentLists);
}

std::vector<FileCommand> TakeReachedFileCommands() { return std::exchange(Reached(), {}); }
