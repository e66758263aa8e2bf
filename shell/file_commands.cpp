#include "shell/file_commands.h"

#include "dialogs/copy_move.h"
#include "dialogs/copy_move_dialog.h"
#include "dialogs/options/options_sheet.h"
#include "pane/file_panel.h"
#include "resources/copy_move_dialogs.h"
#include "shell/shell_options_owner.h"
#include "shell/shell_state.h"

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
void StartFind() { Note(FileCommand::Find); }
void ShowOptions() { ShowOptionsSheet(ShellOptionsOwner()); }
void ShowProperties() { Note(FileCommand::Properties); }
void AddBookmark() { Note(FileCommand::AddBookmark); }

std::vector<FileCommand> TakeReachedFileCommands() { return std::exchange(Reached(), {}); }
